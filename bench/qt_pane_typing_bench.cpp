// What live typing into a monitor pane costs on the Qt backend: one byte ("xx ") is added to a
// multi-line pane and the messages are pumped once, as the capture loop does per pass, for a
// few full pages of 400 bytes. Printed: microseconds per pass.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/application.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace {

constexpr int paneId = 100;
constexpr ui::ControlTemplate controls[] = {
    {ui::ControlKind::Edit, paneId, "", 4, 4, 300, 200,
     ui::style::multiline | ui::style::readOnly | ui::style::vScroll},
};
constexpr ui::DialogTemplate paneDialog{"BENCHPANE", "Pane",          0, 0,       310,
                                        210,         "MS Sans Serif", 8, nullptr, controls};
const ui::Registered registered{paneDialog};

bool ignore(ui::Window&, const ui::Event&) { return true; }

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return ui::runApplication(argc, argv, [] {
        ui::Window* w = ui::createModeless(nullptr, "BenchPane", ignore);
        if (!w) return 1;
        constexpr int pages = 10;
        constexpr int bytesPerPage = 400;
        const auto start = std::chrono::steady_clock::now();
        for (int page = 0; page < pages; ++page) {
            ui::setText(*w, paneId, "");
            for (int i = 0; i < bytesPerPage; ++i) {
                char typed[8];
                std::snprintf(typed, sizeof typed, "%02x ", i & 0xFF);
                ui::appendText(*w, paneId, typed);
                if (i % 20 == 19) ui::appendText(*w, paneId, "\r\n");
                ui::pumpMessages();
            }
        }
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        std::printf("pane typing: %d passes, %.1f us per pass\n", pages * bytesPerPage,
                    us / (pages * bytesPerPage));
        return 0;
    });
}
