// What the benchmarks of the PC as the outside device share: a paced vorn-sim whose slot 0
// RS-232C channel has a line of its own, the frames written into it and the channel run over its
// link, and its trace of every frame read back with its clock time; the PC's items of the same
// session; and what is set against what: the PC's reaction to the module's frame, the response
// times that both sides see, the module's frames that did not reach the PC whole.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/cpu_time.h"

#if !defined(VORN_SIM_PATH) || !defined(VORNLINK_PATH)
#error "the line benchmarks run vorn-sim and vornlink: bench/CMakeLists.txt names their paths"
#endif

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

// #0 REQ is what the PC sends (a receive frame of the module), #1 WEIGHT what the module sends;
// 9 characters each. Answering, the module answers REQ with WEIGHT at once (its immediate
// response); else REQ is only received, so that a PC that answers WEIGHT with REQ does not start
// an exchange without end.
inline std::string lineDocumentJson(bool answering) {
    return std::string(R"({"format": "vorn-frame-document", "version": 1,
 "basic": {"port": "COM1", "channelSide": "RS232 side", "station": 0, "monitorEntry": "4x32",
           "type": "Null Modem", "initCommand": "",
           "serial": {"baudRate": 38400, "dataBits": 8, "parity": "None", "stopBits": 1}},
 "frames": [
  {"number": 1, "name": "REQ", "txRx": "Rx", "header": "[STX]", "tail": "[ETX][BCC]",
   "segments": [{"number": 1, "kind": "const-ascii", "text": "R", "size": 1},
                {"number": 2, "kind": "array-convert", "designator": "RD1", "size": 2}],
   "bcc": {"rule": "SUM 1"})") +
           (answering ? R"(, "immediateResponse": "WEIGHT")" : "") + R"(},
  {"number": 2, "name": "WEIGHT", "txRx": "Tx", "header": "[STX]", "tail": "[ETX][BCC]",
   "segments": [{"number": 1, "kind": "const-ascii", "text": "W", "size": 1},
                {"number": 2, "kind": "array-convert", "designator": "SD1", "size": 2}],
   "bcc": {"rule": "SUM 1"}}
 ]})";
}

constexpr int reqFrame = 0;
constexpr int weightFrame = 1;
constexpr int frameChars = 9;
constexpr double charUs = 1e6 * 10 / 38400;  // a character at 38,400 baud 8N1: 260.4 µs

// --seconds S (the session's length) and --period MS (the module's WEIGHT), as given.
struct LineBenchOptions {
    int seconds = 60;
    int periodMs = 6;
};

inline bool parseOptions(int argc, char** argv, LineBenchOptions& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seconds")
            o.seconds = std::atoi(argv[i + 1]);
        else if (a == "--period")
            o.periodMs = std::atoi(argv[i + 1]);
        else
            return false;
    }
    return argc % 2 == 1 && o.seconds > 0 && o.seconds <= 3600 && o.periodMs > 0 && o.periodMs <= 60'000;
}

inline std::int64_t unixNowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The load averages of the machine over 1, 5 and 15 minutes.
inline std::string machineLoad() {
    std::istringstream fields(readText("/proc/loadavg"));
    std::string one, five, fifteen;
    fields >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct ProcessEnd {
    int status = -1;  // its exit status, -1 when it did not exit normally
    double cpu = 0;   // seconds of user and system time
    double wall = 0;  // seconds from its start to its end
    long maxResidentKb = 0;
};

// A program run with its standard output and standard error into files; ended with SIGTERM
// when it is given up, so that it never outlives the benchmark.
class Process {
public:
    Process(const std::vector<std::string>& args, const std::string& outPath, const std::string& errPath)
        : start_(Clock::now()) {
        std::vector<std::string> a = args;
        std::vector<char*> argv;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { finish(true); }

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Waits until it has exited, leaving it to finish() (its process id stays its own till then).
    void awaitExit() {
        siginfo_t info{};
        if (pid_ > 0)
            while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
            }
    }

    // Waits for its end, after SIGTERM when terminate is set.
    ProcessEnd finish(bool terminate) {
        if (pid_ <= 0) return end_;
        if (terminate) ::kill(pid_, SIGTERM);
        int status = 0;
        rusage used{};
        while (::wait4(pid_, &status, 0, &used) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        end_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        end_.cpu = cpuSecondsOf(used);
        end_.wall = std::chrono::duration<double>(Clock::now() - start_).count();
        end_.maxResidentKb = used.ru_maxrss;
        return end_;
    }

private:
    pid_t pid_ = -1;
    Clock::time_point start_;
    ProcessEnd end_;
};

// Runs a program to its end; its exit status, and what it said on standard error.
inline int runToEnd(const std::vector<std::string>& args, const std::string& errPath, std::string& said) {
    Process p(args, "/dev/null", errPath);
    const int status = p.finish(false).status;
    said = readText(errPath);
    return status;
}

// A frame file built by vornlink from the document's JSON; empty after the message on failure.
inline std::string buildDocument(const std::string& dir, const std::string& name, bool answering) {
    const std::string json = dir + "/" + name + ".json", frm = dir + "/" + name + ".frm";
    std::ofstream(json) << lineDocumentJson(answering);
    std::string said;
    if (runToEnd({VORNLINK_PATH, "build", json, "-o", frm}, dir + "/build.err", said) == 0) return frm;
    std::fprintf(stderr, "vornlink build %s failed: %s\n", json.c_str(), said.c_str());
    return {};
}

// A local clock time of day (microseconds into the day) as a Unix time, the one nearest to
// `near` (the day before or after it when the time lies across midnight from it).
inline std::int64_t unixOfDayTime(std::int64_t dayUs, std::int64_t nearUs) {
    constexpr std::int64_t dayLength = 86'400'000'000;
    const std::time_t seconds = static_cast<std::time_t>(nearUs / 1'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t intoDay =
        (local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) * 1'000'000 + nearUs % 1'000'000;
    std::int64_t t = nearUs - intoDay + dayUs;
    if (t - nearUs > dayLength / 2) t -= dayLength;
    if (nearUs - t > dayLength / 2) t += dayLength;
    return t;
}

// A frame of the module's channel trace: "HH:MM:SS.uuuuuu channel 0:232 tx #1 WEIGHT ok response
// 0.260 ms", its time that of its first byte complete on the line.
struct TraceEvent {
    std::int64_t unixUs = 0;
    bool tx = false;  // sent by the module, else received
    int frame = -1;   // -1 for what is no whole frame (an unknown run, an incomplete frame, a note)
    bool ok = false;  // its check ok
    std::optional<double> responseMs;
};

inline std::optional<TraceEvent> traceEvent(const std::string& line, std::int64_t nearUs) {
    int h = 0, m = 0, s = 0, us = 0, used = 0;
    if (std::sscanf(line.c_str(), "%2d:%2d:%2d.%6d channel 0:232 %n", &h, &m, &s, &us, &used) != 4 ||
        used == 0)
        return std::nullopt;
    TraceEvent e;
    e.unixUs = unixOfDayTime((h * 3600LL + m * 60LL + s) * 1'000'000 + us, nearUs);
    const std::string what = line.substr(static_cast<std::size_t>(used));  // after the channel's name
    e.tx = what.rfind("tx ", 0) == 0;
    if (!e.tx && what.rfind("rx ", 0) != 0) return e;
    int frame = -1;
    char name[64] = {}, verdict[32] = {};
    if (std::sscanf(what.c_str() + 3, "#%d %63s %31s", &frame, name, verdict) != 3) return e;
    e.frame = frame;
    e.ok = std::string(verdict) == "ok";
    const std::size_t r = what.find(" response ");
    if (r != std::string::npos) e.responseMs = std::atof(what.c_str() + r + 10);
    return e;
}

// The trace's channel lines in the order of their times.
inline std::vector<TraceEvent> readTrace(const std::string& text, std::int64_t startUnixUs) {
    std::vector<TraceEvent> events;
    std::istringstream lines(text);
    std::int64_t near = startUnixUs;
    for (std::string line; std::getline(lines, line);) {
        const auto e = traceEvent(line, near);
        if (!e) continue;
        near = e->unixUs;
        events.push_back(*e);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const TraceEvent& a, const TraceEvent& b) { return a.unixUs < b.unixUs; });
    return events;
}

// vorn-sim with slot 0's RS-232C channel on a pseudo-terminal of its own (its path channel()),
// paced, tracing every frame; the frame file written into the module and the channel run. Ended
// by stop() or when it goes; its trace and its report at exit are read then.
class ModuleLine {
public:
    ModuleLine(const std::string& dir, const std::string& tag, const std::string& frameFile,
               const std::vector<std::string>& options)
        : link_(dir + "/" + tag + "-link"),
          channel_(dir + "/" + tag + "-channel"),
          tracePath_(dir + "/" + tag + "-trace.txt"),
          reportPath_(dir + "/" + tag + "-report.txt"),
          startUnixUs_(unixNowUs()) {
        std::vector<std::string> args{VORN_SIM_PATH,       "--link", link_,    "--channel",
                                      "0:232:" + channel_, "--pace", "--trace"};
        args.insert(args.end(), options.begin(), options.end());
        sim_.emplace(args, tracePath_, reportPath_);
        if (!waitForChannel()) {
            problem_ = "vorn-sim gave no channel line: " + readText(reportPath_);
            return;
        }
        for (const std::vector<std::string>& step : {std::vector<std::string>{"write", frameFile},
                                                     std::vector<std::string>{"run", "--side", "rs232"}}) {
            std::vector<std::string> call{VORNLINK_PATH, "-q"};
            call.insert(call.end(), step.begin(), step.end());
            call.insert(call.end(), {"--port", link_, "--slot", "0"});
            std::string said;
            if (runToEnd(call, dir + "/" + tag + "-link.err", said) != 0) {
                problem_ = "vornlink " + step[0] + " failed: " + said;
                return;
            }
        }
    }
    ModuleLine(const ModuleLine&) = delete;
    ModuleLine& operator=(const ModuleLine&) = delete;

    bool ready() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    const std::string& channel() const { return channel_; }

    // Ends vorn-sim and reads what it printed.
    void stop() {
        if (!sim_) return;
        sim_->finish(true);
        sim_.reset();
        trace = readTrace(readText(tracePath_), startUnixUs_);
        report = readText(reportPath_);
    }

    // The count of the report's line that says `what` ("sent bytes lost"), 0 when none does.
    std::uint64_t reported(const std::string& what) const {
        std::istringstream lines(report);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find(what);
            if (at == std::string::npos) continue;
            const std::size_t number = line.rfind(": ", at);
            return number == std::string::npos ? 0 : std::strtoull(line.c_str() + number + 2, nullptr, 10);
        }
        return 0;
    }

    std::vector<TraceEvent> trace;
    std::string report;

private:
    bool waitForChannel() {
        const auto limit = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < limit) {
            if (readText(tracePath_).find("channel 0:232 /dev/pts/") != std::string::npos) return true;
            if (!sim_->running()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string link_, channel_, tracePath_, reportPath_;
    std::int64_t startUnixUs_;
    std::optional<Process> sim_;
    std::string problem_;
};

// An item of the PC's timeline.
struct PcItem {
    bool out = false;             // sent by the PC
    int frame = -1;               // -1 for an unknown run or an incomplete frame
    bool ok = false;              // its check ok
    std::int64_t unixUs = 0;      // its first byte: sent, gone out; received, the read that brought it
    std::int64_t lastUnixUs = 0;  // its last byte, likewise
    std::uint64_t offset = 0;     // of its first byte among the bytes of its direction
    std::optional<double> responseMs;
};

// The median, the 90th and 99th percentiles and the largest of some figures (nearest rank).
struct Spread {
    std::size_t count = 0;
    double median = 0, p90 = 0, p99 = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> v) {
    Spread s;
    s.count = v.size();
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const auto rank = [&v](double share) {
        return v[static_cast<std::size_t>(std::ceil(share * static_cast<double>(v.size()))) - 1];
    };
    s.median = rank(0.5);
    s.p90 = rank(0.9);
    s.p99 = rank(0.99);
    s.max = v.back();
    return s;
}

// How far apart the PC's time of an item and the module's of the same lie at most when the
// machine is not too busy: a received byte is stamped at the read that brought it, some time
// after the module sent it, and the two clocks agree within a fraction of a millisecond.
constexpr std::int64_t lagUs = 3'000, slackUs = 500;

// The trace's frames of one kind with their check ok (of those it sent, only the ones with a
// response time when asked), in order, and their times.
struct TraceFrames {
    std::vector<std::int64_t> us;
    std::vector<const TraceEvent*> events;
};

inline TraceFrames traceFrames(const std::vector<TraceEvent>& trace, bool tx, int frame,
                               bool withResponse = false) {
    TraceFrames f;
    for (const TraceEvent& e : trace) {
        if (e.tx != tx || e.frame != frame || !e.ok || (withResponse && !e.responseMs)) continue;
        f.us.push_back(e.unixUs);
        f.events.push_back(&e);
    }
    return f;
}

// The place among the times (in order) of the one from t - earlierUs to t + laterUs nearest to t.
inline std::optional<std::size_t> nearest(const std::vector<std::int64_t>& times, std::int64_t t,
                                          std::int64_t earlierUs, std::int64_t laterUs) {
    std::optional<std::size_t> best;
    for (auto k = std::lower_bound(times.begin(), times.end(), t - earlierUs);
         k != times.end() && *k <= t + laterUs; ++k)
        if (!best || std::llabs(*k - t) < std::llabs(times[*best] - t))
            best = static_cast<std::size_t>(k - times.begin());
    return best;
}

// The PC's items of one frame (in order) lined up with the trace's frames of it, the place of each
// among them. The bytes of a direction are all of that side's frames (vorn-sim reports any it
// lost), frameChars to a frame after the piece of one that the PC's session began in, so an
// item's offset counts the frames before it, however late it was read; which of the trace's frames
// the first is, the items decide by time (each set beside the trace's frame nearest to it, from
// earlierUs before it to laterUs after, the place most of them agree on). Nothing for an item
// whose offset is not a frame's or whose frame lies more than 50 ms from it.
inline std::vector<std::optional<std::size_t>> lineUp(const TraceFrames& frames,
                                                      const std::vector<const PcItem*>& items,
                                                      std::int64_t earlierUs, std::int64_t laterUs) {
    std::vector<std::optional<std::size_t>> places(items.size());
    if (items.empty()) return places;
    const std::uint64_t first = items.front()->offset % frameChars;
    const auto counted = [first](const PcItem* i) {
        return static_cast<long long>((i->offset - first) / frameChars);
    };
    std::vector<long long> votes;
    for (const PcItem* i : items)
        if (const auto k = nearest(frames.us, i->unixUs, earlierUs, laterUs))
            votes.push_back(static_cast<long long>(*k) - counted(i));
    if (votes.empty()) return places;
    std::sort(votes.begin(), votes.end());
    long long shift = votes.front();
    std::size_t most = 0;
    for (auto run = votes.begin(); run != votes.end();) {
        const auto end = std::upper_bound(run, votes.end(), *run);
        if (static_cast<std::size_t>(end - run) > most)
            most = static_cast<std::size_t>(end - run), shift = *run;
        run = end;
    }
    for (std::size_t n = 0; n < items.size(); ++n) {
        const long long k = shift + counted(items[n]);
        if (items[n]->offset < first || (items[n]->offset - first) % frameChars != 0 || k < 0 ||
            k >= static_cast<long long>(frames.us.size()) ||
            std::llabs(frames.us[static_cast<std::size_t>(k)] - items[n]->unixUs) > 50'000)
            continue;
        places[n] = static_cast<std::size_t>(k);
    }
    return places;
}

// The PC's items of one direction and frame, whole with their check ok, in order.
inline std::vector<const PcItem*> pcFrames(const std::vector<PcItem>& pc, bool out, int frame) {
    std::vector<const PcItem*> items;
    for (const PcItem& i : pc)
        if (i.out == out && i.frame == frame && i.ok) items.push_back(&i);
    return items;
}

// A WEIGHT of the module answered by the PC's REQ, at the times the module's trace gives them
// (their first bytes complete on the line), with the PC's own response time of the REQ.
struct ReplyPair {
    std::int64_t triggerUs = 0;
    std::int64_t replyUs = 0;
    std::optional<double> pcResponseMs;
};

// The PC's timeline says which WEIGHT each REQ answered: the latest one received whole whose last
// byte came before the REQ began. Both found in the trace; the REQ that are not, counted.
struct Replies {
    std::vector<ReplyPair> pairs;
    std::size_t unmatched = 0;
};

inline Replies replies(const std::vector<TraceEvent>& trace, const std::vector<PcItem>& pc) {
    const TraceFrames sent = traceFrames(trace, true, weightFrame);
    const TraceFrames received = traceFrames(trace, false, reqFrame);
    const std::vector<const PcItem*> weights = pcFrames(pc, false, weightFrame);
    const std::vector<const PcItem*> requests = pcFrames(pc, true, reqFrame);
    const auto weightAt = lineUp(sent, weights, lagUs, slackUs);
    const auto requestAt = lineUp(received, requests, slackUs, lagUs);
    Replies r;
    std::size_t w = 0, waiting = 0;  // the WEIGHT from `waiting` to w are not yet answered
    for (std::size_t q = 0; q < requests.size(); ++q) {
        while (w < weights.size() && weights[w]->lastUnixUs <= requests[q]->unixUs) ++w;
        const bool found = w > waiting && weightAt[w - 1] && requestAt[q];
        if (!found) {
            ++r.unmatched;
            continue;
        }
        r.pairs.push_back(
            ReplyPair{sent.us[*weightAt[w - 1]], received.us[*requestAt[q]], requests[q]->responseMs});
        waiting = w;
    }
    return r;
}

// From the trigger's last byte complete to the reply's first character having left the PC.
inline double reactionMs(const ReplyPair& p) {
    return (static_cast<double>(p.replyUs - p.triggerUs) - frameChars * charUs) / 1000;
}

// From the trigger's last byte to the reply's first byte, both complete on the line.
inline double pairResponseMs(const ReplyPair& p) {
    return (static_cast<double>(p.replyUs - p.triggerUs) - (frameChars - 1) * charUs) / 1000;
}

// How many of the figures lie beyond the limit either way.
inline std::size_t beyond(const std::vector<double>& v, double limit) {
    return static_cast<std::size_t>(
        std::count_if(v.begin(), v.end(), [limit](double d) { return std::fabs(d) > limit; }));
}

// The module's WEIGHT that went out while the PC listened (well inside the session, so that none
// was cut by its start or end), how many of them the PC received whole with their check ok, how
// late the PC saw the last byte of each of those (its read against the byte complete on the
// line), and how many of them it answered.
struct Arrivals {
    std::size_t sent = 0, received = 0, answered = 0;
    std::vector<double> lastByteLateMs;
};

inline Arrivals arrivals(const std::vector<TraceEvent>& trace, const std::vector<PcItem>& pc,
                         std::int64_t fromUs, std::int64_t toUs, const Replies& answers) {
    constexpr std::int64_t marginUs = 50'000;
    const TraceFrames sent = traceFrames(trace, true, weightFrame);
    const std::vector<const PcItem*> got = pcFrames(pc, false, weightFrame);
    const auto places = lineUp(sent, got, lagUs, slackUs);
    std::vector<const PcItem*> receivedAs(sent.us.size(), nullptr);
    for (std::size_t n = 0; n < got.size(); ++n)
        if (places[n]) receivedAs[*places[n]] = got[n];
    std::vector<std::int64_t> answered;
    for (const ReplyPair& p : answers.pairs) answered.push_back(p.triggerUs);
    std::sort(answered.begin(), answered.end());
    Arrivals a;
    for (std::size_t k = 0; k < sent.us.size(); ++k) {
        if (sent.us[k] < fromUs + marginUs || sent.us[k] > toUs - marginUs) continue;
        ++a.sent;
        if (std::binary_search(answered.begin(), answered.end(), sent.us[k])) ++a.answered;
        if (!receivedAs[k]) continue;
        ++a.received;
        const double lastComplete = static_cast<double>(sent.us[k]) + (frameChars - 1) * charUs;
        a.lastByteLateMs.push_back((static_cast<double>(receivedAs[k]->lastUnixUs) - lastComplete) / 1000);
    }
    return a;
}

// How late the PC read a byte of the module's frames (against the byte complete on the line): a
// part of its reaction and of the difference of the response times, since a received byte's time
// is that of the read that brought it.
inline void printReadLate(const char* what, const std::vector<double>& lateMs) {
    const Spread s = spreadOf(lateMs);
    std::printf(
        "  of it, %s after it was complete on the line: median %.3f ms, 90th percentile %.3f ms, 99th %.3f "
        "ms, max %.3f ms, %zu beyond 1 ms\n",
        what, s.median, s.p90, s.p99, s.max, beyond(lateMs, 1));
}

// The PC's received items that are no whole frame: an unknown run, or a frame cut short (the line
// quiet for 10 characters within it).
inline std::size_t brokenReceived(const std::vector<PcItem>& pc) {
    return static_cast<std::size_t>(
        std::count_if(pc.begin(), pc.end(), [](const PcItem& i) { return !i.out && i.frame < 0; }));
}

// What of the module's WEIGHT was lost on its way to the PC: vorn-sim's report at exit, and its
// trace against the PC's items.
struct Losses {
    Arrivals frames;
    std::uint64_t sentBytesLost = 0, framesNotSent = 0;
    bool none() const { return sentBytesLost == 0 && framesNotSent == 0 && frames.received == frames.sent; }
};

inline Losses losses(const ModuleLine& module, const std::vector<PcItem>& pc, std::int64_t fromUs,
                     std::int64_t toUs, const Replies& answers) {
    return Losses{arrivals(module.trace, pc, fromUs, toUs, answers), module.reported("sent bytes lost"),
                  module.reported("frames not sent")};
}

// The PC's response times set against the module's view of the same intervals: the differences
// (the PC's less the module's) in ms, and the PC's items not found in the trace.
struct Agreement {
    std::vector<double> differences;
    std::size_t unmatched = 0;
    std::vector<double> firstByteLateMs;  // how late the PC read each answer's first byte
};

// Each REQ the PC sent in answer to WEIGHT: its response time against the trace's REQ first less
// WEIGHT last.
inline Agreement replyAgreement(const Replies& r) {
    Agreement a{{}, r.unmatched};
    for (const ReplyPair& p : r.pairs)
        if (p.pcResponseMs) a.differences.push_back(*p.pcResponseMs - pairResponseMs(p));
    return a;
}

inline const char* goalText(bool met) { return met ? "goal met" : "GOAL NOT MET"; }

inline void printReaction(const char* who, const Replies& r, double goalMs) {
    std::vector<double> v;
    for (const ReplyPair& p : r.pairs) v.push_back(reactionMs(p));
    const Spread s = spreadOf(v);
    std::printf(
        "  %s's reaction (the module's frame's last byte complete to the reply's first character gone), %zu "
        "frames: median %.3f ms, 90th percentile %.3f ms, 99th %.3f ms, max %.3f ms, %zu beyond 1 ms; %zu "
        "REQ not found in the trace [goal: median within %.0f ms: %s%s]\n",
        who, s.count, s.median, s.p90, s.p99, s.max, beyond(v, 1), r.unmatched, goalMs,
        goalText(s.count > 0 && s.median <= goalMs), s.count < 1000 ? ", fewer than 1,000 frames" : "");
}

inline void printAgreement(const char* what, const Agreement& a) {
    std::vector<double> sizes;
    for (const double d : a.differences) sizes.push_back(std::fabs(d));
    const Spread s = spreadOf(a.differences), size = spreadOf(sizes);
    std::printf(
        "  %s, %zu pairs: the PC's less the module's median %+.3f ms; the difference's size: 99th "
        "percentile %.3f ms, largest %.3f ms, %zu beyond 1 ms; %zu of the PC's items not found in the trace "
        "[goal: within 1 ms: %s]\n",
        what, s.count, s.median, size.p99, size.max, beyond(a.differences, 1), a.unmatched,
        goalText(s.count > 0 && a.unmatched == 0 && size.max <= 1));
}

inline std::size_t residentBytes() {
    std::istringstream fields(readText("/proc/self/statm"));
    std::size_t size = 0, resident = 0;
    fields >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace bench
