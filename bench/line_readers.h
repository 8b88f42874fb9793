// What the monitor benchmarks set beside the monitor they measure, each on a paced line of its own
// at the same time: `cat` on the line (it wakes for every byte, as the monitors did), and a reader
// that takes what has arrived and then sleeps 15 ms (about the least that a reader who keeps up
// can cost). Also the gaps in a counter stream and how far a display trails a paced line.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/cpu_time.h"
#include "support/sim_process.h"

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

constexpr int lineBaud = 38400;
constexpr double charSeconds = 10.0 / lineBaud;  // 10 bits a character

inline double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// vorn-sim writing the stream (a counter unless said otherwise) at the line rate.
inline std::unique_ptr<vorn::testing::SimProcess> pacedLine(const std::string& stream = "counter") {
    return std::make_unique<vorn::testing::SimProcess>(
        std::vector<std::string>{"--stream", stream, "--pace", "--baud", std::to_string(lineBaud)}, false);
}

// Places where a counter does not go up by one: bytes were lost there.
inline std::uint64_t counterGaps(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t gaps = 0;
    for (std::size_t k = 1; k < count; ++k)
        if (bytes[k] != static_cast<std::uint8_t>(bytes[k - 1] + 1)) ++gaps;
    return gaps;
}

struct ReaderFigures {
    double cpu = 0;   // seconds
    double wall = 0;  // seconds
    std::uint64_t bytes = 0;
    std::uint64_t gaps = 0;
};

inline void printReader(const char* name, const ReaderFigures& f) {
    std::printf("  beside it, %-34s %8llu bytes, %llu gaps, cpu %.2f s (%.2f%% of the wall time)\n", name,
                static_cast<unsigned long long>(f.bytes), static_cast<unsigned long long>(f.gaps), f.cpu,
                100 * f.cpu / f.wall);
}

// A program run with its standard output into a file or a pipe, stopped with SIGTERM; its CPU
// time comes from wait4.
class Child {
public:
    Child(const std::vector<std::string>& args, int outFd) : start_(Clock::now()) {
        std::vector<std::string> a = args;
        std::vector<char*> argv;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(false); }

    // Waits for it (after SIGTERM when terminate is set): its CPU and wall time.
    ReaderFigures stop(bool terminate = true) {
        if (pid_ <= 0) return figures_;
        if (terminate) ::kill(pid_, SIGTERM);
        int status = 0;
        rusage used{};
        ::wait4(pid_, &status, 0, &used);
        pid_ = -1;
        figures_.cpu = cpuSecondsOf(used);
        figures_.wall = secondsSince(start_);
        return figures_;
    }

private:
    pid_t pid_ = -1;
    Clock::time_point start_;
    ReaderFigures figures_;
};

// `cat DEVICE` into a file.
class CatReader {
public:
    explicit CatReader(const std::string& device)
        : file_("/tmp/vorn-bench-cat-" + std::to_string(::getpid())),
          fd_(::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)),
          cat_(std::vector<std::string>{"cat", device}, fd_) {}
    ~CatReader() {
        if (fd_ >= 0) ::close(fd_);
        ::unlink(file_.c_str());
    }

    ReaderFigures stop() {
        ReaderFigures f = cat_.stop();
        std::ifstream in(file_, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        f.bytes = bytes.size();
        f.gaps = counterGaps(bytes.data(), bytes.size());
        return f;
    }

private:
    std::string file_;
    int fd_;
    Child cat_;
};

// A thread that reads what has arrived, then sleeps 15 ms.
class SleepingReader {
public:
    explicit SleepingReader(const std::string& device)
        : fd_(::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK)), thread_([this] { run(); }) {}
    ~SleepingReader() { stop(); }

    pthread_t nativeHandle() { return thread_.native_handle(); }

    ReaderFigures stop() {
        if (!thread_.joinable()) return figures_;
        stopping_ = true;
        thread_.join();
        if (fd_ >= 0) ::close(fd_);
        return figures_;
    }

private:
    void run() {
        const Clock::time_point start = Clock::now();
        const double cpu0 = threadCpuSeconds(pthread_self());
        int previous = -1;
        std::uint8_t chunk[4096];
        while (!stopping_) {
            for (ssize_t n; (n = ::read(fd_, chunk, sizeof chunk)) > 0;) {
                for (ssize_t k = 0; k < n; ++k) {
                    if (previous >= 0 && chunk[k] != static_cast<std::uint8_t>(previous + 1)) ++figures_.gaps;
                    previous = chunk[k];
                }
                figures_.bytes += static_cast<std::uint64_t>(n);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        figures_.cpu = threadCpuSeconds(pthread_self()) - cpu0;
        figures_.wall = secondsSince(start);
    }

    int fd_;
    std::atomic<bool> stopping_{false};
    ReaderFigures figures_;
    std::thread thread_;
};

// How far a display trails a paced line. A sample is a moment and the bytes shown by then; the
// line brings byte k at T0 + k·c for a T0 nobody knows, so a sample's lag is t − k·c − T0, and the
// largest lag is counted from the sample in which the display came closest to the line.
class LineLag {
public:
    void add(Clock::time_point t, std::uint64_t shown) {
        if (shown == 0) return;
        lags_.push_back(std::chrono::duration<double>(t.time_since_epoch()).count() -
                        static_cast<double>(shown) * charSeconds);
    }
    // The lag that this share of the samples (1 for all) does not exceed, in ms.
    double mostMs(double share = 1) const {
        if (lags_.empty()) return 0;
        std::vector<double> sorted = lags_;
        std::sort(sorted.begin(), sorted.end());
        const auto k = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
        return (sorted[k] - sorted.front()) * 1000;
    }

private:
    std::vector<double> lags_;
};

}  // namespace bench
