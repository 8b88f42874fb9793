// What live typing into a monitor pane costs on the Qt backend: one byte ("xx ") is added to a
// multi-line pane and the messages are pumped once, as the capture loop does per pass, for a
// few full pages of 400 bytes. Printed: microseconds per pass as fast as it goes, and the CPU
// time per byte when the bytes come at the pace of a 38,400-baud line (one every 260 us), so
// that the pane's repaints at the screen's pace are counted in.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "bench/cpu_time.h"
#include "platform/ui/application.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace {

constexpr int paneId = 100;
constexpr ui::ControlTemplate controls[] = {
    {ui::ControlKind::Edit, paneId, "", 3, 14, 249, 167,
     ui::style::multiline | ui::style::readOnly | ui::style::fixedPitch},
};
constexpr ui::DialogTemplate paneDialog{"BENCHPANE", "Pane", 0, 0, 292, 219, "System", 12, nullptr, controls};
const ui::Registered registered{paneDialog};

bool ignore(ui::Window&, const ui::Event&) { return true; }

// One byte typed as the live display types it, a row break after 20, a new page after 400.
void typeByte(ui::Window& w, int i) {
    if (i % 400 == 0) ui::setText(w, paneId, "");
    char typed[8];
    std::snprintf(typed, sizeof typed, i % 20 == 19 ? "%02x \n" : "%02x ", i & 0xFF);
    ui::appendText(w, paneId, typed);
    ui::pumpMessages();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return ui::runApplication(argc, argv, [] {
        ui::Window* w = ui::createModeless(nullptr, "BenchPane", ignore);
        if (!w) return 1;
        constexpr int fastBytes = 4000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < fastBytes; ++i) typeByte(*w, i);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        std::printf("pane typing: %d passes, %.1f us per pass\n", fastBytes, us / fastBytes);

        // At the line's pace for 3 s: 10 bits a byte at 38,400 baud, on absolute deadlines.
        constexpr int pacedBytes = 3 * 3840;
        const auto byteTime = std::chrono::microseconds(260);
        const double cpu0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < pacedBytes; ++i) {
            std::this_thread::sleep_until(t0 + byteTime * (i + 1));
            typeByte(*w, i);
        }
        const double cpu = cpuSeconds() - cpu0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf(
            "pane typing at 38,400 baud: %d bytes, %.1f us of CPU per byte (%.1f%% of a byte's 260 us), "
            "%.1f%% of the wall time\n",
            pacedBytes, cpu / pacedBytes * 1e6, cpu / pacedBytes * 1e6 / 260 * 100, 100 * cpu / wall);
        return 0;
    });
}
