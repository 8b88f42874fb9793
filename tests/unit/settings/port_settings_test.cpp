// The user's assignments of devices in vorn/ports.ini: written as the Qt build wrote the file and
// read as it read it, the file replaced whole (its permissions and a link to it kept), nothing
// written when nothing changes, a place that takes no file reported; the usual folder. The
// form of the text itself: ini_text_test.cpp.
#include "settings/port_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/file_replace.h"
#include "platform/comm/comm.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using testing_support::fileText;
using testing_support::listing;

// A file of ports_ini/ (its README says how each was made).
fs::path fixturePath(const std::string& name) {
    return fs::path(VORN_SOURCE_DIR) / "tests/unit/settings/ports_ini" / name;
}
std::string fixture(const std::string& name) { return fileText(fixturePath(name)); }

// The text with the line ends the system's QSettings writes: CR LF on Windows.
std::string systemLines(std::string text) {
#ifdef _WIN32
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, "\r");
#endif
    return text;
}

class PortSettings : public ::testing::Test {
protected:
    void SetUp() override { setSettingsFolder(dir.path().string()); }
    void TearDown() override { setSettingsFolder(""); }
    fs::path folder() const { return dir.path() / "vorn"; }
    fs::path file() const { return folder() / "ports.ini"; }
    testing_support::TempDir dir;
};

TEST_F(PortSettings, KeptAsTheQtBuildKeptThem) {
    ASSERT_TRUE(assignDevice(2, "sim"));
    ASSERT_TRUE(assignDevice(0, "/dev/ttyUSB7"));
    EXPECT_EQ(fileText(file()), systemLines(fixture("two_ports.ini")));
    EXPECT_EQ(listing(folder()), "ports.ini;") << "no new file is left beside it";
    EXPECT_EQ(assignedDevice(0), "/dev/ttyUSB7");
    EXPECT_EQ(assignedDevice(1), "");
    EXPECT_EQ(assignedDevice(2), "sim");

    // A file that the Qt build wrote is read as it was meant, and changed as it would change it.
    fs::copy_file(fixturePath("hand_edited.ini"), file(), fs::copy_options::overwrite_existing);
    EXPECT_EQ(assignedDevice(0), "second");
    EXPECT_EQ(assignedDevice(3), "spaced out");
    ASSERT_TRUE(assignDevice(1, "/dev/ttyACM0"));
    EXPECT_EQ(fileText(file()), systemLines(fixture("hand_edited_rewritten.ini")));
    for (int index : {0, 1, 3}) ASSERT_TRUE(assignDevice(index, ""));
    EXPECT_EQ(fileText(file()), systemLines("[General]\nlanguage=en\n\n[recent]\nfiles=a.frm, b.frm\n"));
}

TEST_F(PortSettings, RemovingWhatIsNotThereWritesNothing) {
    EXPECT_TRUE(assignDevice(1, ""));
    EXPECT_FALSE(fs::exists(folder()));
    fs::create_directories(folder());
    testing_support::writeBytes(file().string(), {'[', 'x', ']', '\n', ';', '\n'});
    EXPECT_TRUE(assignDevice(1, ""));
    EXPECT_EQ(fileText(file()), "[x]\n;\n") << "its comment stays, as nothing was written";
}

TEST_F(PortSettings, APlaceThatTakesNoFileIsReported) {
    // the settings folder's "vorn" is a file | "vorn/ports.ini" is a folder
    testing_support::writeBytes(folder().string(), {'x'});
    EXPECT_FALSE(assignDevice(0, "sim"));
    EXPECT_EQ(assignedDevice(0), "");
    fs::remove(folder());
    fs::create_directories(file());
    EXPECT_FALSE(assignDevice(0, "sim"));
    EXPECT_EQ(assignedDevice(0), "");
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(listing(folder()), "ports.ini;");
}

// The text of a settings file of 64 KiB that assigns "sim" to COM1, and one byte more.
std::string fullSettings(bool oneByteMore) {
    std::string text = "[ports]\nCOM1=sim\n";
    text += std::string(64 * 1024 - text.size() - 1, ';') + "\n";
    return oneByteMore ? text + ";" : text;
}

void writeText(const fs::path& file, const std::string& text) {
    testing_support::writeBytes(file.string(), std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A settings file that cannot be read is said, and its port refuses to open rather than take
// the default device in the place of what the file may assign it; a file of 64 KiB is read.
TEST_F(PortSettings, AFileThatCannotBeReadIsSaidAndOpensNoDefault) {
    const char* previous = std::getenv("VORN_COM1");
    const std::string kept = previous ? previous : "";
    testing_support::unsetEnvironment("VORN_COM1");
    fs::create_directories(folder());
    // what stands at vorn/ports.ini (made by make) | why it cannot be read
    const struct {
        void (*make)(const fs::path&);
        std::string why;
    } cases[] = {
        {[](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
        {[](const fs::path& f) { writeText(f, fullSettings(true)); }, "it is larger than 64 KiB"},
#ifndef _WIN32
        {[](const fs::path& f) { testing_support::makeFifo(f.string().c_str()); }, "it is no regular file"},
        {[](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "it is no regular file"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.make(file());
        EXPECT_EQ(comm::openComm("COM1", 1024, 1024), comm::openFailed);
        EXPECT_EQ(comm::lastOpenError(),
                  "the port settings " + file().string() + " cannot be read: " + c.why);
        EXPECT_EQ(assignedDevice(0), "");
        fs::remove(file());
    }
    writeText(file(), fullSettings(false));
    EXPECT_EQ(assignedDevice(0), "sim");
    if (previous) testing_support::setEnvironment("VORN_COM1", kept);
}

// Another program changes the file between two uses: what it wrote is read, whether its write
// changed the file's size, its time, or, within the step in which a file's time advances,
// neither.
TEST_F(PortSettings, AnotherProgramsChangeIsSeen) {
    fs::create_directories(folder());
    const fs::file_time_type anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // A time no test run, however slow, leaves the step of: a minute from now.
    const fs::file_time_type current = fs::file_time_type::clock::now() + std::chrono::minutes(1);
    // COM1 the other program writes | the file's time after its write
    const struct {
        std::string device;
        fs::file_time_type written;
    } cases[] = {
        {"/dev/ttyS0", anHourAgo},
        {"/dev/ttyS1", anHourAgo + std::chrono::minutes(1)},    // the same size, another time
        {"/dev/ttyUSB1", anHourAgo + std::chrono::minutes(1)},  // another size, the same time
        {"/dev/ttyUSB2", current},
        {"/dev/ttyUSB3", current},  // the same size and time: a write within the same step
    };
    for (const auto& c : cases) {
        const std::string text = "[ports]\nCOM1=" + c.device + "\n";
        testing_support::writeBytes(file().string(), std::vector<std::uint8_t>(text.begin(), text.end()));
        fs::last_write_time(file(), c.written);
        EXPECT_EQ(assignedDevice(0), c.device);
        EXPECT_EQ(assignedDevice(0), c.device) << "read again";
    }
}

// A save whose write or close fails leaves the last settings as they were and nothing beside
// them.
TEST_F(PortSettings, AFailedSaveLeavesTheLastSettings) {
    ASSERT_TRUE(assignDevice(0, "sim"));
    const std::string before = fileText(file());
    for (const FileStep failing : {FileStep::write, FileStep::close}) {
        setFileFaultHook([failing](FileStep step, const std::string&) { return step == failing; });
        EXPECT_FALSE(assignDevice(0, "/dev/ttyUSB0")) << static_cast<int>(failing);
        setFileFaultHook({});
        EXPECT_EQ(fileText(file()), before) << static_cast<int>(failing);
        EXPECT_EQ(listing(folder()), "ports.ini;") << static_cast<int>(failing);
        EXPECT_EQ(assignedDevice(0), "sim") << static_cast<int>(failing);
    }
}

TEST_F(PortSettings, TheFileKeepsItsPermissions) {
    SKIP_ON_WINDOWS("a file's permissions there are its read-only flag, which also stops its replacement");
    ASSERT_TRUE(assignDevice(0, "sim"));
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(assignDevice(1, "/dev/ttyUSB0"));
    EXPECT_EQ(fs::status(file()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(assignedDevice(1), "/dev/ttyUSB0");
}

TEST_F(PortSettings, ALinkToTheFileStays) {
    SKIP_ON_WINDOWS(testing_support::noSymlinks);
    fs::create_directories(folder());
    fs::create_directories(dir.path() / "dotfiles");
    // the link leads to | a file there already
    for (const bool there : {true, false}) {
        const fs::path target = dir.path() / "dotfiles" / (there ? "ports.ini" : "new.ini");
        if (there) testing_support::writeBytes(target.string(), {'[', 'p', 'o', 'r', 't', 's', ']', '\n'});
        fs::remove(file());
        fs::create_symlink(fs::path("..") / "dotfiles" / target.filename(), file());
        ASSERT_TRUE(assignDevice(0, "sim")) << there;
        EXPECT_TRUE(fs::is_symlink(file())) << there;
        EXPECT_EQ(fileText(target), "[ports]\nCOM1=sim\n") << there;
    }
}

TEST(PortSettingsPlace, TheUsersConfigurationFolder) {
    SKIP_ON_WINDOWS("the roaming application data folder there is the user's own, not the test's");
    testing_support::TempDir dir;
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    testing_support::setEnvironment("HOME", (dir.path() / "home").string());
    // XDG_CONFIG_HOME | the folder that holds vorn/ports.ini
    const struct {
        std::string xdg;
        fs::path folder;
    } cases[] = {
        {(dir.path() / "config").string(), dir.path() / "config"},
        {"", dir.path() / "home" / ".config"},
        {"relative", dir.path() / "home" / ".config"},  // no configuration folder by the rules
    };
    for (const auto& c : cases) {
        if (c.xdg.empty())
            testing_support::unsetEnvironment("XDG_CONFIG_HOME");
        else
            testing_support::setEnvironment("XDG_CONFIG_HOME", c.xdg);
        const fs::path file = c.folder / "vorn" / "ports.ini";
        EXPECT_TRUE(assignDevice(3, "sim")) << c.xdg;
        EXPECT_EQ(fileText(file), "[ports]\nCOM4=sim\n") << c.xdg;
        EXPECT_EQ(assignedDevice(3), "sim") << c.xdg;
        fs::remove(file);
    }
    testing_support::setEnvironment("HOME", savedHome);
    if (savedXdg.empty())
        testing_support::unsetEnvironment("XDG_CONFIG_HOME");
    else
        testing_support::setEnvironment("XDG_CONFIG_HOME", savedXdg);
}

}  // namespace
}  // namespace vorn
