// The Frames window on the Qt backend (offscreen) with a full capture of 1,000,000 bytes of
// 16-byte frames (62,500 rows, every 7th frame with a wrong check), stored as the send monitor
// stores a busy 38,400-baud line: 58 bytes a batch, a batch every 15 ms. Printed: the time to
// open the window on the whole capture (decoding, rows, the first paint) and to read it anew
// against another direction, the memory of the rows; and with the window open from Start the
// capture coming live, the window decoding each batch on the loop's pass with a pump after it:
// the whole capture batch after batch without the 15 ms between them, then 6 s at the line's
// pace, following the end and with the first row chosen: the CPU a batch, the longest pass (a
// key waits at most that) and the share of a core.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/cpu_time.h"
#include "document/frame_image.h"
#include "frames/frame_encoder.h"
#include "monitor/capture.h"
#include "monitor/frames_window.h"
#include "platform/ui/application.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/ui.h"
#include "resources/frames_window_ids.h"
#include "support/frame_defs.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace testing_support;
constexpr std::size_t batchBytes = 58;
constexpr std::uint32_t batchMs = 15;

bool ignore(ui::Window&, const ui::Event&) { return true; }

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// STX "WX", five elements as hex digits, ETX and SUM 1: 16 bytes on the wire.
Bytes capture() {
    vorn::workImage->frames[0] = frameRecord("WEIGHT", 1, {0x02}, {ascii("WX"), convertArray("SD1", 5)},
                                             {0x03, 0xFE}, Check{BccRule::sum1});
    const auto wire = vorn::frames::frameWire(vorn::workImage->frames[0], 0);
    Bytes out;
    for (std::uint32_t n = 0; out.size() < vorn::captureSize; ++n) {
        const std::vector<std::vector<std::uint8_t>> values{
            {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 1, 2, 3}};
        const Bytes frame = vorn::frames::encodeFrame(*wire, values, n % 7 == 6);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    out.resize(vorn::captureSize);
    return out;
}

void storeBatch(const Bytes& all, std::size_t at) {
    const std::size_t n = std::min(batchBytes, all.size() - at);
    vorn::storeCaptured(all.data() + at, n, static_cast<std::uint32_t>(at / batchBytes) * batchMs);
}

ui::Window* openWindow(ui::Window& monitor) {
    vorn::openFramesWindow(monitor, vorn::frames::Direction::send);
    return vorn::monitorState.framesWindow.window;
}

constexpr std::size_t pacedBatches = 400;  // 6 s of the line

enum class Window : std::uint8_t { none, followingTheEnd, firstRowChosen };

// A capture with the window open from Start (or none), a pump after each batch as the loop's
// pass does; paced: a batch every 15 ms on absolute deadlines, the first pacedBatches of them.
void live(ui::Window& monitor, const Bytes& all, bool paced, Window open) {
    vorn::clearCapture(0);
    vorn::monitorState.startClockMs = ui::currentUnixMs();
    vorn::monitorState.capturing = true;
    ui::Window* w = open == Window::none ? nullptr : openWindow(monitor);
    if (!w && open != Window::none) return;
    double longestMs = 0;
    std::size_t batches = 0;
    const std::size_t end = paced ? pacedBatches * batchBytes : all.size();
    const double cpu0 = cpuSeconds();
    const auto t = std::chrono::steady_clock::now();
    for (std::size_t at = 0; at < end; at += batchBytes, ++batches) {
        if (paced) std::this_thread::sleep_until(t + std::chrono::milliseconds(batchMs * batches));
        const auto pass = std::chrono::steady_clock::now();
        storeBatch(all, at);
        vorn::followFramesWindow();
        ui::pumpMessages();
        if (open == Window::firstRowChosen && batches == 20)
            ui::user::select(*w, vorn::frameswindow::itemTable, 0);
        longestMs = std::max(longestMs, msSince(pass));
    }
    vorn::monitorState.capturing = false;
    vorn::finishFramesWindow();
    static_cast<ui::QtBackend&>(ui::backend()).flushPending();
    const double wallMs = msSince(t);
    const double cpuMs = (cpuSeconds() - cpu0) * 1000;
    const char* how[] = {", no window (the capture and the pumps alone)", ", following the end",
                         ", first row chosen"};
    std::printf(
        "frames window live%s%s: %zu batches of %zu bytes in %.0f ms: %.3f ms of CPU a batch, the "
        "longest pass %.1f ms, %.2f%% of a core; %d rows\n",
        paced ? ", paced" : ", at once", how[static_cast<int>(open)], batches, batchBytes, wallMs,
        cpuMs / static_cast<double>(batches), longestMs, 100 * cpuMs / wallMs,
        w ? ui::rowCount(*w, vorn::frameswindow::itemTable) : 0);
    vorn::closeFramesWindow();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return ui::runApplication(argc, argv, [] {
        auto& qt = static_cast<ui::QtBackend&>(ui::backend());
        if (!vorn::allocateImages() || !vorn::allocateCaptureBuffer()) return 1;
        vorn::applyNewDocument();
        vorn::copySavedToWork();
        const Bytes all = capture();
        ui::Window* monitor = ui::createModeless(nullptr, "MONITOR2", ignore);
        if (!monitor) return 1;

        // The whole capture stored, the monitor idle: Frames opens on it.
        vorn::clearCapture(0);
        vorn::monitorState.startClockMs = ui::currentUnixMs();
        for (std::size_t at = 0; at < all.size(); at += batchBytes) storeBatch(all, at);
        auto t = std::chrono::steady_clock::now();
        ui::Window* w = openWindow(*monitor);
        if (!w) return 1;
        qt.flushPending();
        ui::paintNow(*w);
        const double openMs = msSince(t);
        const int rows = ui::rowCount(*w, vorn::frameswindow::itemTable);
        const std::size_t memory = vorn::monitorState.framesWindow.rows->memoryBytes();
        t = std::chrono::steady_clock::now();
        ui::user::select(*w, vorn::frameswindow::directionList, 2);
        qt.flushPending();
        ui::paintNow(*w);
        const double againMs = msSince(t);
        std::printf(
            "frames window: %d rows of 1,000,000 bytes opened in %.1f ms, read anew in %.1f ms; "
            "rows %.1f MB\n",
            rows, openMs, againMs, static_cast<double>(memory) / 1e6);
        vorn::closeFramesWindow();

        // Open from Start, the capture coming batch after batch: at once, then at the line's
        // pace, following the end and with the first row chosen (the view away from the end).
        live(*monitor, all, false, Window::followingTheEnd);
        live(*monitor, all, true, Window::none);
        live(*monitor, all, true, Window::followingTheEnd);
        live(*monitor, all, true, Window::firstRowChosen);
        vorn::freeCaptureBuffer();
        vorn::freeImages();
        return 0;
    });
}
