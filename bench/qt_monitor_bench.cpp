// Both monitors on the Qt backend (offscreen) against vorn-sim over a pseudo-terminal at
// 38,400 baud with line-rate pacing:
// - the send monitor fed by `--stream counter` for 60 s, with `cat` and a reader that sleeps
//   15 ms between reads on lines of their own at the same time: bytes lost (the capture must be
//   the counter without a gap), how far the typed text trails the line (the pane shows it each
//   time the loop waits for the next batch), the display's lag behind the capture at the end,
//   the memory of the chunk times per captured byte, and the CPU time set against the wall time;
// - the receive monitor with a full receive buffer on the module: the time to capture it set
//   against the wire time of its polls (14 characters) and 60-byte answers (131 characters).

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/cpu_time.h"
#include "bench/line_readers.h"
#include "link/connection.h"
#include "monitor/capture.h"
#include "monitor/monitor_params.h"
#include "monitor/receive_monitor.h"
#include "monitor/send_monitor.h"
#include "platform/comm/comm.h"
#include "platform/ui/application.h"
#include "platform/ui/ui.h"
#include "resources/monitor_dialog_ids.h"
#include "support/link_support.h"
#include "support/sim_process.h"

namespace {

using namespace vorn;
using Clock = std::chrono::steady_clock;

constexpr int baud = bench::lineBaud;
constexpr int streamSeconds = 60;
constexpr std::uint32_t receiveBytes = 60 * 600;  // 600 full answers

ui::Window* monitorWindow() {
    for (ui::Window* w : ui::liveWindows())
        if (w->templateName == "MONITOR2") return w;
    return nullptr;
}

// Runs MONITOR2 with the procedure: Start as soon as it shows, Stop when done() says so,
// Cancel after the capture; done is asked every millisecond from the event loop, which the
// capture loop pumps once a pass.
void runMonitor(ui::Procedure procedure, std::intptr_t param, const std::function<bool()>& done) {
    // Start runs inside a timer's slot until the capture ends; Qt does not call that timer's
    // slot again meanwhile, so a second timer watches for the end.
    QTimer start, watch;
    start.setSingleShot(true);
    start.setInterval(1);
    watch.setInterval(1);
    QObject::connect(&start, &QTimer::timeout, [&] {
        ui::Window* w = monitorWindow();
        if (!w) return start.start();
        watch.start();
        ui::user::click(*w, monitordialog::startButton);  // returns when the capture has ended
        watch.stop();
        ui::user::click(*w, monitordialog::cancelButton);
    });
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ui::Window* w = monitorWindow();
        if (w && monitorState.capturing && done()) ui::user::click(*w, monitordialog::stopButton);
    });
    start.start();
    testing::Owner owner;
    ui::runModal(&owner.window, "MONITOR2", procedure, param);
}

void sendMonitorBench() {
    const auto line = bench::pacedLine();
    const auto catLine = bench::pacedLine();
    const auto sleeperLine = bench::pacedLine();
    vorn::testing::mapPorts({line->path()});
    bench::CatReader cat(catLine->path());
    bench::SleepingReader sleeper(sleeperLine->path());
    const pthread_t sleeperThread = sleeper.nativeHandle();
    MonitorLineParams params{2, 0, 0, 1};
    Clock::time_point t0{};
    double cpu0 = 0, cpu = 0, wall = 0;
    std::uint32_t captured = 0, displayed = 0, gaps = 0;
    std::size_t chunks = 0, chunkMemory = 0;
    bench::LineLag lag;
    runMonitor(MONITORPROC2, ui::pointerParam(&params), [&] {
        // The process's time without the sleeping reader's thread.
        const auto monitorCpu = [&] { return cpuSeconds() - threadCpuSeconds(sleeperThread); };
        if (t0 == Clock::time_point{}) {
            t0 = Clock::now();
            cpu0 = monitorCpu();
        }
        lag.add(Clock::now(), monitorState.displayedCount);
        if (Clock::now() - t0 < std::chrono::seconds(streamSeconds)) return false;
        wall = std::chrono::duration<double>(Clock::now() - t0).count();
        cpu = monitorCpu() - cpu0;
        captured = monitorState.capturedCount;
        displayed = monitorState.displayedCount;
        gaps = static_cast<std::uint32_t>(bench::counterGaps(monitorState.CaptureBuffer.get(), captured));
        chunks = monitorState.chunks.size();
        chunkMemory = monitorState.chunks.memoryBytes();
        return true;
    });
    const double expected = wall * baud / 10;
    std::fflush(stdout);
    std::printf(
        "send monitor, %d s of a paced counter at %d baud: %u bytes captured (the line carried about %.0f), "
        "%u gaps, in %zu chunks (%.3f bytes of memory a byte), typed text at most %.1f ms behind the line "
        "(%.1f ms in 99.9%% of the moments seen), display %u bytes behind the capture at the end, cpu %.2f s "
        "(%.2f%% of the wall time)\n",
        streamSeconds, baud, captured, expected, gaps, chunks, static_cast<double>(chunkMemory) / captured,
        lag.mostMs(), lag.mostMs(0.999), captured - displayed, cpu, 100 * cpu / wall);
    bench::printReader("cat", cat.stop());
    bench::printReader("a reader sleeping 15 ms between reads", sleeper.stop());
    vorn::testing::restorePorts();
}

void receiveMonitorBench() {
    vorn::testing::SimProcess peer(
        {"--pace", "--baud", std::to_string(baud), "--rx-counter", "0:232:" + std::to_string(receiveBytes)},
        false);
    vorn::testing::mapPorts({peer.path()});
    // Connected as Connect connects, without its closing message box (nobody answers it here).
    testing::Owner owner;
    commId = comm::openComm("COM1", linkReceiveQueue, linkTransmitQueue);
    if (commId < 0 || !setUpPort(owner.window, commId, "COM1:19200,n,8,1", true) ||
        !connectHandshake(owner.window)) {
        std::printf("receive monitor: FAILED to connect\n");
        return;
    }
    MonitorGateParams gate{0, Side::rs232};
    Clock::time_point t0{};
    double measured = 0, cpu0 = 0, cpu = 0;
    runMonitor(MONITORPROC, ui::pointerParam(&gate), [&] {
        if (t0 == Clock::time_point{}) {
            t0 = Clock::now();
            cpu0 = cpuSeconds();
        }
        if (monitorState.capturedCount < receiveBytes) return false;
        measured = std::chrono::duration<double>(Clock::now() - t0).count();
        cpu = cpuSeconds() - cpu0;
        return true;
    });
    const double wire = (receiveBytes / 60) * (14.0 + 131.0) * 10 / baud;
    std::printf(
        "receive monitor, %u bytes in 60-byte answers at %d baud: measured %.3f s, wire time %.3f s, ratio "
        "%.4f, "
        "%.0f bytes/s against the line's %.0f, cpu %.1f%% of the wall time\n",
        receiveBytes, baud, measured, wire, measured / wire, receiveBytes / measured, receiveBytes / wire,
        100 * cpu / measured);
    vorn::testing::restorePorts();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef VORN_SIM_PATH
    setenv("VORN_SIM_BIN", VORN_SIM_PATH, 0);
#endif
    return ui::runApplication(argc, argv, [] {
        receiveMonitorBench();
        sendMonitorBench();
        return 0;
    });
}
