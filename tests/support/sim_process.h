// vorn-sim as a child process on a pseudo-terminal, with its trace read back: the peer of the
// integration tests over a real serial line.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorn::testing {

// vorn-sim serves a pseudo-terminal: a test that starts it skips on Windows (SKIP_ON_WINDOWS).
inline constexpr const char* noVornSim = "vorn-sim serves a pseudo-terminal, which Windows does not have";

// The bytes of a trace line "request XX XX ...", nothing for a line of another kind.
inline std::optional<std::vector<std::uint8_t>> traceRequest(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != "request") return std::nullopt;
    std::vector<std::uint8_t> bytes;
    while (words >> word) bytes.push_back(static_cast<std::uint8_t>(std::stoi(word, nullptr, 16)));
    return bytes;
}

}  // namespace vorn::testing

#ifdef _WIN32

namespace vorn::testing {

// Never started there: the tests that would start it skip first.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string>, bool = true) { throw std::runtime_error(noVornSim); }
    const std::string& path() const { return path_; }
    std::optional<std::string> nextLine(int = 5000) { return std::nullopt; }
    std::optional<std::string> lineContaining(const std::string&, int = 5000) { return std::nullopt; }
    std::vector<std::vector<std::uint8_t>> requests(std::size_t) { return {}; }
    int stop() { return -1; }

private:
    std::string path_;
};

}  // namespace vorn::testing

#else

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_process.h"

extern char** environ;

namespace vorn::testing {

class SimProcess {
public:
    // Starts vorn-sim with the given options and waits for its device path. With trace, it
    // prints every request, which requests() reads; without, nothing fills the pipe on long runs.
    explicit SimProcess(std::vector<std::string> options, bool trace = true) {
        const char* bin = std::getenv("VORN_SIM_BIN");
        if (!bin || !*bin) throw std::runtime_error("VORN_SIM_BIN is not set");
        std::vector<std::string> args{bin};
        if (trace) args.push_back("--trace");
        args.insert(args.end(), options.begin(), options.end());
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_ = testing_support::spawnWatched(bin, args,
                                             testing_support::ChildFiles{fds[1], "", "", {fds[0], fds[1]}});
        ::close(fds[1]);
        out_ = fds[0];
        if (pid_ < 0) throw std::runtime_error(std::string("cannot start ") + bin);
        const auto first = nextLine(10'000);
        if (!first || first->empty()) throw std::runtime_error("vorn-sim printed no device path");
        path_ = *first;
    }
    ~SimProcess() {
        stop();
        ::close(out_);
    }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& path() const { return path_; }

    // The next line of its output, waiting at most timeoutMs; nothing at the time limit or end.
    std::optional<std::string> nextLine(int timeoutMs = 5000) {
        while (true) {
            const std::size_t nl = buffered_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buffered_.substr(0, nl);
                buffered_.erase(0, nl + 1);
                return line;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
            char chunk[512];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffered_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // The next line of its output that holds text, the lines before it passed over; nothing
    // when none has come within timeoutMs of the line before.
    std::optional<std::string> lineContaining(const std::string& text, int timeoutMs = 5000) {
        while (auto line = nextLine(timeoutMs))
            if (line->find(text) != std::string::npos) return line;
        return std::nullopt;
    }

    // The next `count` requests it received (trace lines "request XX XX ..."), as bytes.
    std::vector<std::vector<std::uint8_t>> requests(std::size_t count) {
        std::vector<std::vector<std::uint8_t>> out;
        while (out.size() < count) {
            const auto line = nextLine();
            if (!line) break;
            if (auto bytes = traceRequest(*line)) out.push_back(std::move(*bytes));
        }
        return out;
    }

    // Ends it with SIGTERM; its exit status (-1 when it did not exit normally).
    int stop() {
        if (pid_ <= 0) return status_;
        ::kill(pid_, SIGTERM);
        int st = 0;
        ::waitpid(pid_, &st, 0);
        pid_ = -1;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = -1;
    std::string path_;
    std::string buffered_;
};

}  // namespace vorn::testing

#endif
