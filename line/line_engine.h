// The PC as the outside device on the line of a module's channel: it reads the line and makes
// its bytes into timeline items, sends the document's frames (once, again at an interval, or in
// reply to frames of the module by rule) and bytes as they stand, and stamps every chunk once,
// when it was read or when it had gone out at the line's rate, so that the timeline, the log
// and the response times agree. One thread drives it (vornlink line its own, the Line window a
// port thread): service() waits on the port for the next byte or the next thing due.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/frame_image.h"
#include "line/frame_send.h"
#include "line/line_chunk.h"
#include "line/line_decoding.h"
#include "line/line_settings.h"
#include "line/reply_rule.h"

namespace vorn::line {

class LineEngine {
public:
    LineEngine(const FrameFileImage& document, LineSettings settings);
    ~LineEngine();
    LineEngine(const LineEngine&) = delete;
    LineEngine& operator=(const LineEngine&) = delete;

    // Opens the line's device with its settings; false with the reason. Start is now.
    bool open(std::string& problem);
    void close();
    bool isOpen() const { return id_ >= 0; }
    // The device went away (hung up, a read or write failed): nothing more comes.
    bool gone() const { return gone_; }
    std::int64_t startUnixUs() const { return startUnixUs_; }
    std::int64_t nowUs() const;
    const LineSettings& settings() const { return settings_; }

    // Waits at most maxWaitUs for a byte or the next thing due, then takes what came, answers
    // by rule and sends what is due.
    void service(std::int64_t maxWaitUs);

    // Sends the frame now; false with the message when it cannot be sent (nothing goes then).
    // The note says what the user should know of its check (frame_send.h).
    bool send(const FrameSend& frame, std::string& error, std::string* note = nullptr);
    void sendRaw(std::vector<std::uint8_t> bytes);
    // Sends the frames now, in order, and again every everyMs, `rounds` times in all (nothing:
    // until stopRepeat). False with the message when one of them cannot be sent.
    bool repeat(const std::vector<FrameSend>& frames, std::uint32_t everyMs,
                std::optional<std::uint64_t> rounds, std::string& error);
    void stopRepeat() { repeat_.reset(); }
    bool repeating() const { return repeat_.has_value(); }

    // The values a reply of that frame is sent with (elements not given are 0).
    void setReplyValues(const FrameSend& frame);
    void setRules(std::vector<ReplyRule> rules) { rules_ = std::move(rules); }
    const std::vector<ReplyRule>& rules() const { return rules_; }

    // The end of the session: what waits becomes an incomplete frame or an unknown run.
    void finish();
    std::vector<LineItem> takeItems();
    std::vector<LineChunk> takeChunks();
    std::optional<std::int64_t> pendingSinceUs() const { return decoding_.pendingSinceUs(); }

private:
    struct Prepared {
        std::vector<std::uint8_t> bytes;
        int frame;
    };
    struct Repeat {
        std::vector<Prepared> frames;
        std::int64_t everyUs;
        std::optional<std::uint64_t> roundsLeft;
        std::int64_t nextUs;
    };
    struct Reply {
        std::int64_t dueUs;
        int frame;
    };

    void transmit(const std::vector<std::uint8_t>& bytes, int sentAs);
    void takeLine();
    void record(LineChunk chunk);
    void answer(const std::vector<LineItem>& fresh);
    void runDue(std::int64_t now);
    std::optional<std::int64_t> nextDueUs() const;
    void wait(std::int64_t untilUs);

    LineSettings settings_;
    std::unique_ptr<FrameFileImage> document_;
    LineDecoding decoding_;
    int id_ = -1;
    bool gone_ = false;
    std::chrono::steady_clock::time_point start_{};
    std::int64_t startUnixUs_ = 0;
    double charUs_ = 0;
    std::int64_t txFreeUs_ = 0;     // when the PC's last character will have gone out
    std::int64_t lastReadUs_ = -1;  // the last read that brought bytes
    std::int64_t lastInUs_ = 0;     // when the last received byte came
    std::vector<ReplyRule> rules_;
    std::map<int, FrameSend> replyValues_;
    std::deque<Reply> replies_;  // in the order they are due
    std::optional<Repeat> repeat_;
    std::vector<LineItem> items_;
    std::vector<LineChunk> chunks_;
};

}  // namespace vorn::line
