// vornlink line as the outside device on a busy paced 38,400-baud line: vorn-sim's channel sends
// WEIGHT (9 characters, 2.34 ms) every 6 ms and vornlink answers each with REQ (as long), so that
// the line is busy both ways. Beside it, in the same run, `cat` on a second vorn-sim with the same
// traffic. Then a short run in which vornlink sends REQ every 50 ms and the module answers it at
// once. Printed, a block a measurement with its goal:
// - vornlink's CPU time against the wall time; its largest resident size, and its size half a
//   second before the end (before it saves the line log), each less the same of a run of 1 s, per
//   byte of the saved line log and per byte that crossed the line; the module's frames that did
//   not reach it whole (vorn-sim's report, and its trace against the items vornlink printed), the
//   frames answered;
// - cat's CPU time against the wall time (vornlink's goal: at most that);
// - the PC's reaction from vorn-sim's trace: from the last byte of WEIGHT complete to the first
//   character of REQ having left the PC (median, percentiles, max), and of it how late vornlink
//   read that last byte;
// - the response times that vornlink printed (--json) against the trace's view of the same
//   intervals: REQ after WEIGHT here, WEIGHT after REQ in the short run.
//
// line_bench [--seconds S] [--period MS]
#include <atomic>
#include <nlohmann/json.hpp>

#include "bench/module_line.h"
#include "support/temp_dir.h"

namespace {

using namespace bench;

// The resident size of a running process, read every 50 ms until stop(): the one last read at a
// given time after the start.
class ResidentSampler {
public:
    explicit ResidentSampler(pid_t pid) : pid_(pid), start_(Clock::now()), thread_([this] { run(); }) {}
    ResidentSampler(const ResidentSampler&) = delete;
    ResidentSampler& operator=(const ResidentSampler&) = delete;
    ~ResidentSampler() { stop(); }

    // Before the process is reaped, so that the id read is still its own.
    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // In KB, 0 when none was read by then.
    long at(double seconds) const {
        long kb = 0;
        for (const auto& [t, k] : samples_)
            if (t <= seconds) kb = k;
        return kb;
    }

private:
    void run() {
        const std::string path = "/proc/" + std::to_string(pid_) + "/status";
        while (!stopping_) {
            std::istringstream lines(readText(path));
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("VmRSS:", 0) == 0)
                    samples_.emplace_back(std::chrono::duration<double>(Clock::now() - start_).count(),
                                          std::atol(line.c_str() + 6));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    pid_t pid_;
    Clock::time_point start_;
    std::vector<std::pair<double, long>> samples_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// The rows of a line log: per direction, the offset of each row's first byte and its Unix time.
struct LogRows {
    std::vector<std::pair<std::uint64_t, std::int64_t>> rows[2];  // [0] out, [1] in
    std::optional<std::int64_t> startUnixUs;
    std::uint64_t lineBytes = 0;
};

// unix_us,us,us_last,direction,offset,count,frame,hex
LogRows readLogRows(const std::string& text) {
    LogRows log;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        long long unixUs = 0, us = 0, usLast = 0;
        unsigned long long offset = 0, count = 0;
        char direction[4] = {};
        if (std::sscanf(line.c_str(), "%lld,%lld,%lld,%3[^,],%llu,%llu", &unixUs, &us, &usLast, direction,
                        &offset, &count) != 6 ||
            count == 0)
            continue;
        const bool in = std::string(direction) == "in";
        log.rows[in].emplace_back(offset, unixUs);
        log.lineBytes += count;
        if (!log.startUnixUs) log.startUnixUs = unixUs - us;
    }
    return log;
}

// When a byte of the direction crossed the line: the time of the row that holds it (a sent row's
// first byte: the PC's received ones are what is set against the trace).
std::int64_t byteUs(const LogRows& log, bool out, std::uint64_t offset) {
    const auto& rows = log.rows[!out];
    const auto after = std::upper_bound(rows.begin(), rows.end(), offset,
                                        [](std::uint64_t o, const auto& row) { return o < row.first; });
    return after == rows.begin() ? 0 : std::prev(after)->second;
}

// A member of a JSON object, null when it has none.
const nlohmann::json& member(const nlohmann::json& j, const char* key) {
    static const nlohmann::json none;
    const auto at = j.find(key);
    return at == j.end() ? none : *at;
}

// vornlink line --json's items, timed by the line log.
std::vector<PcItem> readItems(const std::string& jsonLines, const LogRows& log) {
    std::vector<PcItem> items;
    std::istringstream lines(jsonLines);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !member(j, "offset").is_number_unsigned()) continue;
        PcItem i;
        i.out = member(j, "direction") == "out";
        if (member(j, "kind") == "frame" && member(j, "frame").is_number_integer())
            i.frame = member(j, "frame").get<int>();
        i.ok = member(member(j, "check"), "verdict") == "ok";
        if (member(j, "responseMs").is_number()) i.responseMs = member(j, "responseMs").get<double>();
        const std::uint64_t offset = member(j, "offset").get<std::uint64_t>();
        const std::uint64_t length =
            member(j, "length").is_number_unsigned() ? member(j, "length").get<std::uint64_t>() : 1;
        i.offset = offset;
        i.unixUs = byteUs(log, i.out, offset);
        i.lastUnixUs = byteUs(log, i.out, offset + std::max<std::uint64_t>(length, 1) - 1);
        items.push_back(i);
    }
    return items;
}

// One vornlink line on a module's channel for `seconds`, its items printed as JSON and its line
// log saved; started at once, read back by finish().
class LineSession {
public:
    LineSession(const std::string& dir, const std::string& tag, const ModuleLine& module,
                const std::string& frames, std::vector<std::string> options, int seconds)
        : startUnixUs(unixNowUs()),
          json_(dir + "/" + tag + ".json"),
          log_(dir + "/" + tag + ".csv"),
          err_(dir + "/" + tag + ".err"),
          seconds_(seconds) {
        std::vector<std::string> args{VORNLINK_PATH, "line", "--port", module.channel(), "--frames", frames};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--duration", std::to_string(seconds), "-o", log_, "--json"});
        process_.emplace(args, json_, err_);
        resident_.emplace(process_->pid());
    }

    // Waits for its end (its --duration).
    void finish() {
        process_->awaitExit();
        resident_->stop();
        // Half a second before the end: the session's own, before the line log is saved.
        residentBeforeSaveKb = resident_->at(seconds_ - 0.5);
        end = process_->finish(false);
        const std::string logText = readText(log_);
        logFileBytes = logText.size();
        const LogRows rows = readLogRows(logText);
        lineBytes = rows.lineBytes;
        if (rows.startUnixUs) startUnixUs = *rows.startUnixUs;
        endUnixUs = startUnixUs + seconds_ * 1'000'000LL;
        items = readItems(readText(json_), rows);
        said = readText(err_);
    }

    // The session's start (its line log's Start) and end, as Unix times.
    std::int64_t startUnixUs;
    std::int64_t endUnixUs = 0;
    ProcessEnd end;
    std::vector<PcItem> items;
    std::uint64_t logFileBytes = 0, lineBytes = 0;
    long residentBeforeSaveKb = 0;
    std::string said;  // on standard error

private:
    std::string json_, log_, err_;
    int seconds_;
    std::optional<Process> process_;
    std::optional<ResidentSampler> resident_;
};

double percentOfCore(const ProcessEnd& e) { return e.wall > 0 ? 100 * e.cpu / e.wall : 0; }

std::size_t count(const std::vector<PcItem>& items, bool out, int frame) {
    return static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [&](const PcItem& i) {
        return i.out == out && i.frame == frame && i.ok;
    }));
}

std::size_t notFrames(const std::vector<TraceEvent>& trace) {
    return static_cast<std::size_t>(
        std::count_if(trace.begin(), trace.end(), [](const TraceEvent& e) { return e.frame < 0; }));
}

// Its largest resident size (the line log is saved at the end) and its size half a second before
// the end, each less that of the run of 1 s, per byte.
void printMemory(const LineSession& run, const LineSession& base) {
    const auto perByte = [](long kb, std::uint64_t n) {
        return n ? kb * 1024.0 / static_cast<double>(n) : 0.0;
    };
    const long grownKb = run.end.maxResidentKb - base.end.maxResidentKb;
    std::printf(
        "  largest resident size %ld KB, %ld KB in a run of 1 s: grown by %ld KB, %.3f bytes a byte of the "
        "line log saved (%llu bytes), %.3f bytes a byte that crossed the line (%llu bytes both ways)\n",
        run.end.maxResidentKb, base.end.maxResidentKb, grownKb, perByte(grownKb, run.logFileBytes),
        static_cast<unsigned long long>(run.logFileBytes), perByte(grownKb, run.lineBytes),
        static_cast<unsigned long long>(run.lineBytes));
    const long sessionKb = run.residentBeforeSaveKb - base.residentBeforeSaveKb;
    std::printf(
        "  resident half a second before the end, before the line log is saved, %ld KB (%ld KB in the run "
        "of 1 s): grown by %ld KB, %.3f bytes a byte that crossed the line\n",
        run.residentBeforeSaveKb, base.residentBeforeSaveKb, sessionKb, perByte(sessionKb, run.lineBytes));
}

void printArrivals(const LineSession& run, const ModuleLine& module, const Losses& l) {
    const Arrivals& a = l.frames;
    std::printf(
        "  the module sent %zu WEIGHT well inside the session, vornlink printed %zu of them whole (%zu "
        "lost); vorn-sim: %llu sent bytes lost, %llu frames not sent [goal: 0 lost: %s]\n",
        a.sent, a.received, a.sent - a.received, static_cast<unsigned long long>(l.sentBytesLost),
        static_cast<unsigned long long>(l.framesNotSent), goalText(l.none()));
    const auto received = std::count_if(module.trace.begin(), module.trace.end(), [](const TraceEvent& e) {
        return !e.tx && e.frame == reqFrame && e.ok;
    });
    std::printf(
        "  answered %zu of the %zu; vornlink sent %zu REQ in all, the module received %zu REQ ok and %zu "
        "other items; vornlink received %zu items that were no whole frame\n",
        a.answered, a.sent, count(run.items, true, reqFrame), static_cast<std::size_t>(received),
        notFrames(module.trace), brokenReceived(run.items));
}

void printLine(const LineBenchOptions& o, const LineSession& run, const LineSession& base,
               const ModuleLine& module, const Losses& l) {
    std::printf(
        "1. vornlink line --reply 1:0 --json -o line.csv, %d s, the module sending WEIGHT every %d ms:\n",
        o.seconds, o.periodMs);
    if (run.end.status != 0)
        std::printf("  vornlink ended with status %d: %s", run.end.status, run.said.c_str());
    std::printf("  cpu %.3f s over %.2f s: %.2f%% of a core\n", run.end.cpu, run.end.wall,
                percentOfCore(run.end));
    printMemory(run, base);
    printArrivals(run, module, l);
}

void printCat(const LineBenchOptions& o, const ProcessEnd& cat, std::uint64_t catBytes,
              const ProcessEnd& line) {
    const double catShare = percentOfCore(cat), lineShare = percentOfCore(line);
    std::printf("2. cat on a second module's line, the same traffic without replies, %d s:\n", o.seconds);
    std::printf("  cat: %llu bytes, cpu %.3f s over %.2f s: %.2f%% of a core",
                static_cast<unsigned long long>(catBytes), cat.cpu, cat.wall, catShare);
    if (lineShare <= catShare) {
        std::printf(" [goal: vornlink line at most cat's CPU: goal met, %.2f%% against %.2f%%]\n", lineShare,
                    catShare);
        return;
    }
    std::printf(
        " [goal: vornlink line at most cat's CPU: GOAL NOT MET, vornlink %.2f%% against %.2f%%: %.2f times, "
        "%+.2f%% of a core]\n",
        lineShare, catShare, catShare > 0 ? lineShare / catShare : 0.0, lineShare - catShare);
}

// 5b: each WEIGHT vornlink received, its responseMs against the trace's response of that answer.
Agreement answerAgreement(const LineSession& run, const std::vector<TraceEvent>& trace) {
    const TraceFrames answers = traceFrames(trace, true, weightFrame, true);
    const std::vector<const PcItem*> got = pcFrames(run.items, false, weightFrame);
    const auto places = lineUp(answers, got, lagUs, slackUs);
    Agreement a;
    for (std::size_t n = 0; n < got.size(); ++n) {
        if (!places[n]) {
            ++a.unmatched;
            continue;
        }
        if (!got[n]->responseMs) continue;
        a.differences.push_back(*got[n]->responseMs - *answers.events[*places[n]]->responseMs);
        a.firstByteLateMs.push_back(static_cast<double>(got[n]->unixUs - answers.us[*places[n]]) / 1000);
    }
    return a;
}

bool ready(const ModuleLine& m) {
    if (!m.ready()) std::fprintf(stderr, "line_bench: %s\n", m.problem().c_str());
    return m.ready();
}

}  // namespace

int main(int argc, char** argv) {
    LineBenchOptions o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: line_bench [--seconds S (1..3600)] [--period MS]\n");
        return 2;
    }
    testing_support::TempDir dir;
    const std::string scratch = dir.path().string();
    const std::string plain = buildDocument(scratch, "plain", false);
    const std::string answering = buildDocument(scratch, "answering", true);
    if (plain.empty() || answering.empty()) return 1;
    const std::vector<std::string> periodic{"--send-every", "0:232:1:" + std::to_string(o.periodMs)};
    const std::vector<std::string> reply{"--reply", "1:0"};
    std::printf("load at the start %s\n", machineLoad().c_str());

    // The base: the same session of 1 s.
    ModuleLine baseModule(scratch, "base", plain, periodic);
    if (!ready(baseModule)) return 1;
    LineSession base(scratch, "base", baseModule, plain, reply, 1);
    base.finish();
    baseModule.stop();

    ModuleLine module(scratch, "line", plain, periodic);
    ModuleLine catModule(scratch, "cat", plain, periodic);
    if (!ready(module) || !ready(catModule)) return 1;
    LineSession run(scratch, "line", module, plain, reply, o.seconds);
    Process cat({"cat", catModule.channel()}, scratch + "/cat.out", scratch + "/cat.err");
    run.finish();
    const ProcessEnd catEnd = cat.finish(true);
    const std::uint64_t catBytes = readText(scratch + "/cat.out").size();
    module.stop();
    catModule.stop();
    std::printf("load after the run %s\n", machineLoad().c_str());

    // vornlink asks, the module answers.
    const int shortSeconds = std::max(5, o.seconds / 6);
    ModuleLine answers(scratch, "answers", answering, {});
    if (!ready(answers)) return 1;
    LineSession asking(scratch, "asking", answers, plain, {"--send", "0", "--every", "50"}, shortSeconds);
    asking.finish();
    answers.stop();

    const Replies replied = replies(module.trace, run.items);
    const Losses l = losses(module, run.items, run.startUnixUs, run.endUnixUs, replied);
    printLine(o, run, base, module, l);
    printCat(o, catEnd, catBytes, run.end);
    std::printf("3. the Line window: qt_line_bench\n");
    std::printf("4. reply latency, from vorn-sim's trace of 1:\n");
    printReaction("vornlink line", replied, 2);
    printReadLate("vornlink read WEIGHT's last byte", l.frames.lastByteLateMs);
    std::printf("5. the response times vornlink printed against vorn-sim's trace:\n");
    printAgreement("a) REQ after WEIGHT (run 1)", replyAgreement(replied));
    const std::size_t asked = count(asking.items, true, reqFrame);
    const Agreement answered = answerAgreement(asking, answers.trace);
    printAgreement(("b) WEIGHT after REQ, REQ every 50 ms for " + std::to_string(shortSeconds) + " s (" +
                    std::to_string(asked) + " sent)")
                       .c_str(),
                   answered);
    printReadLate("vornlink read WEIGHT's first byte", answered.firstByteLateMs);
    return 0;
}
