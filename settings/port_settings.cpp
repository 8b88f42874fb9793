// The user's assignments of devices to COM1..COM4, in vorn/ports.ini under the user's
// configuration folder: where Qt's QSettings kept them in earlier builds, in the same form
// (ini_text.h), so that the file stays readable and writable by either. The folder is
// sys::userConfigFolder(): $XDG_CONFIG_HOME, else ~/.config; the roaming application data on
// Windows.
// The file is replaced whole at every change, so that a failed write leaves the last one as it
// was. Several programs may share it, so every use looks at its size and time again; its text is
// read again when either differs (the status bar asks for a device at every command).
#include "settings/port_settings.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "document/file_replace.h"
#include "platform/comm/comm.h"
#include "platform/system/system.h"
#include "settings/ini_text.h"
#include "settings/settings_state.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

fs::path settingsFolder;  // empty: the user's configuration folder

fs::path settingsFile() {
    return (settingsFolder.empty() ? sys::userConfigFolder() : settingsFolder) / "vorn" / "ports.ini";
}

bool validIndex(int index) { return index >= 0 && index < comm::portCount; }

std::string key(int index) { return "ports/COM" + std::to_string(index + 1); }

std::optional<FileStamp> stampOf(const fs::path& file) {
    std::error_code ec;
    FileStamp stamp{fs::file_size(file, ec), {}};
    if (ec) return std::nullopt;
    stamp.written = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return stamp;
}

std::string& problem = settingsState.problem;
std::optional<SettingsState::Cached>& cached = settingsState.cached;

// A file's time advances in steps (two seconds on FAT, a clock tick elsewhere), so a file
// written again within the step of its last write may keep its size and time: text read from
// a file written less than this before is not kept, and the next use reads it again.
constexpr auto stampStep = std::chrono::seconds(2);

// The most a settings file may hold: four device paths and what other programs keep there take
// a few hundred bytes.
constexpr std::uintmax_t maxSettingsBytes = 64 * 1024;

std::string unreadable(const fs::path& file, const std::string& why) {
    return "the port settings " + file.string() + " cannot be read: " + why;
}

std::optional<std::string> readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = unreadable(file, std::strerror(errno));
        return std::nullopt;
    }
    std::string text(maxSettingsBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        problem = unreadable(file, "a read failed");
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxSettingsBytes) {
        problem = unreadable(file, "it is larger than 64 KiB");
        return std::nullopt;
    }
    return text;
}

// The file's text; empty when there is none; nothing when it is there but cannot be read, is
// no regular file (a folder, a device, or a FIFO, which would block the open) or is larger
// than a settings file can be (problem then says why).
std::optional<std::string> readSettings(const fs::path& file) {
    problem.clear();
    std::error_code ec;
    const fs::file_type type = fs::status(file, ec).type();
    if (type == fs::file_type::not_found) return "";
    if (type == fs::file_type::directory) problem = unreadable(file, "it is a folder");
    if (type != fs::file_type::regular && type != fs::file_type::directory)
        problem = unreadable(file, ec ? ec.message() : "it is no regular file");
    if (!problem.empty()) return std::nullopt;
    const fs::file_time_type now = fs::file_time_type::clock::now();
    const std::optional<FileStamp> stamp = stampOf(file);
    if (stamp && stamp->size > maxSettingsBytes) {
        problem = unreadable(file, "it is larger than 64 KiB");
        return std::nullopt;
    }
    if (stamp && cached && cached->file == file && cached->stamp == *stamp) return cached->text;
    cached.reset();
    std::optional<std::string> text = readWhole(file);
    if (text && stamp && stamp->written + stampStep < now)
        cached = SettingsState::Cached{file, *stamp, *text};
    return text;
}

// The file a name leads to, through any links (a link to a file not there yet included).
fs::path linkTarget(fs::path file) {
    constexpr int maxLinks = 40;  // as many as the system follows
    std::error_code ec;
    for (int hops = 0; hops < maxLinks && fs::is_symlink(file, ec); ++hops) {
        const fs::path next = fs::read_symlink(file, ec);
        if (ec) break;
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return file;
}

// Puts the text in the place of the file, as a document is saved (document/file_replace): a
// failure leaves the last one as it was, and its permissions and owner are kept. A link is
// followed, also to a file not there yet, so that the file it leads to is made or replaced.
bool replaceSettings(const fs::path& file, const std::string& text) {
    std::error_code ec;
    const fs::path target = linkTarget(file);
    fs::create_directories(target.parent_path(), ec);
    if (ec) return false;
    // The text written now is within the step of its time: the next use reads it again.
    cached.reset();
    return replaceFileContents(target.string(), text.data(), text.size(), SaveKind::document);
}

}  // namespace

void setSettingsFolder(const std::string& folder) {
    settingsFolder = folder;
    cached.reset();
}

std::string settingsProblem() {
    readSettings(settingsFile());
    return problem;
}

std::string assignedDevice(int index) {
    if (!validIndex(index)) return {};
    const std::optional<std::string> text = readSettings(settingsFile());
    return text ? ini::readValue(*text, key(index)).value_or("") : std::string();
}

bool assignDevice(int index, const std::string& device) {
    if (!validIndex(index)) return false;
    const fs::path file = settingsFile();
    const std::optional<std::string> text = readSettings(file);
    if (!text) return false;  // never replace a file that could not be read
    // Removing what is not there leaves the file, or its absence, alone.
    if (device.empty() && !ini::holds(*text, key(index))) return true;
    return replaceSettings(
        file,
        ini::writeValue(*text, key(index), device.empty() ? std::nullopt : std::optional<std::string>(device),
                        sys::lineEnd()));
}

// The ports find the user's assignments here.
const bool assignmentsGiven = (comm::setAssignmentSource({&assignedDevice, &settingsProblem}), true);

}  // namespace vorn
