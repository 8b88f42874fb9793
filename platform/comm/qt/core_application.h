// The Qt core application the serial devices need for their descriptors' watch: the editor has
// one; a program or test that uses the ports alone gets one, made on the thread that first asks.
#pragma once

namespace comm::detail {

void ensureCoreApplication();

}  // namespace comm::detail
