// The settings file's text in QSettings' INI form: the files that the Qt build wrote (ports_ini/,
// its README says how) read as QSettings read them and are written again byte for byte by the
// same assignments; then what a file edited by hand may hold, each case as QSettings (Qt 6.4)
// reads it. Not covered here: where the file lies and how it is replaced (port_settings_test).
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/files.h"

namespace vorn::ini {
namespace {

std::string fixture(const std::string& name) {
    return testing_support::fileText(std::string(VORN_SOURCE_DIR) + "/tests/unit/settings/ports_ini/" + name);
}

std::string com(int n) { return "ports/COM" + std::to_string(n); }

TEST(IniText, TheFilesOfTheQtBuildReadAsQSettingsReadThem) {
    // fixture | COM1, COM2, COM3, COM4 as read (nullptr: none)
    const struct {
        const char* file;
        const char* values[4];
    } cases[] = {
        {"two_ports.ini", {"/dev/ttyUSB7", nullptr, "sim", nullptr}},
        {"quoted.ini", {" lead and trail ", "a;b,c=d", "q\"uo\\te", "@odd"}},
        {"escaped.ini",
         {"tab\there\x01"
          "1f",
          "\xC3\xA9lan/\xC3\xBC\xE2\x82\xAC", "\\\\.\\COM10", "C:\\Users\\me\\pty 1"}},
        {"emptied.ini", {nullptr, nullptr, nullptr, nullptr}},
        {"hand_edited.ini", {"second", "/dev/ttyUSB0", nullptr, "spaced out"}},
        {"hand_edited_rewritten.ini", {"second", "/dev/ttyACM0", nullptr, "spaced out"}},
    };
    for (const auto& c : cases) {
        const std::string text = fixture(c.file);
        ASSERT_FALSE(text.empty() && std::string(c.file) != "emptied.ini") << c.file << " is missing";
        for (int n = 1; n <= 4; ++n) {
            const char* expected = c.values[n - 1];
            EXPECT_EQ(readValue(text, com(n)), expected ? std::optional<std::string>(expected) : std::nullopt)
                << c.file << " COM" << n;
        }
    }
}

TEST(IniText, TheSameAssignmentsWriteTheSameBytes) {
    using Call = std::pair<int, const char*>;  // COMn, the value (nullptr: removed)
    // the file before ("": none) | the calls, in order | the fixture they wrote
    const struct {
        const char* before;
        std::vector<Call> calls;
        const char* after;
    } cases[] = {
        {"", {{3, "sim"}, {1, "/dev/ttyUSB7"}}, "two_ports.ini"},
        {"", {{1, " lead and trail "}, {2, "a;b,c=d"}, {3, "q\"uo\\te"}, {4, "@odd"}}, "quoted.ini"},
        {"",
         {{1,
           "tab\there\x01"
           "1f"},
          {2, "\xC3\xA9lan/\xC3\xBC\xE2\x82\xAC"},
          {3, "\\\\.\\COM10"},
          {4, "C:\\Users\\me\\pty 1"}},
         "escaped.ini"},
        {"", {{2, "/dev/ttyS9"}, {2, nullptr}}, "emptied.ini"},
        // Comments go, the other keys stay with their values written anew, sections by name.
        {"hand_edited.ini", {{2, "/dev/ttyACM0"}}, "hand_edited_rewritten.ini"},
    };
    for (const auto& c : cases) {
        std::string text = *c.before ? fixture(c.before) : "";
        for (const auto& [n, value] : c.calls)
            text = writeValue(text, com(n), value ? std::optional<std::string>(value) : std::nullopt, "\n");
        EXPECT_EQ(text, fixture(c.after)) << c.after;
        // Windows' QSettings ends its lines with CR LF.
        std::string crlf = fixture(c.after);
        for (std::size_t at = 0; (at = crlf.find('\n', at)) != std::string::npos; at += 2)
            crlf.insert(at, "\r");
        std::string windows = *c.before ? fixture(c.before) : "";
        for (const auto& [n, value] : c.calls)
            windows =
                writeValue(windows, com(n), value ? std::optional<std::string>(value) : std::nullopt, "\r\n");
        EXPECT_EQ(windows, crlf) << c.after << " with CR LF";
    }
}

TEST(IniText, WhatAFileEditedByHandMayHold) {
    // file | COM1 as QSettings reads it (nullptr: none)
    const struct {
        const char* file;
        const char* com1;
    } cases[] = {
        {"", nullptr},
        {"[ports]\nCOM1\n", nullptr},                 // no "key=value" line
        {"[ports]\nCOM1=a,b\n", nullptr},             // an unquoted comma makes a list
        {"[ports]\nCOM1=\"a,b\"\n", "a,b"},           //
        {"[Ports]\nCOM1=x\n", nullptr},               // names are case-sensitive
        {"ports\\COM1=x\n", nullptr},                 // a key is looked up in its section only
        {"[ports]\nCOM1=x ; the adapter\n", "x"},     // a comment after the value
        {"[ports]\nCOM1=x\n[ports]\nCOM1=y\n", "y"},  // the later line counts
        {"[por%74s]\nCOM1=escaped\n", "escaped"},     // %XX in a section name
        {"\xEF\xBB\xBF[ports]\nCOM1=bom\n", "bom"},   // a UTF-8 byte order mark
        {"[ports]\r\nCOM1=crlf\r\n", "crlf"},         //
        {"[ports]\nCOM1=\"multi\nline\"\n", "multi\nline"},
        {"[ports]\nCOM1=cont\\\nnext\n", "contnext"},  // an escaped line break joins the lines
        {"[ports]\nCOM1=a\"b\"c d\n", "abc d"},
        {"[ports]\nCOM1=\\x41\\101\\u0042 tail  \\t  \n", "AA0042 tail  \t"},  // \u is no escape
        {"[ports]\nCOM1=\"  \" \n", "  "},
        {"[ports]\nCOM1=@String(abc)\n", "abc"},
        {"[ports]\nCOM1=@Invalid()\n", nullptr},
        {"[ports]\nCOM1=@Rect(1 2 3 4)\n", nullptr},  // a value of another type
    };
    for (const auto& c : cases)
        EXPECT_EQ(readValue(c.file, "ports/COM1"), c.com1 ? std::optional<std::string>(c.com1) : std::nullopt)
            << c.file;
}

TEST(IniText, SevenControlCharactersAreWrittenAsABackslashAndALetter) {
    // value | the file written with it as COM1, which reads back as the value
    const struct {
        const char* value;
        const char* file;
    } cases[] = {
        {"x\ay", "[ports]\nCOM1=x\\ay\n"}, {"x\by", "[ports]\nCOM1=x\\by\n"},
        {"x\fy", "[ports]\nCOM1=x\\fy\n"}, {"x\ny", "[ports]\nCOM1=x\\ny\n"},
        {"x\ry", "[ports]\nCOM1=x\\ry\n"}, {"x\ty", "[ports]\nCOM1=x\\ty\n"},
        {"x\vy", "[ports]\nCOM1=x\\vy\n"},
    };
    for (const auto& c : cases) {
        const std::string file = writeValue("", com(1), std::string(c.value), "\n");
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(readValue(file, com(1)), std::optional<std::string>(c.value)) << c.file;
    }
}

TEST(IniText, AKeyIsHeldInWhateverFormItIsWritten) {
    EXPECT_TRUE(holds("[ports]\nCOM1=a,b\n", "ports/COM1"));
    EXPECT_TRUE(holds("ports\\COM1=x\n", "ports/COM1")) << "writeValue replaces it too";
    EXPECT_FALSE(holds("[ports]\nCOM2=x\n", "ports/COM1"));
    EXPECT_EQ(writeValue("ports\\COM1=old\n[ports]\nCOM1=older\n", "ports/COM1", "new", "\n"),
              "[ports]\nCOM1=new\n");
}

}  // namespace
}  // namespace vorn::ini
