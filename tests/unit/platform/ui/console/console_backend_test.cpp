// The console backend's echoed pane: text typed into it reaches the echo stream, a new page (the
// text replaced) from its start, and all of it is written out when the program waits and when
// the window goes, however seldom the stream is flushed otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/ui/console.h"
#include "platform/ui/headless/headless.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace ui {
namespace {

constexpr int paneId = 30;
constexpr ControlTemplate controls[] = {
    {ControlKind::Edit, paneId, "", 5, 5, 200, 100, style::multiline | style::readOnly | style::fixedPitch},
};
constexpr DialogTemplate echoDialog{"EchoTest", "Echo", 0, 0, 220, 120, "System", 12, nullptr, controls};
const Registered registered{echoDialog};

bool ignore(Window&, const Event&) { return true; }

// A file that is the echo stream; each look returns what has reached it since the last one,
// so nothing the stream still holds unwritten counts as echoed.
class EchoFile {
public:
    EchoFile() : path_((dir_.path() / "echo.txt").string()) { out = std::fopen(path_.c_str(), "wb"); }
    ~EchoFile() {
        if (out) std::fclose(out);
    }
    EchoFile(const EchoFile&) = delete;
    EchoFile& operator=(const EchoFile&) = delete;

    std::string arrived() {
        const std::string all = testing_support::fileText(path_);
        std::string text = all.substr(std::min(seen_, all.size()));
        seen_ = all.size();
        return text;
    }

    std::FILE* out = nullptr;

private:
    testing_support::TempDir dir_;
    std::string path_;
    std::size_t seen_ = 0;
};

TEST(ConsoleEcho, TypedTextIsWrittenWhenTheProgramWaitsAndWhenTheWindowGoes) {
    EchoFile echo;
    ASSERT_NE(echo.out, nullptr);
    console::Settings settings;
    settings.echo = {"ECHOTEST", paneId};
    settings.echoOut = echo.out;
    std::string seen;
    console::run(settings, [&] {
        Window* w = createModeless(nullptr, "EchoTest", ignore);
        EXPECT_NE(w, nullptr);
        if (!w) return 1;
        for (const char* typed : {"00 ", "01 ", "02 "}) {
            appendText(*w, paneId, typed);
            pumpMessages();
        }
        refreshWhileBusy();
        seen = echo.arrived();
        EXPECT_EQ(seen, "00 01 02 ");
        // A new page is echoed from its start.
        setText(*w, paneId, "");
        appendText(*w, paneId, "41 ");
        appendText(*w, paneId, "42 \n");
        refreshWhileBusy();
        EXPECT_EQ(echo.arrived(), "41 42 \n");
        appendText(*w, paneId, "43 ");
        destroyWindow(*w);
        EXPECT_EQ(echo.arrived(), "43 ");
        return 0;
    });
    setBackend(&headless());
}

}  // namespace
}  // namespace ui
