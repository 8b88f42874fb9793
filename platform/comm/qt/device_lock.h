// One lock per serial device, whatever name opens it: the name a link or a folder of links
// leads to, the lock file that the serial library keeps for that name in the conventional
// place and form, and an exclusive lock of the descriptor itself, which the system holds for
// every user (the terminal's exclusive mode does not keep the superuser out).
#pragma once

#include <optional>
#include <string>

namespace comm::detail {

// The device a name leads to, links followed ("/tmp/vorn-com1" -> "/dev/pts/3"); the name
// itself when it leads nowhere.
std::string resolvedDevice(const std::string& device);
// The lock file the serial library keeps for the device: "LCK..pts_3" for /dev/pts/3, in the
// first of its folders that holds one or may be written; empty where there is none (Windows).
std::string lockFileOf(const std::string& resolved);
// The process whose number the lock file begins with, when there is one.
std::optional<long> lockHolder(const std::string& lockFile);
// Why a device is refused while another process holds it.
std::string inUseText(std::optional<long> holder);
// Takes the descriptor's exclusive lock without waiting; false when another open of the device
// holds it. True where the system has no such lock (Windows, where the open is exclusive).
bool lockDescriptor(long long descriptor);

}  // namespace comm::detail
