// A serial port as the exchanges with the module use it: a request goes out in one write, an
// answer is read up to its EOT against an explicit time limit, blocking on the port meanwhile.
// The object knows whether it opened its handle: only then does close() close it, so a user of
// the link's own port (the send monitor while connected) leaves that port open.
#pragma once

#include <cstdint>
#include <string_view>

#include "link/link_coding.h"
#include "platform/comm/comm.h"

namespace vorn {

// What the wait for an answer does each time a read finds no byte.
enum class WhileWaiting : std::uint8_t { nothing, clearErrors };

class LinkPort {
public:
    LinkPort() = default;
    // Opens the port COMn; handle() is negative (the open's result) when that failed.
    static LinkPort open(std::string_view name, int receiveQueue, int transmitQueue);
    // A port someone else opened and will close.
    static LinkPort borrow(int handle);

    int handle() const { return handle_; }
    bool isOpen() const { return handle_ >= 0; }
    bool opened() const { return opened_; }

    // Empties the receive queue (what came unprompted is no answer), then writes STX, the
    // body, its check and ETX at once. The count written is not examined: a request the port
    // could not take shows up as a time-out or a wrong answer. After a wait on this port that
    // ran out of time or was ended by a stop (on this device, also when it was closed and opened
    // again meanwhile), what arrives is first dropped until that wait's limit has passed or its
    // answer came, and then until the line has been quiet for half a second (at most 3 s more):
    // the module's late answer is no answer to this request.
    void sendRequest(std::string_view body) const;
    // Reads the answer to the request just written until its EOT (true) or until more than
    // limitMs have passed on ui::currentTimeMs, counted from the call (false, and the port
    // remembers the time-out for its next request). The buffer keeps what fits; the rest of the
    // answer up to EOT is read and dropped. False at once when the port is not open or its
    // device has gone away (comm::deviceGone). A stop asked for (comm::requestStop) ends the
    // wait as its time limit does, within moments.
    bool awaitResponse(ResponseBuffer& buffer, std::uint32_t limitMs = responseTimeLimitMs,
                       WhileWaiting whileWaiting = WhileWaiting::nothing) const;

    // Drops what arrives until the line has been quiet for quietMs, or maxMs have passed; at
    // once when a stop is asked for (comm::requestStop). With answerDueMs, the quiet counts only
    // once an answer's EOT has come or that long has passed.
    void dropUntilQuiet(std::uint32_t quietMs, std::uint32_t maxMs, std::uint32_t answerDueMs = 0) const;

    bool flush(comm::Queue queue) const { return comm::flushComm(handle_, queue) == 0; }
    unsigned takeErrors() const { return comm::getCommError(handle_); }
    bool setDtr(bool on) const;
    // Closes the port when this object opened it; either way the object has no port afterwards.
    // 0 on success (also for a borrowed port), negative when the close failed.
    int close();

private:
    LinkPort(int handle, bool opened) : handle_(handle), opened_(opened) {}

    int handle_ = -1;
    bool opened_ = false;
};

}  // namespace vorn
