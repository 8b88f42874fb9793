// Bytes for standard output go as they are, on a stream opened for text as well: on Windows,
// where such a stream writes "\n" as "\r\n", only for the time of the write.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/ui/console.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace ui::console {
namespace {

TEST(ConsoleBytes, BytesGoAsTheyAreAndTextAsTheSystemWritesIt) {
    testing_support::TempDir dir;
    std::FILE* text = std::fopen("out", "w");
    ASSERT_NE(text, nullptr);
    std::fputs("a\n", text);
    // LF, CR LF, Ctrl+Z, a zero byte, CR
    const std::string bytes("\n\r\n\x1a\0\r", 6);
    EXPECT_TRUE(writeBytes(text, bytes));
    std::fputs("b\n", text);
    std::fclose(text);
#ifdef _WIN32
    const std::string lineEnd = "\r\n";
#else
    const std::string lineEnd = "\n";
#endif
    EXPECT_EQ(testing_support::fileText("out"), "a" + lineEnd + bytes + "b" + lineEnd);
}

}  // namespace
}  // namespace ui::console
