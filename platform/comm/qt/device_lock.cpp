/*
 * Turns a device name into the path of its lock file, reads the holder from that file, and locks
 * the open descriptor. openSerialPort resolves the name first, so that a link and its target share
 * one lock file, checks the holder, opens the device, and takes the descriptor's lock last.
 */
#include "platform/comm/qt/device_lock.h"

#include <QStandardPaths>
#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace comm::detail {

std::string resolvedDevice(const std::string& device) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(device, ec);
    return ec ? device : real.string();
}

std::string lockFileOf([[maybe_unused]] const std::string& resolved) {
#ifdef _WIN32
    return {};
#else
    // The serial library's folders in its order, and its name: the device without "/dev/",
    // each '/' as '_'.
    std::string name = resolved.rfind("/dev/", 0) == 0 ? resolved.substr(5) : resolved;
    for (char& c : name)
        if (c == '/') c = '_';
    name = "/LCK.." + name;
    const std::string temporary =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString();
    for (const std::string& folder :
         {std::string("/var/lock"), std::string("/etc/locks"), std::string("/var/spool/locks"),
          std::string("/var/spool/uucp"), std::string("/tmp"), std::string("/var/tmp"),
          std::string("/var/lock/lockdev"), std::string("/run/lock"), temporary}) {
        if (folder.empty() || ::access(folder.c_str(), R_OK) != 0) continue;
        const std::string path = folder + name;
        // A file already there counts even in a folder closed to writing, so that its holder is
        // still seen.
        if (::access(path.c_str(), F_OK) == 0 || ::access(folder.c_str(), W_OK) == 0) return path;
    }
    return {};
#endif
}

std::optional<long> lockHolder(const std::string& lockFile) {
    if (lockFile.empty()) return std::nullopt;
    std::ifstream in(lockFile);
    long pid = 0;
    // A missing, empty or non-numeric file gives no holder; whether the process still runs is for
    // the caller to check.
    if (!(in >> pid) || pid <= 0) return std::nullopt;
    return pid;
}

std::string inUseText(std::optional<long> holder) {
    if (!holder) return "the port is in use by another process";
    return "the port is in use by process " + std::to_string(*holder);
}

bool lockDescriptor([[maybe_unused]] long long descriptor) {
#ifdef _WIN32
    return true;
#else
    // A signal's interruption is retried. Only EWOULDBLOCK gives false; after another error the
    // open goes on without this lock.
    while (::flock(static_cast<int>(descriptor), LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR) return errno != EWOULDBLOCK;
    return true;
#endif
}

}  // namespace comm::detail
