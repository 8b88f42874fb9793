// Whether the echo of a console session could not be written (a closed pipe, a full disk):
// the session then stops its work as an interrupt does.
#pragma once

namespace ui::console {

class ConsoleBackend;

void noteEchoFailure(const ConsoleBackend* backend);
bool echoFailedIn(const ConsoleBackend* backend);

}  // namespace ui::console
