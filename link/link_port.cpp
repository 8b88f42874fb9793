#include "link/link_port.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "link/link_state.h"
#include "platform/ui/ui.h"

namespace vorn {
namespace {

// A replaced clock (tests) does not run with real time, so the port is waited on in short
// slices of real time and the limit is read off that clock after each.
constexpr std::uint32_t replacedClockSliceMs = 20;
// The windows are repainted at least this often while an answer is awaited, and the wait
// cursor shows once an answer has been awaited this long: the answers of a transfer follow
// each other too quickly for a cursor that comes and goes with each.
constexpr std::uint32_t refreshSliceMs = 50;
constexpr std::uint32_t busyCursorAfterMs = 300;
// After a time-out the module may still answer, late: what arrives then is dropped until the
// line has been quiet this long before the next request goes, so that it is not taken for that
// request's answer. A line that never goes quiet is left after lateAnswerDropMaxMs.
constexpr std::uint32_t lateAnswerQuietMs = 500;
constexpr std::uint32_t lateAnswerDropMaxMs = 3000;

std::string& timedOutDevice = linkState.timedOutDevice;

// How long the line takes for count characters of 10 bits at the port's rate; zero when the
// rate is not known.
std::chrono::microseconds lineTime(int handle, std::size_t count) {
    const int baud = comm::lineRate(handle);
    if (baud <= 0) return std::chrono::microseconds::zero();
    return std::chrono::microseconds(static_cast<long long>(count) * 10'000'000 / baud);
}

}  // namespace

LinkPort LinkPort::open(std::string_view name, int receiveQueue, int transmitQueue) {
    const int id = comm::openComm(name, receiveQueue, transmitQueue);
    return LinkPort(id, id >= 0);
}

LinkPort LinkPort::borrow(int handle) { return LinkPort(handle, false); }

void LinkPort::dropUntilQuiet(std::uint32_t quietMs, std::uint32_t maxMs, std::uint32_t answerDueMs) const {
    const ui::BusyScope busy(busyCursorAfterMs);
    const std::uint32_t start = ui::currentTimeMs();
    std::uint32_t lastByte = start;
    bool answered = answerDueMs == 0;
    for (;;) {
        std::uint8_t chunk[256];
        const int n = comm::readComm(handle_, chunk, sizeof chunk);
        if (n < 0 || (n == 0 && comm::deviceGone(handle_)) || comm::stopRequested()) return;
        const std::uint32_t now = ui::currentTimeMs();
        if (n > 0) lastByte = now;
        answered = answered || std::find(chunk, chunk + n, EOT) != chunk + n || now - start >= answerDueMs;
        const std::uint32_t quiet = now - lastByte;
        if ((answered && quiet >= quietMs) || now - start >= maxMs) return;
        ui::refreshWhileBusy();
        const std::uint32_t rest = answered ? std::min(quietMs - quiet, refreshSliceMs) : refreshSliceMs;
        comm::waitReadable(handle_, ui::clockIsReal() ? rest : std::min(rest, replacedClockSliceMs));
    }
}

void LinkPort::sendRequest(std::string_view body) const {
    // While a stop is asked for (an abort request goes out) nothing is waited for: the late
    // answer stays marked for the request after it.
    if (!timedOutDevice.empty() && comm::openedDevice(handle_) == timedOutDevice && !comm::stopRequested()) {
        timedOutDevice.clear();
        // Until the wait's limit has passed the answer may come in any case; after it, the
        // line's going quiet says that no more of it is on its way.
        const auto ahead = static_cast<std::int32_t>(linkState.lateAnswerDueMs - ui::currentTimeMs());
        const std::uint32_t due = ahead > 0 ? static_cast<std::uint32_t>(ahead) : 0;
        dropUntilQuiet(lateAnswerQuietMs, due + lateAnswerDropMaxMs, due);
    }
    // Bytes that came unprompted while the link was idle would be taken for the answer.
    comm::flushComm(handle_, comm::Queue::Receive);
    const std::vector<std::uint8_t> request = framedRequest(body);
    comm::writeComm(handle_, request.data(), static_cast<int>(request.size()));
}

bool LinkPort::awaitResponse(ResponseBuffer& buffer, std::uint32_t limitMs, WhileWaiting whileWaiting) const {
    // The user's input waits until the answer is there, as the program cannot take it now; the
    // windows show a busy cursor and are kept painted meanwhile.
    const ui::BusyScope busy(busyCursorAfterMs);
    const std::uint32_t start = ui::currentTimeMs();
    buffer.clear();
    for (bool first = true;; first = false) {
        if (!first) ui::refreshWhileBusy();
        std::uint8_t chunk[256];
        const int n = comm::readCommUntil(handle_, chunk, sizeof chunk, EOT);
        // Nothing will come from a port that is closed or whose device has gone away.
        if (n < 0 || (n == 0 && comm::deviceGone(handle_))) return false;
        bool ended = false;
        for (int i = 0; i < n && !ended; ++i) ended = buffer.take(chunk[i]);
        if (n <= 0 && whileWaiting == WhileWaiting::clearErrors) comm::getCommError(handle_);
        const std::uint32_t elapsed = ui::currentTimeMs() - start;
        // A stop ends the wait as its time limit would: the answer may still come, late.
        if (elapsed > limitMs || comm::stopRequested()) {
            timedOutDevice = comm::openedDevice(handle_);
            linkState.lateAnswerDueMs = start + limitMs;
            return false;
        }
        if (ended) return true;
        const std::uint32_t rest = std::min(limitMs - elapsed + 1, refreshSliceMs);
        if (!ui::clockIsReal()) {
            comm::waitReadable(handle_, std::min(rest, replacedClockSliceMs));
            continue;
        }
        // The characters of an answer follow each other at the line rate. Once a long one has
        // begun, the time of all but the last two still due is slept through at once instead
        // of waking for every character; the last ones are waited for, so the arrival of EOT
        // still ends the wait at once, however late the sleep ended.
        const std::size_t due = n > 0 ? answerBytesDue(buffer) : 0;
        if (due > 4) {
            const auto dueTime = lineTime(handle_, due - 2);
            if (dueTime > std::chrono::microseconds::zero()) {
                std::this_thread::sleep_for(
                    std::min<std::chrono::microseconds>(dueTime, std::chrono::milliseconds(rest)));
                continue;
            }
        }
        // One blocking wait for the rest of the limit (in slices that let the windows repaint);
        // a byte ends it at once.
        comm::waitReadable(handle_, rest);
    }
}

bool LinkPort::setDtr(bool on) const {
    return comm::escapeCommFunction(handle_, on ? comm::Escape::SetDtr : comm::Escape::ClrDtr) == 0;
}

int LinkPort::close() {
    const int result = opened_ ? comm::closeComm(handle_) : 0;
    handle_ = -1;
    opened_ = false;
    return result;
}

}  // namespace vorn
