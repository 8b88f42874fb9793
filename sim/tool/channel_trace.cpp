/*
 * Builds the text of a channel's trace lines. traceLine puts a clock text and the channel name
 * before eventText, which picks the wording by event kind and passes frame names through
 * shownName, so that control bytes in a name cannot break up a line. LocalClock supplies the clock
 * text from steady-clock moments.
 */
#include "sim/tool/channel_trace.h"

#include <time.h>

#include <cstdio>

namespace sim_tool {
namespace {

std::string frameText(const ChannelEvent& e) {
    return "#" + std::to_string(e.frame) + " " + shownName(e.name);
}

std::string bytesText(std::uint64_t n) { return std::to_string(n) + " bytes"; }

std::string responseText(sim::Clock::duration d) {
    char text[48];
    // 260 microseconds come out as 0.260 ms.
    std::snprintf(text, sizeof text, " response %.3f ms",
                  std::chrono::duration<double, std::milli>(d).count());
    return text;
}

}  // namespace

std::string channelName(int slot, int side) { return std::to_string(slot) + (side == 0 ? ":232" : ":422"); }

std::string shownName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        // Where char is signed, a byte from 0x80 up would be negative and print as more than two
        // hex digits.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b <= 0x7E) {
            out += c;
            continue;
        }
        // A backslash, an x, two digits and the closing null fill it exactly.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
        out += escaped;
    }
    return out;
}

std::string eventText(const ChannelEvent& e) {
    using Kind = ChannelEvent::Kind;
    const std::string verdict = vorn::frames::verdictText(e.verdict);
    switch (e.kind) {
    case Kind::received:
        return "rx " + frameText(e) + " " + verdict;
    case Kind::notAnswered:
        return "rx " + frameText(e) + " bad: not answered";
    case Kind::unknown:
        return "rx unknown " + bytesText(e.bytes);
    case Kind::incomplete:
        return "rx incomplete " + frameText(e) + " " + bytesText(e.bytes);
    case Kind::sent:
        return "tx " + frameText(e) + " " + verdict + (e.response ? responseText(*e.response) : "");
    case Kind::stopped:
        return "stopped: " + bytesText(e.bytes) + " dropped";
    case Kind::note:
        break;
    }
    return e.text;
}

std::string traceLine(std::string_view clock, std::string_view channel, const ChannelEvent& e) {
    return std::string(clock) + " channel " + std::string(channel) + " " + eventText(e);
}

// Added to a steady-clock moment, the offset gives the system clock's time; a later change of the
// system clock does not reach it.
LocalClock::LocalClock()
    : offset_(std::chrono::system_clock::now().time_since_epoch() -
              std::chrono::duration_cast<std::chrono::system_clock::duration>(
                  sim::Clock::now().time_since_epoch())) {}

std::string LocalClock::text(sim::TimePoint t) const {
    const auto since =
        std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(t.time_since_epoch()) + offset_)
            .count();
    // 5,000,260 microseconds split into 5 seconds, which localtime_r turns into local time, and
    // the fraction 000260.
    const time_t seconds = static_cast<time_t>(since / 1'000'000);
    tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%06lld", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<long long>(since % 1'000'000));
    return text;
}

}  // namespace sim_tool
