// The scenario language's parser: each statement with its arguments, nested blocks, the
// simulated module, clock, monitor, file dialog and flash statements, and the line of the first
// fault.
#include "scenario/script_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ui.h"
#include "support/parse_error.h"

namespace scenario {
namespace {

using testing_support::expectParseError;

TEST(ScriptParser, StatementsWithTheirArguments) {
    const Script s = parseScript(
        "# a comment\r\n"
        "\n"
        "   # an indented comment\n"
        "port COM3 sim\n"
        "start\r\n"
        "set 188 \"ATZ \\\"1\\\"\"\n"
        "select 184 0x1F\n"
        "key Alt+X\n"
        "answer Cancel\n"
        "file \"cancel\"\n"
        "file cancel\n"
        "expect-selection 167 none\n"
        "expect-message \"Svae current file before closing?\" \"Computer Link\" question yesnocancel\n"
        "expect-message \"Completed.\" \"Read\"\n"
        "expect-menu 108 grayed\n"
        "expect-popup \"&Online\" 7 enabled\n"
        "expect-items 173 \"Null Modem\" \"Dial-Up Modem\"\n"
        "expect-bytes frame.dwn 0x10 hex 02 00\n"
        "close\n",
        "first_start");
    EXPECT_EQ(s.name, "first_start");
    // The size is asserted, not merely expected, because the checks below index the statements and
    // must not run past the end.
    ASSERT_EQ(s.statements.size(), 16u);
    const auto& st = s.statements;

    // A statement of another kind than expected throws from as<>(), which fails the test.
    EXPECT_EQ(st[0].line, 4);
    // Ports are numbered from 0 inside the program, so COM3 becomes 2.
    EXPECT_EQ(st[0].as<op::Port>().port, 2);
    EXPECT_EQ(st[0].as<op::Port>().device, "sim");
    EXPECT_TRUE(st[1].is<op::Start>());
    // This line ended in CR LF; the carriage return must not be left in the source text.
    EXPECT_EQ(st[1].source, "start");
    EXPECT_EQ(st[2].as<op::Set>().id, 188);
    EXPECT_EQ(st[2].as<op::Set>().text, "ATZ \"1\"");
    // The source keeps the line as written, quotes and backslashes included, while the text
    // argument above has its escapes resolved: \"1\" in the script becomes "1".
    EXPECT_EQ(st[2].source, "set 188 \"ATZ \\\"1\\\"\"");
    EXPECT_EQ(st[3].as<op::Select>().id, 184);
    // Numbers may be given in decimal or, after 0x, in hexadecimal: 0x1F is 31.
    EXPECT_EQ(st[3].as<op::Select>().index, 31);
    EXPECT_EQ(st[4].as<op::Key>().key, ui::Key::AltX);
    EXPECT_EQ(st[5].as<op::Answer>().button, ui::idCancel);
    // A quoted "cancel" is a file of that name; the bare word cancels the dialog.
    EXPECT_EQ(st[6].as<op::File>().path, std::optional<std::string>("cancel"));
    EXPECT_EQ(st[7].as<op::File>().path, std::nullopt);
    EXPECT_EQ(st[8].as<op::ExpectSelection>().id, 167);
    // The word none stands for no selection, which is -1, the value selection() also gives when no
    // row is chosen.
    EXPECT_EQ(st[8].as<op::ExpectSelection>().index, -1);
    const auto& question = st[9].as<op::ExpectMessage>();
    EXPECT_EQ(question.text, "Svae current file before closing?");
    EXPECT_EQ(question.caption, "Computer Link");
    EXPECT_EQ(question.icon, ui::Icon::Question);
    EXPECT_EQ(question.buttons, ui::Buttons::YesNoCancel);
    // The icon and the buttons may be left out. They are then nullopt rather than some default, so
    // a script that does not name them can be told from one that does.
    EXPECT_EQ(st[10].as<op::ExpectMessage>().icon, std::nullopt);
    EXPECT_EQ(st[10].as<op::ExpectMessage>().buttons, std::nullopt);
    EXPECT_EQ(st[11].as<op::ExpectMenu>().id, 108);
    EXPECT_FALSE(st[11].as<op::ExpectMenu>().enabled);
    EXPECT_EQ(st[12].as<op::ExpectPopup>().menu, "&Online");
    // The popup is named by its caption, with the ampersand kept, and the entry in it by position,
    // not by a control id.
    EXPECT_EQ(st[12].as<op::ExpectPopup>().position, 7);
    EXPECT_TRUE(st[12].as<op::ExpectPopup>().enabled);
    EXPECT_EQ(st[13].as<op::ExpectItems>().items, (std::vector<std::string>{"Null Modem", "Dial-Up Modem"}));
    EXPECT_EQ(st[14].as<op::ExpectBytes>().path, "frame.dwn");
    EXPECT_EQ(st[14].as<op::ExpectBytes>().offset, 16);
    // The bytes after hex may be spread over several arguments; 02 and 00 are joined into one
    // vector.
    EXPECT_EQ(st[14].as<op::ExpectBytes>().data, (std::vector<std::uint8_t>{0x02, 0x00}));
    EXPECT_EQ(st[14].line, 18);
    EXPECT_TRUE(st[15].is<op::Close>());
}

TEST(ScriptParser, ExpectStatusTakesAFieldAndItsText) {
    // The three statements cover a quoted text, a bare word and an empty quoted text. The last
    // counts as an argument that is present, unlike the missing text in the faults below.
    const Script s =
        parseScript("expect-status 0 \"Offline\"\nexpect-status 1 COM1\nexpect-status 0x2 \"\"\n", "t");
    // field, text of each statement
    const std::pair<int, const char*> expected[] = {{0, "Offline"}, {1, "COM1"}, {2, ""}};
    ASSERT_EQ(s.statements.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_TRUE(s.statements[i].is<op::ExpectStatus>());
        EXPECT_EQ(s.statements[i].as<op::ExpectStatus>().field, expected[i].first);
        EXPECT_EQ(s.statements[i].as<op::ExpectStatus>().text, expected[i].second);
    }
    // script -> the message
    const std::pair<const char*, const char*> faults[] = {
        {"expect-status 0\n", "expect-status: missing a text"},
        {"expect-status left \"x\"\n", "expected a number, not \"left\""},
        {"expect-status 0 \"x\" \"y\"\n", "unexpected argument \"y\" after expect-status"},
    };
    for (const auto& [script, message] : faults)
        expectParseError([&] { parseScript(script, "t"); }, 1, message, script);
}

TEST(ScriptParser, SimulatedModuleAndClock) {
    const Script s = parseScript(
        "sim-fault nak 0xDC\n"
        "sim-fault garbage\n"
        "sim-fault silence-after 3\n"
        "sim-slot 3 absent\n"
        "sim-switch 0 5\n"
        "clock step 1000\n"
        "clock real\n",
        "t");
    ASSERT_EQ(s.statements.size(), 7u);
    const auto& st = s.statements;
    // statement -> its fault and number
    const std::pair<Fault, int> faults[] = {
        {Fault::Nak, 0xDC}, {Fault::Garbage, 0}, {Fault::SilenceAfter, 3}};
    // The table follows the order of the first three statements. Only nak and silence-after carry
    // a number here; garbage takes none and its number stays 0.
    for (std::size_t i = 0; i < std::size(faults); ++i) {
        EXPECT_EQ(st[i].as<op::SimFault>().fault, faults[i].first) << i;
        EXPECT_EQ(st[i].as<op::SimFault>().number, faults[i].second) << i;
    }
    EXPECT_EQ(st[3].as<op::SimSlot>().slot, 3);
    EXPECT_FALSE(st[3].as<op::SimSlot>().present);
    EXPECT_EQ(st[4].as<op::SimSwitch>().slot, 0);
    EXPECT_EQ(st[4].as<op::SimSwitch>().position, 5);
    EXPECT_EQ(st[5].as<op::Clock>().stepMs, 1000);
    // Without a step the clock is the real one, shown by nullopt, so no number of milliseconds has
    // to serve as a mark for it.
    EXPECT_EQ(st[6].as<op::Clock>().stepMs, std::nullopt);
}

TEST(ScriptParser, MonitorTrafficPaintingAndSleep) {
    const Script s = parseScript(
        "sim-receive 11 422 hex 02 41FF\n"
        "sim-receive 0 232 counter 258\n"
        "sim-line hex 0D\n"
        "sim-line counter 3\n"
        "sim-line overrun\n"
        "expect-painted 706 1 \"00 01 \" blue\n"
        "expect-painted-count 706 0\n"
        "sleep 20\n",
        "t");
    ASSERT_EQ(s.statements.size(), 8u);
    const auto& st = s.statements;
    // The RS-422 side is channel 1, the RS-232C side channel 0.
    EXPECT_EQ(st[0].as<op::SimReceive>().slot, 11);
    EXPECT_EQ(st[0].as<op::SimReceive>().channel, 1);
    // Spaces between hex digits do not matter as long as each group is made of whole bytes: 02 and
    // 41FF give three bytes.
    EXPECT_EQ(st[0].as<op::SimReceive>().data, (std::vector<std::uint8_t>{0x02, 0x41, 0xFF}));
    const auto& counter = st[1].as<op::SimReceive>();
    EXPECT_EQ(counter.slot, 0);
    EXPECT_EQ(counter.channel, 0);
    // A counter of 258 bytes runs two past the wrap of a byte, so that byte i is i modulo 256:
    // index 255 holds FF, 256 holds 00 and 257 holds 01. A shorter one would not show the wrap.
    ASSERT_EQ(counter.data.size(), 258u);
    EXPECT_EQ(counter.data[255], 0xFF);
    EXPECT_EQ(counter.data[256], 0x00);
    EXPECT_EQ(counter.data[257], 0x01);
    EXPECT_FALSE(st[2].as<op::SimLine>().overrun);
    EXPECT_EQ(st[2].as<op::SimLine>().data, (std::vector<std::uint8_t>{0x0D}));
    EXPECT_EQ(st[3].as<op::SimLine>().data, (std::vector<std::uint8_t>{0x00, 0x01, 0x02}));
    EXPECT_TRUE(st[4].as<op::SimLine>().overrun);
    // An overrun is a flag of its own and brings no bytes, so empty data alone is not what marks
    // it.
    EXPECT_TRUE(st[4].as<op::SimLine>().data.empty());
    const auto& painted = st[5].as<op::ExpectPainted>();
    EXPECT_EQ(painted.id, 706);
    EXPECT_EQ(painted.index, 1);
    // The blank at the end lies inside the quotes and belongs to the text; trimming it would make
    // the comparison with painted text fail.
    EXPECT_EQ(painted.text, "00 01 ");
    EXPECT_EQ(painted.color, (ui::Color{0, 0, 255}));
    EXPECT_EQ(st[6].as<op::ExpectPaintedCount>().id, 706);
    EXPECT_EQ(st[6].as<op::ExpectPaintedCount>().count, 0);
    EXPECT_EQ(st[7].as<op::Sleep>().ms, 20);
}

TEST(ScriptParser, NestedBlocksCollectTheirLines) {
    const Script s = parseScript(
        "command 100\n"
        "on-dialog CommRead\n"
        "  click 611\n"
        "  on-dialog SgEditor\n"
        "    set 200 \"F1\"\n"
        "    click 1\n"
        "  end\n"
        "  on-pump 3\n"
        "    click 2\n"
        "  end\n"
        "end\n"
        "expect-no-message\n",
        "t");
    // Only the command, the outer block and the last check are at the top level. The statements
    // between on-dialog and its end go into that block's body, not into this list.
    ASSERT_EQ(s.statements.size(), 3u);
    const Statement& outer = s.statements[1];
    EXPECT_EQ(outer.as<op::OnDialog>().name, "CommRead");
    EXPECT_EQ(outer.line, 2);
    EXPECT_EQ(outer.endLine, 11);
    // The body holds the click, the inner dialog block and the pump block; what those two contain
    // is counted in their own bodies.
    ASSERT_EQ(outer.body.size(), 3u);
    EXPECT_EQ(outer.body[0].as<op::Click>().id, 611);
    const Statement& inner = outer.body[1];
    EXPECT_EQ(inner.as<op::OnDialog>().name, "SgEditor");
    EXPECT_EQ(inner.line, 4);
    EXPECT_EQ(inner.endLine, 7);
    ASSERT_EQ(inner.body.size(), 2u);
    EXPECT_EQ(inner.body[0].as<op::Set>().text, "F1");
    // Lines inside a body are counted from the start of the script, not of the block, so a failure
    // deep in a nest still points at the right line.
    EXPECT_EQ(inner.body[1].line, 6);
    const Statement& pump = outer.body[2];
    EXPECT_EQ(pump.as<op::OnPump>().pump, 3);
    EXPECT_EQ(pump.endLine, 10);
    EXPECT_TRUE(s.statements[2].is<op::ExpectNoMessage>());
    EXPECT_EQ(s.statements[2].line, 12);
}

TEST(ScriptParser, FileDialogBlockAndFlashChecks) {
    const Script s = parseScript(
        "on-file-dialog\n"
        "  select-file \"demo.lib\"\n"
        "  expect-text 1092 \"Demo library\"\n"
        "  file cancel\n"
        "end\n"
        "write-file demo.lib size 1000 hex 444F\n"
        "write-file a.bin hex 01\n"
        "expect-request \"z2002211??3C*\"\n"
        "expect-requests 15 \"z2*\"\n"
        "expect-no-request\n"
        "expect-sim-library 3 0x2A 0x1234 hex 444F\n"
        "expect-sim-library 0 0 0\n",
        "t");
    // Twelve lines give eight statements, because the file dialog block with its three inner
    // statements and its end counts as one.
    ASSERT_EQ(s.statements.size(), 8u);
    const auto& st = s.statements;
    EXPECT_TRUE(st[0].is<op::OnFileDialog>());
    EXPECT_EQ(st[0].endLine, 5);
    ASSERT_EQ(st[0].body.size(), 3u);
    EXPECT_EQ(st[0].body[0].as<op::SelectFile>().name, "demo.lib");
    EXPECT_EQ(st[0].body[1].as<op::ExpectText>().id, 1092);
    EXPECT_EQ(st[0].body[2].as<op::File>().path, std::nullopt);
    EXPECT_EQ(st[1].as<op::WriteFile>().path, "demo.lib");
    EXPECT_EQ(st[1].as<op::WriteFile>().size, 1000);
    // The size and the bytes are kept apart: with size 1000 and two bytes given, the data stays
    // two bytes long, and the parser does not fill it up.
    EXPECT_EQ(st[1].as<op::WriteFile>().data, (std::vector<std::uint8_t>{0x44, 0x4F}));
    EXPECT_EQ(st[2].as<op::WriteFile>().size, std::nullopt);
    // The question marks and the star reach the statement unchanged; the parser does not interpret
    // the pattern.
    EXPECT_EQ(st[3].as<op::ExpectRequest>().pattern, "z2002211??3C*");
    EXPECT_EQ(st[4].as<op::ExpectRequests>().count, 15);
    EXPECT_EQ(st[4].as<op::ExpectRequests>().pattern, "z2*");
    EXPECT_TRUE(st[5].is<op::ExpectNoRequest>());
    const auto& library = st[6].as<op::ExpectSimLibrary>();
    EXPECT_EQ(library.slot, 3);
    EXPECT_EQ(library.code, 0x2A);
    // The three numbers come in the order slot, code, length, and the bytes that follow are only
    // the head, so two of them are enough for a length of 0x1234.
    EXPECT_EQ(library.length, 0x1234);
    EXPECT_EQ(library.head, (std::vector<std::uint8_t>{0x44, 0x4F}));
    // The hex part may be left out altogether, which leaves the head empty instead of being a
    // fault.
    EXPECT_TRUE(st[7].as<op::ExpectSimLibrary>().head.empty());
}

TEST(ScriptParser, ReportsTheLineOfTheFirstFault) {
    // column 1: the script; column 2: the line reported; column 3: the message
    struct Case {
        const char* script;
        // Lines are counted from 1. A block left open is reported at the line that opened it, not
        // at the end of the script.
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"start\nend\n", 2, "end without on-dialog, on-pump or on-file-dialog"},
        {"on-dialog AboutBox\n  click 1\nend\nend\n", 4, "end without on-dialog, on-pump or on-file-dialog"},
        {"start\non-dialog AboutBox\n  on-dialog Port\n  end\n", 2, "on-dialog without end"},
        {"on-dialog AboutBox\n  on-pump 2\n", 2, "on-pump without end"},
        {"on-dialog AboutBox\n  end now\nend\n", 2, "unexpected argument after end"},
        {"start\nclik 1\n", 2, "unknown statement \"clik\""},
        {"\"start\"\n", 1, "a line starts with a statement, not a quoted string"},
        {"click\n", 1, "click: missing a number"},
        {"click 1 2\n", 1, "unexpected argument \"2\" after click"},
        {"answer ok\n", 1, "answer: expected OK|Cancel|Yes|No, not \"ok\""},
        {"key F1\n", 1,
         "key: expected Tab|Enter|Delete|Escape|Alt+X|Shift+Tab|Left|Right|Up|Down|Ctrl+N|Ctrl+O|Ctrl+S, not "
         "\"F1\""},
        {"expect-checked 172 2\n", 1, "expect-checked: expected 0|1, not \"2\""},
        {"expect-menu 107 disabled\n", 1, "expect-menu: expected grayed|enabled, not \"disabled\""},
        {"port COM5 sim\n", 1, "port: expected COM1|COM2|COM3|COM4, not \"COM5\""},
        {"expect-message \"a\" \"b\" warning\n", 1, "unexpected argument \"warning\" after expect-message"},
        {"write-file a.bin 0102\n", 1, "write-file: expected hex, not \"0102\""},
        {"expect-file a.bin hex 010\n", 1, "odd number of hex digits"},
        {"select 167 five\n", 1, "expected a number, not \"five\""},
        {"on-dialog X\n  start\nend\n", 2, "start inside an on-dialog block"},
        {"on-pump 0\nend\n", 1, "on-pump counts pumps from 1"},
        {"set 188 \"abc\n", 1, "unterminated quoted string"},
        {"sim-fault nak\n", 1, "sim-fault: missing a number"},
        {"sim-fault garbage 3\n", 1, "unexpected argument \"3\" after sim-fault"},
        {"sim-fault slow\n", 1,
         "sim-fault: expected none|no-answer|wrong-bcc|garbage|overlong|hang-up|nak|delay|silence-after, not "
         "\"slow\""},
        {"sim-slot 3 gone\n", 1, "sim-slot: expected absent|present, not \"gone\""},
        {"clock step\n", 1, "clock: missing a number"},
        {"clock fast\n", 1, "clock: expected real|step, not \"fast\""},
        {"select-file \"a.lib\"\n", 1, "select-file outside an on-file-dialog block"},
        {"on-dialog X\n  select-file \"a.lib\"\nend\n", 2, "select-file outside an on-file-dialog block"},
        {"on-file-dialog\n  on-file-dialog\n  end\nend\n", 2,
         "on-file-dialog inside an on-file-dialog block"},
        {"on-file-dialog now\nend\n", 1, "unexpected argument \"now\" after on-file-dialog"},
        {"on-file-dialog\n  file \"a.lib\"\n", 1, "on-file-dialog without end"},
        {"write-file a.bin size hex 01\n", 1, "expected a number, not \"hex\""},
        {"expect-requests \"z*\"\n", 1, "expected a number, not \"z*\""},
        {"expect-sim-library 0 0x2A\n", 1, "expect-sim-library: missing a number"},
        {"sim-receive 0 485 hex 00\n", 1, "sim-receive: expected 232|422, not \"485\""},
        {"sim-receive 0 232 0102\n", 1, "sim-receive: expected hex|counter, not \"0102\""},
        {"sim-line counter 0\n", 1, "sim-line: a counter gives 1..10000000 bytes"},
        {"sim-line overrun now\n", 1, "unexpected argument \"now\" after sim-line"},
        {"expect-painted 706 0 \"00 \" red\n", 1, "expect-painted: expected black|blue, not \"red\""},
        {"sleep\n", 1, "sleep: missing a number"},
    };
    for (const Case& c : cases)
        expectParseError([&] { parseScript(c.script, "t"); }, c.line, c.message, c.script);
}

}  // namespace
}  // namespace scenario
