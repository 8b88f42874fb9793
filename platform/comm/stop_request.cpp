// A stop asked for from a signal handler, and the waits it wakes: a flag, and a pipe (POSIX) or
// an event (Windows) that a wait watches beside its device, so that the wait ends when the stop
// comes instead of at its time limit. The lock files of the devices open now, for a program
// that ends at once on a second signal.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/comm/comm.h"
#include "platform/comm/port.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace comm {
namespace {

volatile std::sig_atomic_t stopFlag = 0;
std::once_flag prepared;
#ifdef _WIN32
HANDLE wakeEvent = nullptr;
#else
int wakePipe[2] = {-1, -1};
#endif

// The lock files that releaseLocksNow() removes: fixed slots, filled and emptied under the
// mutex, read by the signal handler without it (a slot's path is whole before it is marked used).
constexpr int lockSlots = 8;
constexpr std::size_t lockPathMax = 512;
struct LockSlot {
    char path[lockPathMax] = {};
    std::atomic<bool> used{false};
};
LockSlot lockFiles[lockSlots];
std::mutex lockFilesMutex;

#ifndef _WIN32
void makePipe() {
    if (::pipe(wakePipe) != 0) return;
    for (const int fd : wakePipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}
#endif

}  // namespace

void prepareStop() {
    std::call_once(prepared, [] {
#ifdef _WIN32
        wakeEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
#else
        makePipe();
#endif
    });
}

void requestStop() {
    stopFlag = 1;
#ifdef _WIN32
    if (wakeEvent) ::SetEvent(wakeEvent);
#else
    const int saved = errno;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
    }
    errno = saved;
#endif
}

bool stopRequested() { return stopFlag != 0; }

void clearStop() {
    stopFlag = 0;
#ifdef _WIN32
    if (wakeEvent) ::ResetEvent(wakeEvent);
#else
    char drained[64];
    if (wakePipe[0] >= 0)
        while (::read(wakePipe[0], drained, sizeof drained) > 0) {
        }
#endif
}

bool sleepUnlessStopped(std::uint32_t ms) {
    return detail::sleepUntilUnlessStopped(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
}

void releaseLocksNow() {
#ifndef _WIN32
    for (LockSlot& s : lockFiles)
        if (s.used.load()) ::unlink(s.path);
#endif
}

namespace detail {

bool sleepUntilUnlessStopped(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    for (;;) {
        if (stopRequested()) return false;
        const auto left = ceil<milliseconds>(until - steady_clock::now());
        if (left.count() <= 0) return true;
#ifdef _WIN32
        if (!wakeEvent) {
            ::Sleep(static_cast<DWORD>(left.count()));
            continue;
        }
        ::WaitForSingleObject(wakeEvent, static_cast<DWORD>(left.count()));
#else
        // A negative descriptor (no pipe made) is passed over by poll, which then only sleeps.
        pollfd wake{wakePipe[0], POLLIN, 0};
        const int r = ::poll(&wake, 1, static_cast<int>(std::min<long long>(left.count(), 0x7FFFFFFF)));
        if (r < 0 && errno != EINTR) return !stopRequested();
#endif
    }
}

int stopWakeDescriptor() {
#ifdef _WIN32
    return -1;
#else
    return wakePipe[0];
#endif
}

void* stopEvent() {
#ifdef _WIN32
    return wakeEvent;
#else
    return nullptr;
#endif
}

int noteLockFile(const std::string& path) {
    if (path.empty() || path.size() >= lockPathMax) return -1;
    const std::lock_guard lock(lockFilesMutex);
    for (int k = 0; k < lockSlots; ++k) {
        LockSlot& s = lockFiles[k];
        if (s.used.load()) continue;
        std::memcpy(s.path, path.c_str(), path.size() + 1);
        s.used.store(true);
        return k;
    }
    return -1;
}

void forgetLockFile(int slot) {
    if (slot < 0 || slot >= lockSlots) return;
    const std::lock_guard lock(lockFilesMutex);
    lockFiles[slot].used.store(false);
}

}  // namespace detail
}  // namespace comm
