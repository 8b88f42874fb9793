// The operating system's services: whether a process runs, files made anew, bytes written as
// they are, a pipe whose reader is gone, and the wake-up a stop raises.
#include "platform/system/system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Opened in binary so that Windows does not fold line ends and hide a translated byte. A file that
// cannot be opened reads as an empty string.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// POSIX kill takes 0 and -1 as groups of processes, so a check that merely passed them on could
// report them as running.
TEST(Process, ThisOneRunsAndNoIdBelowOneDoes) {
    EXPECT_TRUE(sys::processRunning(sys::currentProcessId()));
    EXPECT_FALSE(sys::processRunning(0));
    EXPECT_FALSE(sys::processRunning(-1));
}

#ifndef _WIN32
TEST(Process, AnEndedChildNoLongerRuns) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips the exit handlers and stream buffers the child has copied from the test program,
    // which would otherwise run or be written twice.
    if (child == 0) ::_exit(0);
    int status = 0;
    // The child must be reaped first: until then it remains as a zombie whose id still exists.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(sys::processRunning(child));
}
#endif

TEST(CreateExclusive, MakesANewFileAndRefusesATakenName) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "new.bin";
    std::FILE* f = sys::createExclusive(file.string(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite("a\nb", 1, 3, f), 3u);
    // Closing writes out the buffered bytes, so the file can be read back by its name.
    std::fclose(f);
    EXPECT_EQ(contents(file), "a\nb");  // "wb": no line ends translated

    // The name is refused whatever permissions are asked for, and the unchanged contents show that
    // the file was not truncated on the way.
    EXPECT_EQ(sys::createExclusive(file.string(), fs::perms::all), nullptr);
    EXPECT_EQ(contents(file), "a\nb");
}

#ifndef _WIN32
// The link points to a file that does not exist; an ordinary creating open would follow it and
// make the target, which is why the target's absence is checked as well as the null result.
TEST(CreateExclusive, NeitherFollowsALinkNorGivesMorePermissionThanAsked) {
    testing_support::TempDir dir;
    const fs::path target = dir.path() / "elsewhere";
    fs::create_symlink(target, dir.path() / "link");
    EXPECT_EQ(sys::createExclusive((dir.path() / "link").string(), fs::perms::all), nullptr);
    EXPECT_FALSE(fs::exists(target));

    std::FILE* f = sys::createExclusive((dir.path() / "private").string(),
                                        fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // Compared for equality, so a single extra bit for the group or others fails the test.
    EXPECT_EQ(fs::status(dir.path() / "private").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Streams, APipeWithoutItsReaderIsSaidGoneAndAFileNever) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::FILE* writer = ::fdopen(ends[1], "wb");
    ASSERT_NE(writer, nullptr);
    EXPECT_FALSE(sys::pipeReaderGone(writer));
    ::close(ends[0]);
    // The loss is noticed without writing anything; a write to a pipe with no reader would raise
    // SIGPIPE.
    EXPECT_TRUE(sys::pipeReaderGone(writer));
    // Closes ends[1] too, since fdopen handed the descriptor to the stream.
    std::fclose(writer);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(sys::pipeReaderGone(file));
    EXPECT_FALSE(sys::isTerminal(file));
    std::fclose(file);
}
#endif

TEST(Streams, BinaryBytesGoOutAsTheyAre) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "out.bin";
    std::FILE* f = std::fopen(file.string().c_str(), "w");  // a text stream, as stdout is
    ASSERT_NE(f, nullptr);
    // The length is given because the first byte is zero and would end a C string at once. The
    // "\n" is the byte a Windows text stream would expand.
    EXPECT_TRUE(sys::writeBinary(f, std::string_view("\x00\n\r\xFF", 4)));
    std::fclose(f);
    EXPECT_EQ(contents(file), std::string("\x00\n\r\xFF", 4));
}

// A raised wake-up ends the wait at once (the limit is far beyond any test's run); cleared, a
// descriptor of it has nothing to read.
TEST(Wake, ARaisedWakeEndsTheWaitUntilCleared) {
    // Preparing comes first. The wake-up is raised before the wait begins, so it has to be
    // remembered until someone waits.
    sys::prepareWake();
    sys::raiseWake();
    EXPECT_TRUE(sys::waitWake(100000));
    sys::clearWake();
#ifndef _WIN32
    char byte = 0;
    ASSERT_GE(sys::wakeDescriptor(), 0);
    // A negative result means the descriptor is empty and does not block; a byte left behind by
    // clearWake would make this 1.
    EXPECT_LT(::read(sys::wakeDescriptor(), &byte, 1), 0);
#endif
}

}  // namespace
