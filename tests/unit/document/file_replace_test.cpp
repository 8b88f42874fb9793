// The three kinds of name a save is given: a document the user chose (replaced by a new file,
// never a device or a FIFO), an output the user named (a device, a FIFO or a descriptor written
// into, never replaced), a work file in the working folder (never written through a link); the
// temporary names of a save and what a failed write or close leaves. Not covered here: the
// messages of the saves (tests/dialogs/app/document_files_test.cpp, download_image_test.cpp).
#include "document/file_replace.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "platform/system/system.h"
#include "support/files.h"
#include "support/frames.h"
#include "support/platform.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vorn {
namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;
using testing_support::listing;
using testing_support::readBytes;
using testing_support::writeBytes;

using Save = std::function<bool(const std::string&, const Bytes&)>;

bool document(const std::string& path, const Bytes& b) {
    return replaceFileContents(path, b.data(), b.size());
}
bool output(const std::string& path, const Bytes& b) {
    return replaceFileContents(path, b.data(), b.size(), SaveKind::output);
}
bool workFile(const std::string& path, const Bytes& b) {
    return replaceFileContents(path, b.data(), b.size(), SaveKind::workFile);
}

class FileReplace : public ::testing::Test {
protected:
    void TearDown() override { setFileFaultHook({}); }
    testing_support::TempDir dir;
    const Bytes bytes{'n', 'e', 'w'};
};

TEST_F(FileReplace, ADeviceIsWrittenIntoWhenItIsTheOutputAndNeverReplaced) {
    SKIP_ON_WINDOWS("its devices have no names in a folder");
    // A device of the test's own, the one /dev/null is (its bytes go nowhere).
    if (!testing_support::makeNullDevice("null")) GTEST_SKIP() << "mknod needs an administrator";
    // save | result
    const struct {
        const char* what;
        Save save;
        bool result;
    } cases[] = {{"output", output, true}, {"document", document, false}, {"work file", workFile, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.save("null", bytes), c.result) << c.what;
        EXPECT_TRUE(fs::is_character_file("null")) << c.what;
        EXPECT_EQ(listing(), "null;") << c.what;
    }
}

TEST_F(FileReplace, AFifoIsWrittenIntoWhenItIsTheOutput) {
    SKIP_ON_WINDOWS(testing_support::noFifos);
#ifndef _WIN32
    ASSERT_TRUE(testing_support::makeFifo("pipe"));
    std::string read;
    std::thread reader([&] {
        const int fd = ::open("pipe", O_RDONLY);
        char chunk[16];
        ssize_t n;
        while ((n = ::read(fd, chunk, sizeof chunk)) > 0) read.append(chunk, static_cast<std::size_t>(n));
        ::close(fd);
    });
    EXPECT_TRUE(output("pipe", bytes));
    reader.join();
    EXPECT_EQ(read, "new");
    EXPECT_TRUE(fs::is_fifo("pipe"));
    // A document or a work file never opens one (that would wait for a reader for ever).
    EXPECT_FALSE(document("pipe", bytes));
    EXPECT_FALSE(workFile("pipe", bytes));
    EXPECT_EQ(listing(), "pipe;");
#endif
}

TEST_F(FileReplace, ADescriptorNameGetsTheBytesInThePlaceItStandsFor) {
    SKIP_ON_WINDOWS("it names no descriptors in /dev/fd");
#ifndef _WIN32
    // What a shell's ">>" gives the program: a file open for appending, named /dev/fd/N.
    writeBytes("log", {'o', 'l', 'd', ' '});
    const int fd = ::open("log", O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    const std::string name = "/dev/fd/" + std::to_string(fd);
    fs::create_symlink(name, "stdout");  // as /dev/stdout leads into /proc/self/fd
    EXPECT_TRUE(output(name, bytes));
    EXPECT_TRUE(output("stdout", bytes));
    EXPECT_EQ(readBytes("log"), (Bytes{'o', 'l', 'd', ' ', 'n', 'e', 'w', 'n', 'e', 'w'}));
    // A document saved there would replace the file the shell holds open: refused.
    EXPECT_FALSE(document(name, bytes));
    ::close(fd);
    EXPECT_TRUE(fs::is_symlink("stdout"));
    EXPECT_EQ(listing(), "log;stdout;");
#endif
}

TEST_F(FileReplace, AFolderIsRefusedByEverySave) {
    fs::create_directory("folder");
    for (const Save& save : {Save(document), Save(output), Save(workFile)})
        EXPECT_FALSE(save("folder", bytes));
    EXPECT_TRUE(fs::is_directory("folder"));
    EXPECT_TRUE(fs::is_empty("folder"));
}

TEST_F(FileReplace, AWorkFileIsNeverWrittenThroughALink) {
    SKIP_ON_WINDOWS(testing_support::noSymlinks);
    writeBytes("other.txt", {'k', 'e', 'e', 'p'});
    // the work file's link points to | what is there after the save
    const struct {
        const char* target;
        const char* listing;
    } cases[] = {{"other.txt", "frame.dwn;other.txt;"}, {"missing.txt", "frame.dwn;other.txt;"}};
    for (const auto& c : cases) {
        fs::remove("frame.dwn");
        fs::create_symlink(c.target, "frame.dwn");
        EXPECT_TRUE(workFile("frame.dwn", bytes)) << c.target;
        EXPECT_FALSE(fs::is_symlink("frame.dwn")) << c.target;
        EXPECT_EQ(readBytes("frame.dwn"), bytes) << c.target;
        EXPECT_EQ(readBytes("other.txt"), (Bytes{'k', 'e', 'e', 'p'})) << c.target;
        EXPECT_EQ(listing(), c.listing) << c.target;
    }
    // A document the user chose keeps its link: the file it points to is written.
    fs::remove("frame.dwn");
    fs::create_symlink("other.txt", "doc.frm");
    EXPECT_TRUE(document("doc.frm", bytes));
    EXPECT_TRUE(fs::is_symlink("doc.frm"));
    EXPECT_EQ(readBytes("other.txt"), bytes);
}

// A process that runs while the test does: process 1 (init) on a POSIX system; on Windows a
// child of the test's own, held suspended until the end.
class RunningProcess {
public:
#ifdef _WIN32
    RunningProcess() {
        wchar_t self[MAX_PATH];
        STARTUPINFOW start{};
        start.cb = sizeof start;
        if (::GetModuleFileNameW(nullptr, self, MAX_PATH) == 0 ||
            !::CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                              &start, &child_))
            child_ = {};
    }
    ~RunningProcess() {
        if (!child_.hProcess) return;
        ::TerminateProcess(child_.hProcess, 0);
        ::CloseHandle(child_.hThread);
        ::CloseHandle(child_.hProcess);
    }
    long id() const { return static_cast<long>(child_.dwProcessId); }

private:
    PROCESS_INFORMATION child_{};
#else
    long id() const { return 1; }
#endif
};

TEST_F(FileReplace, TheTemporaryNameIsThisProcesssAndStaleOnesAreRemoved) {
    const std::string own = std::to_string(sys::currentProcessId());
    const RunningProcess other;
    ASSERT_GT(other.id(), 0);
    const std::string running = "doc.frm.vorn-" + std::to_string(other.id()) + ".tmp";
    // A process id above the largest that Linux gives (2^22), and not a multiple of 4 as every
    // one of Windows is, never runs.
    const std::set<std::string> left = {running, "doc.frm.tmp", "doc.frm.vorn-x.tmp",
                                        "other.frm.vorn-99999999.tmp"};
    for (const std::string& name : left) writeBytes(name, {1});
    writeBytes("doc.frm.vorn-99999999.tmp", {1});
    writeBytes("doc.frm.vorn-" + own + ".tmp", {1});
    std::string created;
    setFileFaultHook([&](FileStep step, const std::string& path) {
        if (step == FileStep::create) created = path;
        return false;
    });
    ASSERT_TRUE(document("doc.frm", bytes));
    EXPECT_EQ(created, "doc.frm.vorn-" + own + ".tmp");
    std::string expected = "doc.frm;";
    for (const std::string& name : left) expected += name + ";";
    EXPECT_EQ(listing(), expected);
}

TEST_F(FileReplace, ATemporaryNameWithAnIdBeyondALongDoesNotStopTheSave) {
    // 11 digits: more than the 32 bits of a long on Windows.
    writeBytes("doc.frm.vorn-99999999999.tmp", {1});
    writeBytes("doc.frm", {'o', 'l', 'd'});
    ASSERT_TRUE(document("doc.frm", bytes));
    EXPECT_EQ(readBytes("doc.frm"), bytes);
}

TEST_F(FileReplace, ATemporaryNameTakenMeanwhileIsLeftToItsOwner) {
    const Bytes old{'o', 'l', 'd', '!'};
    const Bytes theirs{'t', 'h', 'e', 'i', 'r', 's'};
    writeBytes("doc.frm", old);
    std::string taken;
    // Another program makes a file of the name between the clean-up and the creation.
    setFileFaultHook([&](FileStep step, const std::string& path) {
        if (step == FileStep::create) writeBytes(taken = path, theirs);
        return false;
    });
    EXPECT_TRUE(document("doc.frm", bytes)) << "written in place";
    setFileFaultHook({});
    EXPECT_EQ(readBytes("doc.frm"), bytes);
    EXPECT_EQ(readBytes(taken), theirs);
}

#ifndef _WIN32
// A document saved over one of mode 600 or 640 stays so, and is never readable by more while it
// is written; as administrator, another user's file stays theirs.
TEST_F(FileReplace, TheReplacedFileKeepsItsModeAndOwner) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0660}}) {
        SCOPED_TRACE(mode);
        writeBytes("doc.frm", {'o', 'l', 'd'});
        ASSERT_EQ(::chmod("doc.frm", mode), 0);
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown("doc.frm", 4321, 4322), 0);
        }
        mode_t whileWritten = 0;
        ASSERT_TRUE(replaceFileContents("doc.frm", [&](std::FILE* f) {
            struct stat st {};
            if (::fstat(::fileno(f), &st) == 0) whileWritten = st.st_mode & 0777;
            return std::fwrite("new", 1, 3, f) == 3;
        }));
        EXPECT_EQ(readBytes("doc.frm"), bytes);
        struct stat after {};
        ASSERT_EQ(::stat("doc.frm", &after), 0);
        EXPECT_EQ(after.st_mode & 0777, mode);
        EXPECT_EQ(whileWritten & ~mode, 0u) << "while written: " << std::oct << whileWritten;
        if (!root) continue;
        EXPECT_EQ(after.st_uid, 4321u);
        EXPECT_EQ(after.st_gid, 4322u);
    }
}
#endif

TEST_F(FileReplace, AFailedWriteOrCloseKeepsTheOldFile) {
    const Bytes old{'o', 'l', 'd', '!'};
    // the step that fails | save | result | the file afterwards
    const struct {
        std::set<FileStep> failing;
        const char* what;
        Save save;
        bool result;
        Bytes after;
    } cases[] = {
        {{FileStep::write}, "document", document, false, old},
        {{FileStep::close}, "document", document, false, old},
        {{FileStep::write}, "output", output, false, old},
        {{FileStep::close}, "work file", workFile, false, old},
        // A folder that takes no new file: the file itself is written, every write checked.
        {{FileStep::create}, "document in place", document, true, bytes},
        {{FileStep::create, FileStep::write}, "document in place", document, false, old},
        // The bytes are in, but the close failed: the file is reported, its old length not cut.
        {{FileStep::create, FileStep::close}, "document in place", document, false, {'n', 'e', 'w', '!'}},
    };
    for (const auto& c : cases) {
        writeBytes("doc.frm", old);
        setFileFaultHook([&](FileStep step, const std::string&) { return c.failing.count(step) > 0; });
        EXPECT_EQ(c.save("doc.frm", bytes), c.result) << c.what;
        setFileFaultHook({});
        EXPECT_EQ(readBytes("doc.frm"), c.after) << c.what;
        EXPECT_EQ(listing(), "doc.frm;") << c.what;
    }
}

}  // namespace
}  // namespace vorn
