// What vornlink writes to a terminal from outside (a module's text, a file name): every byte
// outside 0x20..0x7E as \xhh, so that no control byte reaches the terminal; into a file or a
// pipe the bytes as they are.
#include "cli/output.h"

#include <gtest/gtest.h>

namespace vorn::cli {
namespace {

TEST(VisibleBytes, ControlBytesAndDelShownAsHexOnATerminal) {
    // bytes | on a terminal | with its line breaks kept
    const struct {
        std::string bytes;
        const char* shown;
        const char* withLineBreaks;
    } cases[] = {
        {"plain text", "plain text", "plain text"},
        {"A\x7F"
         "B",
         "A\\x7fB", "A\\x7fB"},  // DEL
        {"\x1B]0;X\x07\x1B[2J", "\\x1b]0;X\\x07\\x1b[2J", "\\x1b]0;X\\x07\\x1b[2J"},
        {"one\ntwo\r\n", "one\\x0atwo\\x0d\\x0a", "one\ntwo\\x0d\n"},
        {std::string("\0\x80\xFF", 3), "\\x00\\x80\\xff", "\\x00\\x80\\xff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(visibleBytes(c.bytes, true), c.shown);
        EXPECT_EQ(visibleBytes(c.bytes, true, true), c.withLineBreaks);
        EXPECT_EQ(visibleBytes(c.bytes, false), c.bytes) << "not a terminal: as they are";
    }
}

}  // namespace
}  // namespace vorn::cli
