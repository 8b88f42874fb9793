// The receive monitor's exchange with the module: the poll request for the bytes a channel has
// received (areas 55 and 66) and the judgement of its answer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/frame_image.h"
#include "link/link_coding.h"

namespace vorn {

constexpr std::size_t pollDataMax = 60;  // data bytes a poll asks for ("3C")

// The body of the monitor read request (STX, check and ETX are the framing's): 'z' '4', the
// slot's two decimal digits, "55" or "66" for the channel, the sequence number and "3C".
std::string monitorPollBody(int slot, Side side, int sequence);

// What the capture loop does with one answer to a poll.
struct PollOutcome {
    enum Kind : std::uint8_t { Data, PollAgain, Stop } kind = PollAgain;
    const char* message = nullptr;  // Stop: the message and its caption
    const char* caption = nullptr;
    std::size_t count = 0;  // Data: the received bytes
    std::array<std::uint8_t, pollDataMax> data{};
    bool lastOfModule = false;  // Data: more flag 0, the next poll's sequence number is 0
};
// The answer as read up to its EOT (capacity 131). NAK 0x01 and other NAKs stop with their
// message, NAK 0x02, 0x03 and 0x4A and anything that is neither ACK nor NAK are polled past. An
// ACK answer whose length does not fit its count (or that ran past the buffer before EOT) stops
// with "EOT is not recieved.", one whose block check is wrong with "BCC Error" (caption
// "Response : ACK" both): neither stores a byte.
PollOutcome judgeMonitorAnswer(const ResponseBuffer& answer);

}  // namespace vorn
