#include "scenario/script_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenario {
namespace {

// Runs f, which must throw a ParseError with this line and message.
template <class F>
void expectParseError(F f, int line, const std::string& message, const std::string& what) {
    try {
        f();
        ADD_FAILURE() << "no error for " << what;
    } catch (const ParseError& e) {
        EXPECT_EQ(e.line, line) << what;
        EXPECT_EQ(e.what(), message) << what;
    }
}

std::vector<Token> words(std::initializer_list<const char*> texts) {
    std::vector<Token> out;
    for (const char* t : texts) out.push_back(Token{t, false});
    return out;
}

TEST(ScriptTokenizer, SplitsWordsAndQuotedStrings) {
    const std::vector<Token> expected{{"set", false}, {"200", false}, {"F1 frame", true}, {"", true}};
    EXPECT_EQ(tokenizeLine("  set\t200 \"F1 frame\"   \"\"  ", 1), expected);
}

TEST(ScriptTokenizer, DecodesEscapes) {
    // column 1: the line; column 2: the one token it holds
    const std::pair<const char*, const char*> cases[] = {
        {R"("say \"hi\"")", "say \"hi\""},
        {R"("C:\\frames\\a.frm")", "C:\\frames\\a.frm"},
        {R"("a.frm\nThis file does not exist.")", "a.frm\nThis file does not exist."},
        {R"("E&xit\tAlt-X")", "E&xit\tAlt-X"},
        {R"("#not a comment")", "#not a comment"},
    };
    for (const auto& [line, text] : cases) {
        const auto tokens = tokenizeLine(line, 1);
        ASSERT_EQ(tokens.size(), 1u) << line;
        EXPECT_EQ(tokens[0].text, text) << line;
        EXPECT_TRUE(tokens[0].quoted) << line;
    }
}

TEST(ScriptTokenizer, RefusesBrokenQuotes) {
    // column 1: the line; column 2: the message
    const std::pair<const char*, const char*> cases[] = {
        {R"(set 188 "abc)", "unterminated quoted string"},
        {R"(set 188 "abc\")", "unterminated quoted string"},
        {R"(set 188 "a\qb")", "unknown escape \\q in a quoted string"},
        {R"(set 188 ab"c")", "quote inside the word \"ab\""},
        {R"(set 188 "abc"d)", "text directly after a closing quote"},
    };
    for (const auto& [line, message] : cases)
        expectParseError([&] { tokenizeLine(line, 7); }, 7, message, line);
}

TEST(ScriptNumbers, DecimalAndHex) {
    EXPECT_EQ(parseNumber(Token{"0", false}, 1), 0);
    EXPECT_EQ(parseNumber(Token{"1103", false}, 1), 1103);
    EXPECT_EQ(parseNumber(Token{"0x5E", false}, 1), 94);
    EXPECT_EQ(parseNumber(Token{"0Xff", false}, 1), 255);
    EXPECT_EQ(parseNumber(Token{"24100", false}, 1), 24100);
}

TEST(ScriptNumbers, RefusesWhatIsNotANumber) {
    // column 1: the token; column 2: the message
    const std::pair<Token, const char*> cases[] = {
        {{"12a", false}, "expected a number, not \"12a\""},
        {{"-1", false}, "expected a number, not \"-1\""},
        {{"0x", false}, "expected a number, not \"0x\""},
        {{"0xG1", false}, "expected a number, not \"0xG1\""},
        {{"12", true}, "expected a number, not \"12\""},
        {{"", false}, "expected a number, not \"\""},
        {{"4294967296", false}, "number too large: 4294967296"},
    };
    for (const auto& [token, message] : cases)
        expectParseError([&] { parseNumber(token, 3); }, 3, message, token.text);
}

TEST(ScriptHex, BytesOverOneOrMoreWords) {
    EXPECT_EQ(parseHexBytes(words({"02000000"}), 1), (std::vector<std::uint8_t>{0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(parseHexBytes(words({"F8", "20", "fd"}), 1), (std::vector<std::uint8_t>{0xF8, 0x20, 0xFD}));
    // A pair may be split between words.
    EXPECT_EQ(parseHexBytes(words({"0", "2a", "B"}), 1), (std::vector<std::uint8_t>{0x02, 0xAB}));
}

TEST(ScriptHex, RefusesBrokenData) {
    // column 1: the words; column 2: the message
    const std::pair<std::vector<Token>, const char*> cases[] = {
        {words({"020"}), "odd number of hex digits"},
        {words({"02", "0"}), "odd number of hex digits"},
        {words({"0G"}), "not a hex digit pair: \"0G\""},
        {words({"0x02"}), "not a hex digit pair: \"0x\""},
        {{}, "hex without data"},
        {{Token{"02", true}}, "hex data must not be quoted"},
    };
    for (const auto& [input, message] : cases)
        expectParseError([&] { parseHexBytes(input, 9); }, 9, message, message);
}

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
    ASSERT_EQ(s.statements.size(), 16u);
    const auto& st = s.statements;

    EXPECT_EQ(st[0].op, Op::Port);
    EXPECT_EQ(st[0].line, 4);
    EXPECT_EQ(st[0].numbers, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(st[0].strings, (std::vector<std::string>{"sim"}));
    EXPECT_EQ(st[1].op, Op::Start);
    EXPECT_EQ(st[1].source, "start");
    EXPECT_EQ(st[2].op, Op::Set);
    EXPECT_EQ(st[2].numbers, (std::vector<std::int64_t>{188}));
    EXPECT_EQ(st[2].strings, (std::vector<std::string>{"ATZ \"1\""}));
    EXPECT_EQ(st[2].source, "set 188 \"ATZ \\\"1\\\"\"");
    EXPECT_EQ(st[3].numbers, (std::vector<std::int64_t>{184, 31}));
    EXPECT_EQ(st[4].numbers, (std::vector<std::int64_t>{static_cast<int>(KeyName::AltX)}));
    EXPECT_EQ(st[5].numbers, (std::vector<std::int64_t>{1}));  // OK, Cancel, Yes, No
    // A quoted "cancel" is a file of that name; the bare word cancels the dialog.
    EXPECT_EQ(st[6].numbers, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(st[6].strings, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(st[7].numbers, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(st[8].numbers, (std::vector<std::int64_t>{167, -1}));
    EXPECT_EQ(st[9].strings,
              (std::vector<std::string>{"Svae current file before closing?", "Computer Link"}));
    EXPECT_EQ(st[9].numbers, (std::vector<std::int64_t>{static_cast<int>(IconName::Question),
                                                        static_cast<int>(ButtonsName::YesNoCancel)}));
    EXPECT_EQ(st[10].numbers, (std::vector<std::int64_t>{static_cast<int>(IconName::Any),
                                                         static_cast<int>(ButtonsName::Any)}));
    EXPECT_EQ(st[11].numbers, (std::vector<std::int64_t>{108, 0}));
    EXPECT_EQ(st[12].strings, (std::vector<std::string>{"&Online"}));
    EXPECT_EQ(st[12].numbers, (std::vector<std::int64_t>{7, 1}));
    EXPECT_EQ(st[13].strings, (std::vector<std::string>{"Null Modem", "Dial-Up Modem"}));
    EXPECT_EQ(st[14].strings, (std::vector<std::string>{"frame.dwn"}));
    EXPECT_EQ(st[14].numbers, (std::vector<std::int64_t>{16}));
    EXPECT_EQ(st[14].bytes, (std::vector<std::uint8_t>{0x02, 0x00}));
    EXPECT_EQ(st[14].line, 18);
    EXPECT_EQ(st[15].op, Op::Close);
    EXPECT_TRUE(st[15].numbers.empty());
}

TEST(ScriptParser, ExpectStatusTakesAFieldAndItsText) {
    const Script s =
        parseScript("expect-status 0 \"Offline\"\nexpect-status 1 COM1\nexpect-status 0x2 \"\"\n", "t");
    // field, text of each statement
    const std::pair<std::int64_t, const char*> expected[] = {{0, "Offline"}, {1, "COM1"}, {2, ""}};
    ASSERT_EQ(s.statements.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(s.statements[i].op, Op::ExpectStatus);
        EXPECT_EQ(s.statements[i].numbers, (std::vector<std::int64_t>{expected[i].first}));
        EXPECT_EQ(s.statements[i].strings, (std::vector<std::string>{expected[i].second}));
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
    EXPECT_EQ(st[0].op, Op::SimFault);
    EXPECT_EQ(st[0].numbers, (std::vector<std::int64_t>{static_cast<int>(FaultName::Nak), 0xDC}));
    EXPECT_EQ(st[1].numbers, (std::vector<std::int64_t>{static_cast<int>(FaultName::Garbage), 0}));
    EXPECT_EQ(st[2].numbers, (std::vector<std::int64_t>{static_cast<int>(FaultName::SilenceAfter), 3}));
    EXPECT_EQ(st[3].op, Op::SimSlot);
    EXPECT_EQ(st[3].numbers, (std::vector<std::int64_t>{3, 0}));
    EXPECT_EQ(st[4].op, Op::SimSwitch);
    EXPECT_EQ(st[4].numbers, (std::vector<std::int64_t>{0, 5}));
    EXPECT_EQ(st[5].op, Op::Clock);
    EXPECT_EQ(st[5].numbers, (std::vector<std::int64_t>{static_cast<int>(ClockName::Step), 1000}));
    EXPECT_EQ(st[6].numbers, (std::vector<std::int64_t>{static_cast<int>(ClockName::Real), 0}));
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
    EXPECT_EQ(st[0].op, Op::SimReceive);
    EXPECT_EQ(st[0].numbers, (std::vector<std::int64_t>{11, 422}));
    EXPECT_EQ(st[0].bytes, (std::vector<std::uint8_t>{0x02, 0x41, 0xFF}));
    EXPECT_EQ(st[1].numbers, (std::vector<std::int64_t>{0, 232}));
    ASSERT_EQ(st[1].bytes.size(), 258u);
    EXPECT_EQ(st[1].bytes[255], 0xFF);
    EXPECT_EQ(st[1].bytes[256], 0x00);
    EXPECT_EQ(st[1].bytes[257], 0x01);
    EXPECT_EQ(st[2].op, Op::SimLine);
    EXPECT_EQ(st[2].numbers, (std::vector<std::int64_t>{static_cast<int>(LineName::Bytes)}));
    EXPECT_EQ(st[2].bytes, (std::vector<std::uint8_t>{0x0D}));
    EXPECT_EQ(st[3].bytes, (std::vector<std::uint8_t>{0x00, 0x01, 0x02}));
    EXPECT_EQ(st[4].numbers, (std::vector<std::int64_t>{static_cast<int>(LineName::Overrun)}));
    EXPECT_TRUE(st[4].bytes.empty());
    EXPECT_EQ(st[5].op, Op::ExpectPainted);
    EXPECT_EQ(st[5].numbers, (std::vector<std::int64_t>{706, 1, static_cast<int>(ColorName::Blue)}));
    EXPECT_EQ(st[5].strings, (std::vector<std::string>{"00 01 "}));
    EXPECT_EQ(st[6].op, Op::ExpectPaintedCount);
    EXPECT_EQ(st[6].numbers, (std::vector<std::int64_t>{706, 0}));
    EXPECT_EQ(st[7].op, Op::Sleep);
    EXPECT_EQ(st[7].numbers, (std::vector<std::int64_t>{20}));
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
    ASSERT_EQ(s.statements.size(), 3u);
    const Statement& outer = s.statements[1];
    EXPECT_EQ(outer.op, Op::OnDialog);
    EXPECT_EQ(outer.strings, (std::vector<std::string>{"CommRead"}));
    EXPECT_EQ(outer.line, 2);
    EXPECT_EQ(outer.endLine, 11);
    ASSERT_EQ(outer.body.size(), 3u);
    EXPECT_EQ(outer.body[0].op, Op::Click);
    const Statement& inner = outer.body[1];
    EXPECT_EQ(inner.op, Op::OnDialog);
    EXPECT_EQ(inner.line, 4);
    EXPECT_EQ(inner.endLine, 7);
    ASSERT_EQ(inner.body.size(), 2u);
    EXPECT_EQ(inner.body[0].strings, (std::vector<std::string>{"F1"}));
    EXPECT_EQ(inner.body[1].line, 6);
    const Statement& pump = outer.body[2];
    EXPECT_EQ(pump.op, Op::OnPump);
    EXPECT_EQ(pump.numbers, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(pump.endLine, 10);
    EXPECT_EQ(s.statements[2].op, Op::ExpectNoMessage);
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
    ASSERT_EQ(s.statements.size(), 8u);
    const auto& st = s.statements;
    EXPECT_EQ(st[0].op, Op::OnFileDialog);
    EXPECT_EQ(st[0].endLine, 5);
    ASSERT_EQ(st[0].body.size(), 3u);
    EXPECT_EQ(st[0].body[0].op, Op::SelectFile);
    EXPECT_EQ(st[0].body[0].strings, (std::vector<std::string>{"demo.lib"}));
    EXPECT_EQ(st[0].body[1].numbers, (std::vector<std::int64_t>{1092}));
    EXPECT_EQ(st[0].body[2].op, Op::File);
    EXPECT_EQ(st[0].body[2].numbers, (std::vector<std::int64_t>{0}));
    // write-file: the size, or -1 without one
    EXPECT_EQ(st[1].numbers, (std::vector<std::int64_t>{1000}));
    EXPECT_EQ(st[1].bytes, (std::vector<std::uint8_t>{0x44, 0x4F}));
    EXPECT_EQ(st[2].numbers, (std::vector<std::int64_t>{-1}));
    EXPECT_EQ(st[3].op, Op::ExpectRequest);
    EXPECT_EQ(st[3].strings, (std::vector<std::string>{"z2002211??3C*"}));
    EXPECT_EQ(st[4].op, Op::ExpectRequests);
    EXPECT_EQ(st[4].numbers, (std::vector<std::int64_t>{15}));
    EXPECT_EQ(st[5].op, Op::ExpectNoRequest);
    EXPECT_EQ(st[6].op, Op::ExpectSimLibrary);
    EXPECT_EQ(st[6].numbers, (std::vector<std::int64_t>{3, 0x2A, 0x1234}));
    EXPECT_EQ(st[6].bytes, (std::vector<std::uint8_t>{0x44, 0x4F}));
    EXPECT_TRUE(st[7].bytes.empty());
}

TEST(ScriptParser, ReportsTheLineOfTheFirstFault) {
    // column 1: the script; column 2: the line reported; column 3: the message
    struct Case {
        const char* script;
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
