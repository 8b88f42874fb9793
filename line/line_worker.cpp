#include "line/line_worker.h"

#include <utility>

namespace vorn::line {
namespace {

// The longest the engine waits on the port before it looks for commands.
constexpr std::int64_t commandLatencyUs = 10'000;

template <class T>
void moveInto(std::vector<T>& to, std::vector<T>&& from) {
    if (to.empty()) {
        to = std::move(from);
        return;
    }
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

LineWorker::LineWorker(const FrameFileImage& document, LineSettings settings)
    : engine_(document, std::move(settings)) {}

LineWorker::~LineWorker() { stop(); }

bool LineWorker::start(std::string& problem) {
    thread_ = std::make_unique<comm::PortThread>([this] { run(); });
    std::unique_lock lock(lock_);
    opened_.wait(lock, [this] { return openResult_.has_value(); });
    if (*openResult_) return true;
    problem = problem_;
    lock.unlock();
    thread_.reset();
    return false;
}

void LineWorker::post(Command command) {
    const std::lock_guard lock(lock_);
    inbox_.push_back(std::move(command));
}

LineWorker::Output LineWorker::take() {
    const std::lock_guard lock(lock_);
    Output out = std::move(outbox_);
    outbox_ = Output{};
    outbox_.rules = out.rules;
    outbox_.repeating = out.repeating;
    outbox_.gone = out.gone;
    outbox_.ended = out.ended;
    return out;
}

void LineWorker::stop() {
    {
        const std::lock_guard lock(lock_);
        stopping_ = true;
    }
    thread_.reset();
}

void LineWorker::run() {
    std::string problem;
    const bool ok = engine_.open(problem);
    {
        const std::lock_guard lock(lock_);
        problem_ = problem;
        startUnixUs_ = engine_.startUnixUs();
        openResult_ = ok;
    }
    opened_.notify_all();
    if (!ok) return;
    for (bool last = false; !last;) {
        std::vector<Command> commands;
        {
            const std::lock_guard lock(lock_);
            commands = std::exchange(inbox_, {});
            last = stopping_;
        }
        Notes notes;
        for (Command& c : commands) c(engine_, notes);
        if (last)
            engine_.finish();
        else
            engine_.service(commandLatencyUs);
        const std::lock_guard lock(lock_);
        moveInto(outbox_.items, engine_.takeItems());
        moveInto(outbox_.chunks, engine_.takeChunks());
        moveInto(outbox_.notes, std::move(notes));
        outbox_.rules = engine_.rules();
        outbox_.repeating = engine_.repeating();
        outbox_.gone = engine_.gone();
        outbox_.ended = last;
    }
    engine_.close();
}

}  // namespace vorn::line
