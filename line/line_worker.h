// The line engine on a thread of its own, for a window: the window's thread asks for sends and
// rules and takes what the line brought, while the engine waits on the port undisturbed by the
// window's own waits (a transfer on the link, a modal dialog), so that times and replies stay
// those of the line.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "line/line_engine.h"
#include "platform/comm/comm.h"

namespace vorn::line {

class LineWorker {
public:
    // What a command may say to the user (a refusal, a note on a check).
    using Notes = std::vector<std::string>;
    using Command = std::function<void(LineEngine&, Notes&)>;

    LineWorker(const FrameFileImage& document, LineSettings settings);
    ~LineWorker();
    LineWorker(const LineWorker&) = delete;
    LineWorker& operator=(const LineWorker&) = delete;

    // Opens the line on the worker's thread; false with the reason (the thread has ended then).
    bool start(std::string& problem);
    // Runs the command on the worker's thread at its next pass, within about 10 ms.
    void post(Command command);

    struct Output {
        std::vector<LineItem> items;
        std::vector<LineChunk> chunks;
        std::vector<ReplyRule> rules;  // with their counts
        Notes notes;
        bool repeating = false;
        bool gone = false;
        bool ended = false;  // stop() has run: everything is in
    };
    // What came since the last call.
    Output take();
    std::int64_t startUnixUs() const { return startUnixUs_; }
    // What waits in the decoder becomes items, the port closes, the thread ends.
    void stop();

private:
    void run();

    LineEngine engine_;
    std::unique_ptr<comm::PortThread> thread_;
    std::mutex lock_;
    std::condition_variable opened_;
    std::optional<bool> openResult_;
    std::string problem_;
    bool stopping_ = false;
    std::vector<Command> inbox_;
    Output outbox_;
    std::int64_t startUnixUs_ = 0;
};

}  // namespace vorn::line
