#include "sim/tool/sim_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim/tool/fail.h"

namespace sim_tool {
namespace {

std::optional<speed_t> terminalSpeed(long baud) {
    switch (baud) {
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return std::nullopt;
    }
}

speed_t speedOf(long baud) {
    const std::optional<speed_t> speed = terminalSpeed(baud);
    if (!speed) fail("--baud: no device speed for " + std::to_string(baud));
    return *speed;
}

void makeRaw(int fd, std::optional<long> baud) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) fail(std::string("tcgetattr: ") + std::strerror(errno));
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    if (baud) {
        cfsetispeed(&t, speedOf(*baud));
        cfsetospeed(&t, speedOf(*baud));
    }
    if (tcsetattr(fd, TCSANOW, &t) != 0) fail(std::string("tcsetattr: ") + std::strerror(errno));
}

SimLine openDevice(const std::string& path, std::optional<long> baud) {
    SimLine line;
    line.fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (line.fd < 0) fail(path + ": " + std::strerror(errno));
    makeRaw(line.fd, baud.value_or(38400));
    line.path = path;
    return line;
}

// The symbolic links made and not yet removed: a program that ends on a failure after making
// one (a later line that cannot be opened) removes them on its way out.
std::vector<std::string>& madeLinks() {
    static std::vector<std::string> links;
    return links;
}

void removeMadeLinks() {
    for (const std::string& link : madeLinks()) ::unlink(link.c_str());
    madeLinks().clear();
}

void noteLink(const std::string& link) {
    if (madeLinks().empty()) std::atexit(removeMadeLinks);
    madeLinks().push_back(link);
}

}  // namespace

SimLine openPseudoTerminal(const std::string& linkPath) {
    SimLine line;
    line.fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (line.fd < 0 || ::grantpt(line.fd) != 0 || ::unlockpt(line.fd) != 0)
        fail(std::string("pseudo-terminal: ") + std::strerror(errno));
    line.path = ::ptsname(line.fd);
    // Holding the terminal side open keeps the line up while the editor closes and reopens it;
    // raw mode from the start so that nothing is echoed or translated.
    line.terminalFd = ::open(line.path.c_str(), O_RDWR | O_NOCTTY);
    if (line.terminalFd < 0) fail(line.path + ": " + std::strerror(errno));
    makeRaw(line.terminalFd, std::nullopt);
    ::fcntl(line.fd, F_SETFL, ::fcntl(line.fd, F_GETFL) | O_NONBLOCK);
    if (linkPath.empty()) return line;
    struct stat st {};
    if (::lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) fail(linkPath + " exists and is not a symbolic link");
        ::unlink(linkPath.c_str());
    }
    if (::symlink(line.path.c_str(), linkPath.c_str()) != 0) fail(linkPath + ": " + std::strerror(errno));
    line.link = linkPath;
    noteLink(linkPath);
    return line;
}

SimLine openLine(const SimOptions& options) {
    if (!options.devicePath.empty()) return openDevice(options.devicePath, options.baud);
    return openPseudoTerminal(options.linkPath);
}

void setTerminalSpeed(const SimLine& line, long baud) {
    const std::optional<speed_t> speed = terminalSpeed(baud);
    termios t{};
    if (!speed || line.terminalFd < 0 || tcgetattr(line.terminalFd, &t) != 0) return;
    cfsetispeed(&t, *speed);
    cfsetospeed(&t, *speed);
    tcsetattr(line.terminalFd, TCSANOW, &t);
}

void closeLine(SimLine& line) {
    if (!line.link.empty()) {
        ::unlink(line.link.c_str());
        std::erase(madeLinks(), line.link);
    }
    if (line.terminalFd >= 0) ::close(line.terminalFd);
    if (line.fd >= 0) ::close(line.fd);
    line = SimLine{};
}

}  // namespace sim_tool
