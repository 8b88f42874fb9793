// vornlink write and read of the largest document (64 frames of 8 segments: a download image
// of 24,068 bytes) against vorn-sim over a pseudo-terminal with line-rate pacing at 38,400 baud,
// measured as transfer_bench measures the editor: each set against the wire time of every
// request and answer (10 bits a character), here from the program's start to its exit, Connect
// and Disconnect included, and the CPU time of the vornlink process set against its wall time.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/cpu_time.h"
#include "bench/wire_time.h"
#include "document/download_layout.h"
#include "document/frame_file.h"
#include "support/documents.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

namespace {

constexpr int baud = 38400;

// Runs vornlink to its end, its output thrown away; false when it failed.
bool measure(const char* label, double wire, std::vector<std::string> args) {
    args.insert(args.begin(), VORNLINK_PATH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, VORNLINK_PATH, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    const bool ok =
        started && ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpuSecondsOf(usage);
    bench::printMeasurement(label, ok, measured, wire, cpu);
    return ok;
}

}  // namespace

int main() {
    if (!std::getenv("VORN_SIM_BIN")) setenv("VORN_SIM_BIN", VORN_SIM_PATH, 1);
    testing_support::TempDir dir;
    auto image = std::make_unique<vorn::FrameFileImage>();
    vorn::applyNewDocument(*image);
    testing_support::fillLargestDocument(*image);
    testing_support::layOut(*image);
    if (!vorn::saveFrameFile("large.frm", *image, 0)) return 1;
    const std::size_t downloadImage = std::size_t{image->basic.frameDataLength} + 2;

    vorn::testing::SimProcess sim({"--pace", "--baud", std::to_string(baud)}, false);
    using namespace bench;
    // write: Connect, Stop, the 30 basic-parameter bytes, the download image, Disconnect.
    const double writeWire =
        wireSeconds(2 * handshakeChars + stopChars + writeChars(30) + writeChars(downloadImage), baud);
    bool ok =
        measure("vornlink write", writeWire, {"write", "large.frm", "--port", sim.path(), "--slot", "0"});
    // read: Connect, the basic parameters, the download image the module now holds, Disconnect.
    const double readWire = wireSeconds(2 * handshakeChars + readChars(30) + readChars(downloadImage), baud);
    ok =
        measure("vornlink read", readWire, {"read", "--port", sim.path(), "--slot", "0", "-o", "back.frm"}) &&
        ok;
    std::printf("download image %zu bytes at %d baud\n", downloadImage, baud);
    return ok ? 0 : 1;
}
