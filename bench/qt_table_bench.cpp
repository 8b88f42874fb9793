// What a live table costs on the Qt backend: a followed table of a million rows, then 10,000
// rows a second added in passes of ten, one pass a millisecond with a pump after each, as a
// capture loop adds them. Printed: the time to show the first million rows, the CPU share of a
// core while rows come in, the longest pump (how long the window can take to answer), and how
// many cells were asked for a second (only those on the screen are).

#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/cpu_time.h"
#include "platform/ui/application.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace {

constexpr int tableId = 100;
constexpr ui::ControlTemplate controls[] = {
    {ui::ControlKind::Table, tableId, "", 3, 3, 314, 194, ui::style::followEnd | ui::style::fixedPitch},
};
constexpr ui::DialogTemplate tableDialog{"BENCHTABLE", "Table",         0, 0,       320,
                                         200,          "MS Sans Serif", 8, nullptr, controls};
const ui::Registered registered{tableDialog};

bool ignore(ui::Window&, const ui::Event&) { return true; }

long cellsAsked = 0;

std::string cell(int row, int column) {
    ++cellsAsked;
    char text[48];
    if (column == 0) std::snprintf(text, sizeof text, "%d", row);
    if (column == 1)
        std::snprintf(text, sizeof text, "%02d:%02d.%03d", row / 60000 % 60, row / 1000 % 60, row % 1000);
    if (column >= 2) std::snprintf(text, sizeof text, "02 %02X %02X 03", row & 0xFF, (row >> 8) & 0xFF);
    return text;
}

ui::RowTone tone(int row) { return row % 7 == 3 ? ui::RowTone::Bad : ui::RowTone::Normal; }

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return ui::runApplication(argc, argv, [] {
        ui::Window* w = ui::createModeless(nullptr, "BenchTable", ignore);
        if (!w) return 1;
        ui::setTableColumns(*w, tableId, {{"No", 40}, {"Time", 50}, {"Bytes", 80}});
        ui::setTableSource(*w, tableId, ui::TableSource{cell, tone});
        auto& qt = static_cast<ui::QtBackend&>(ui::backend());

        const auto shown = std::chrono::steady_clock::now();
        int rows = 1'000'000;
        ui::setRowCount(*w, tableId, rows);
        qt.flushPending();
        ui::paintNow(*w);
        std::printf("table: 1,000,000 rows shown in %.1f ms, %ld cells asked\n", msSince(shown), cellsAsked);

        // Ten rows a millisecond for 3 s, on absolute deadlines.
        constexpr int passes = 3000;
        constexpr int rowsPerPass = 10;
        cellsAsked = 0;
        double longestPumpMs = 0;
        const double cpu0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < passes; ++i) {
            std::this_thread::sleep_until(t0 + std::chrono::milliseconds(i + 1));
            rows += rowsPerPass;
            ui::setRowCount(*w, tableId, rows);
            const auto pumped = std::chrono::steady_clock::now();
            ui::pumpMessages();
            longestPumpMs = std::max(longestPumpMs, msSince(pumped));
        }
        const double wall = msSince(t0) / 1000;
        const double cpu = cpuSeconds() - cpu0;
        qt.flushPending();
        const auto* view = qobject_cast<QTableView*>(ui::QtBackend::controlWidget(*w, tableId));
        const bool atEnd = view && view->model()->rowCount() == rows &&
                           view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
        std::printf(
            "table: %d rows a second added to %d: %.1f%% of a core, longest pump %.1f ms, %.0f cells asked a "
            "second, at the last row %s\n",
            passes * rowsPerPass / 3, rows, 100 * cpu / wall, longestPumpMs, cellsAsked / wall,
            atEnd ? "yes" : "no");
        return 0;
    });
}
