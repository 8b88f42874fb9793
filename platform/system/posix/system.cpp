// The operating system's services on POSIX systems (Linux, macOS).
#include "platform/system/system.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace sys {
namespace {

namespace fs = std::filesystem;

int wakePipe[2] = {-1, -1};

}  // namespace

long currentProcessId() { return static_cast<long>(::getpid()); }

bool processRunning(long id) {
    if (id <= 0) return false;
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

bool writeBinary(std::FILE* stream, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

bool pipeReaderGone(std::FILE* stream) {
    struct stat st {};
    if (::fstat(::fileno(stream), &st) != 0 || !S_ISFIFO(st.st_mode)) return false;
    pollfd p{::fileno(stream), 0, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLERR) != 0;
}

void ignoreBrokenPipe() { std::signal(SIGPIPE, SIG_IGN); }

std::FILE* createExclusive(const std::string& path, fs::perms mode) {
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
                          static_cast<mode_t>(mode & fs::perms::all));
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) ::close(fd);
    return f;
}

bool userMayWrite(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

void keepOwner(const std::string& created, const std::string& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && ::chown(created.c_str(), old.st_uid, old.st_gid) != 0) {
        // Not allowed: the group alone may still be kept.
        [[maybe_unused]] const int kept = ::chown(created.c_str(), static_cast<uid_t>(-1), old.st_gid);
    }
}

// A relative XDG_CONFIG_HOME is no configuration folder (the XDG base directory rules).
fs::path userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return xdg;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/") / ".config";
}

std::string_view lineEnd() { return "\n"; }

std::span<const int> stopSignals() {
    static constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP};
    return signals;
}

void keepHandler(int, void (*)(int)) {}

void prepareWake() {
    if (wakePipe[0] >= 0 || ::pipe(wakePipe) != 0) return;
    for (const int fd : wakePipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

void raiseWake() {
    const int saved = errno;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
    }
    errno = saved;
}

void clearWake() {
    char drained[64];
    if (wakePipe[0] >= 0)
        while (::read(wakePipe[0], drained, sizeof drained) > 0) {
        }
}

bool waitWake(long long ms) {
    // A negative descriptor (no pipe made) is passed over by poll, which then only sleeps.
    pollfd wake{wakePipe[0], POLLIN, 0};
    const int r = ::poll(&wake, 1, static_cast<int>(std::min<long long>(ms, 0x7FFFFFFF)));
    return r >= 0 || errno == EINTR;
}

int wakeDescriptor() { return wakePipe[0]; }

void* wakeEvent() { return nullptr; }

void removeFileNow(const char* path) { ::unlink(path); }

}  // namespace sys
