// A stop asked for from a signal handler, and the waits it wakes: a flag, and the system's
// wake-up (platform/system: a pipe or an event) that a wait watches beside its device, so that the wait ends
// when the stop comes instead of at its time limit. The lock files of the devices open now, for a program
// that ends at once on a second signal.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/comm/comm.h"
#include "platform/comm/comm_state.h"
#include "platform/comm/port.h"
#include "platform/system/system.h"

namespace comm {
namespace {

std::once_flag prepared;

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

}  // namespace

void prepareStop() {
    std::call_once(prepared, [] { sys::prepareWake(); });
}

void requestStop() {
    commState.stopFlag = 1;
    sys::raiseWake();
}

bool stopRequested() { return commState.stopFlag != 0; }

void clearStop() {
    commState.stopFlag = 0;
    sys::clearWake();
}

bool sleepUnlessStopped(std::uint32_t ms) {
    return detail::sleepUntilUnlessStopped(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
}

void releaseLocksNow() {
    for (LockSlot& s : lockFiles)
        if (s.used.load()) sys::removeFileNow(s.path);
}

namespace detail {

bool sleepUntilUnlessStopped(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    for (;;) {
        if (stopRequested()) return false;
        const auto left = ceil<milliseconds>(until - steady_clock::now());
        if (left.count() <= 0) return true;
        if (!sys::waitWake(left.count())) return !stopRequested();
    }
}

int stopWakeDescriptor() { return sys::wakeDescriptor(); }

void* stopEvent() { return sys::wakeEvent(); }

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
