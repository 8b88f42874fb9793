// The screen text of the model's bytes on Qt: each byte one character as Windows-1252 shows it,
// a visible stand-in of one cell where that code page shows nothing, every byte a character of
// its own (so an edit gives back the bytes it was given), all of them in the fonts the
// templates use, and the same in the monitor pane's ASCII rendering.
#include "platform/ui/qt/qt_text.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <set>
#include <string>

#include "gui/gui_support.h"
#include "monitor/capture.h"
#include "monitor/typed_rendering.h"
#include "platform/ui/ui.h"
#include "resources/monitor_dialog_ids.h"

namespace ui::test {
namespace {

using qt::fromQt;
using qt::toQt;

std::string allBytes() {
    std::string s;
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

TEST(QtText, BytesShowAsWindows1252WithStandInsWhereItHasNoGlyph) {
    // byte, the character shown
    const struct {
        unsigned char byte;
        char16_t shown;
    } table[] = {
        {'A', u'A'},       {0x09, u'\t'},     {0x0A, u'\n'},     {0x0D, u'\r'},     {0x18, u'\u2191'},
        {0x1B, u'\u2190'}, {0x1F, u'\u25BC'}, {0x7F, u'\u2302'}, {0x80, u'\u20AC'}, {0x81, u'\u2591'},
        {0x85, u'\u2026'}, {0x8D, u'\u2592'}, {0x8F, u'\u2593'}, {0x90, u'\u2588'}, {0x9D, u'\u258C'},
        {0x9F, u'\u0178'}, {0xA0, u'\u25AB'}, {0xAD, u'\u25AA'}, {0xA1, u'\u00A1'}, {0xE9, u'\u00E9'},
        {0xFF, u'\u00FF'},
    };
    for (const auto& row : table) {
        const QString shown = toQt(std::string(1, static_cast<char>(row.byte)));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.at(0).unicode(), row.shown) << "byte " << int(row.byte);
    }
}

TEST(QtText, EveryByteIsACharacterOfItsOwnInTheTemplatesFonts) {
    const QString shown = toQt(allBytes());
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(fromQt(shown), allBytes());
    std::set<char16_t> distinct;
    for (QChar c : shown) distinct.insert(c.unicode());
    EXPECT_EQ(distinct.size(), 256u);
    for (const char* family : {"Liberation Sans", "Liberation Mono"}) {
        const QFontMetrics fm{QFont(QString::fromLatin1(family))};
        for (int b = 0; b < 256; ++b) {
            if (b == 0x09 || b == 0x0A || b == 0x0D || b == 0x20) continue;
            EXPECT_TRUE(fm.inFontUcs4(shown.at(b).unicode())) << family << ": byte " << b;
        }
    }
    // A character that stands for no byte comes back as '?'.
    EXPECT_EQ(fromQt(QStringLiteral("a\u4E2Db")), "a?b");
}

class QtTextPaneTest : public QtTest {};

TEST_F(QtTextPaneTest, TheAsciiRenderingGivesEveryByteOneCellOfThePane) {
    Window* w = createModeless(nullptr, "MONITOR2", nullptr, 0);
    ASSERT_NE(w, nullptr);
    std::string typed;
    for (int b = 0x18; b < 0xFF; ++b) typed += vorn::typedForm(static_cast<std::uint8_t>(b), true);
    setText(*w, vorn::monitordialog::pane, typed);
    qtBackend().flushPending();
    auto* pane = widget<QPlainTextEdit>(*w, vorn::monitordialog::pane);
    const QString shown = pane->toPlainText();
    ASSERT_EQ(shown.size(), 2 * (0xFF - 0x18));  // each byte and its blank
    const QFontMetrics fm(pane->font());
    const int cell = fm.horizontalAdvance(QLatin1Char('0'));
    for (int k = 0; k < shown.size(); k += 2) {
        const QChar c = shown.at(k);
        EXPECT_TRUE(fm.inFontUcs4(c.unicode())) << "byte " << 0x18 + k / 2;
        EXPECT_EQ(fm.horizontalAdvance(c), cell) << "byte " << 0x18 + k / 2;
    }
}

}  // namespace
}  // namespace ui::test
