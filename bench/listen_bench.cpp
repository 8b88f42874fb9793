// vornlink listen on a paced 38,400-baud line (vorn-sim --stream counter --pace) for 60 s, with
// `cat` and a reader that sleeps 15 ms between reads on lines of their own at the same time:
// bytes lost (the capture saved with times must be the counter without a gap), how far the echoed
// rows trail the line, the memory of the chunk times per captured byte (the saved chunks put into
// the same log again), and the CPU time of the whole vornlink process set against the wall time.
//
// listen_bench [--seconds S] [--stream SPEC] [-- OPTION...]
//   --stream  what vorn-sim writes on every line (its --stream: counter, a file, ...); only a
//             counter is checked for gaps
//   -- ...    options for a second vornlink listen, on a line of its own beside the first; the
//             difference of their CPU times is printed: what an option such as live decoding
//             (--frames DOC.frm) adds
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/line_readers.h"
#include "monitor/chunk_log.h"

namespace {

using bench::Clock;

struct Options {
    int seconds = 60;
    std::string stream = "counter";
    std::vector<std::string> extra;
    bool compare = false;
};

// The saved capture with times: its bytes, and its chunks put into a log as the program kept them.
struct SavedCapture {
    std::vector<std::uint8_t> bytes;
    vorn::ChunkLog chunks;
};

SavedCapture readTimes(const std::string& path) {
    SavedCapture c;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // ms,offset,count,hex
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string ms, offset, count, hex;
        if (!std::getline(fields, ms, ',') || !std::getline(fields, offset, ',') ||
            !std::getline(fields, count, ',') || !std::getline(fields, hex))
            continue;
        c.chunks.add(static_cast<std::uint32_t>(std::stoul(ms)),
                     static_cast<std::uint32_t>(std::stoul(count)));
        for (std::size_t k = 0; k + 1 < hex.size(); k += 2)
            c.bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(k, 2), nullptr, 16)));
    }
    return c;
}

// One vornlink listen on its own line, saving the capture with times; its echoed rows (in hex,
// a blank after each byte) are read as they come, to see how far they trail the line.
class ListenRun {
public:
    ListenRun(const Options& o, const std::vector<std::string>& extra, const std::string& tag)
        : line_(bench::pacedLine(o.stream)),
          capture_("/tmp/vorn-bench-listen-" + std::to_string(::getpid()) + "-" + tag + ".csv") {
        int fds[2] = {-1, -1};
        if (::pipe(fds) != 0) return;
        std::vector<std::string> args{VORNLINK_PATH, "listen",     "--port",
                                      line_->path(), "--baud",     std::to_string(bench::lineBaud),
                                      "--hex",       "--duration", std::to_string(o.seconds),
                                      "-o",          capture_};
        args.insert(args.end(), extra.begin(), extra.end());
        listen_ = std::make_unique<bench::Child>(args, fds[1]);
        ::close(fds[1]);
        echo_ = std::thread([this, fd = fds[0]] { watchEcho(fd); });
    }
    ~ListenRun() {
        if (echo_.joinable()) echo_.join();
        ::unlink(capture_.c_str());
    }
    ListenRun(const ListenRun&) = delete;
    ListenRun& operator=(const ListenRun&) = delete;

    void finish() {
        if (!listen_) return;
        figures = listen_->stop(false);
        echo_.join();
        saved = readTimes(capture_);
    }

    bench::ReaderFigures figures;
    SavedCapture saved;
    bench::LineLag lag;

private:
    void watchEcho(int fd) {
        std::uint64_t shown = 0;
        char chunk[4096];
        for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
            for (ssize_t k = 0; k < n; ++k)
                if (chunk[k] == ' ') ++shown;
            lag.add(Clock::now(), shown);
        }
        ::close(fd);
    }

    std::unique_ptr<vorn::testing::SimProcess> line_;
    std::string capture_;
    std::unique_ptr<bench::Child> listen_;
    std::thread echo_;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            o.compare = true;
            o.extra.assign(argv + i + 1, argv + argc);
            return true;
        }
        if (i + 1 >= argc) return false;
        if (a == "--seconds")
            o.seconds = std::atoi(argv[++i]);
        else if (a == "--stream")
            o.stream = argv[++i];
        else
            return false;
    }
    return o.seconds > 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef VORN_SIM_PATH
    setenv("VORN_SIM_BIN", VORN_SIM_PATH, 0);
#endif
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: listen_bench [--seconds S] [--stream SPEC] [-- OPTION...]\n");
        return 2;
    }
    const auto catLine = bench::pacedLine(o.stream);
    const auto sleeperLine = bench::pacedLine(o.stream);
    ListenRun plain(o, {}, "plain");
    std::unique_ptr<ListenRun> withExtra;
    if (o.compare) withExtra = std::make_unique<ListenRun>(o, o.extra, "extra");
    bench::CatReader cat(catLine->path());
    bench::SleepingReader sleeper(sleeperLine->path());
    plain.finish();
    if (withExtra) withExtra->finish();
    const bench::ReaderFigures catFigures = cat.stop();
    const bench::ReaderFigures sleeperFigures = sleeper.stop();

    const bool counter = o.stream == "counter";
    const SavedCapture& c = plain.saved;
    const double share = 100 * plain.figures.cpu / plain.figures.wall;
    std::printf(
        "vornlink listen, %d s of a paced %s at %d baud: %zu bytes captured (the line carried about %.0f), ",
        o.seconds, counter ? "counter" : o.stream.c_str(), bench::lineBaud, c.bytes.size(),
        o.seconds / bench::charSeconds);
    if (counter)
        std::printf("%llu gaps, ",
                    static_cast<unsigned long long>(bench::counterGaps(c.bytes.data(), c.bytes.size())));
    std::printf(
        "in %zu chunks (%.3f bytes of memory a byte), echoed rows at most %.1f ms behind the line "
        "(%.1f ms in 99.9%% of the moments seen), "
        "cpu %.2f s (%.2f%% of the wall time)\n",
        c.chunks.size(), c.bytes.empty() ? 0.0 : static_cast<double>(c.chunks.memoryBytes()) / c.bytes.size(),
        plain.lag.mostMs(), plain.lag.mostMs(0.999), plain.figures.cpu, share);
    if (!counter) std::printf("  (not a counter: the bytes are not checked for gaps)\n");
    if (withExtra) {
        std::string extra;
        for (const std::string& a : o.extra) extra += " " + a;
        const double extraShare = 100 * withExtra->figures.cpu / withExtra->figures.wall;
        std::printf(
            "  beside it, vornlink listen with%s: %zu bytes captured, cpu %.2f s (%.2f%% of the wall "
            "time, %+.2f%% of a core)\n",
            extra.c_str(), withExtra->saved.bytes.size(), withExtra->figures.cpu, extraShare,
            extraShare - share);
    }
    bench::printReader("cat", catFigures);
    bench::printReader("a reader sleeping 15 ms between reads", sleeperFigures);
    return 0;
}
