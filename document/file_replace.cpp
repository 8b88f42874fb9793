#include "document/file_replace.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "document/regular_file.h"
#include "platform/system/system.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

enum class Links : bool { followed, replaced };
enum class SpecialFiles : bool { refused, writtenInto };

FileFaultHook faultHook;

bool stepFails(FileStep step, const std::string& path) { return faultHook && faultHook(step, path); }

// Writes the content and closes the file (always), each step checked; the bytes written go into
// size when asked for.
bool writeAndClose(std::FILE* f, const std::string& path, const ContentWriter& write, long* size = nullptr) {
    const bool written = !stepFails(FileStep::write, path) && write(f) && std::fflush(f) == 0;
    if (size) *size = std::ftell(f);
    const bool closeFails = stepFails(FileStep::close, path);
    const bool closed = std::fclose(f) == 0 && !closeFails;
    return written && closed;
}

// The temporary file of a save of TARGET is "TARGET.vorn-PID.tmp": its own for each process, so
// two programs saving the same file do not write into one temporary file, and recognisable
// when a save was killed before it could remove it.
constexpr std::string_view tempInfix = ".vorn-";
constexpr std::string_view tempSuffix = ".tmp";

std::string tempName(const std::string& target) {
    return target + std::string(tempInfix) + std::to_string(sys::currentProcessId()) +
           std::string(tempSuffix);
}

// The process id in a file name of that pattern for the target's file name. Digits beyond what a
// long holds (32 bits on Windows) name no process: nothing.
std::optional<long> tempOwner(const std::string& name, const std::string& targetName) {
    const std::string head = targetName + std::string(tempInfix);
    if (name.size() <= head.size() + tempSuffix.size() || name.compare(0, head.size(), head) != 0 ||
        !name.ends_with(tempSuffix))
        return std::nullopt;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tempSuffix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long id = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), id).ec != std::errc())
        return std::nullopt;
    return id;
}

// Temporary files that earlier saves of the target left when they were killed: those of a
// process that no longer runs, and one under this process's own id (this process removes its
// own on every way out, so that one is of an earlier process that had the same id). Those of a
// save running in another program stay.
void removeStaleTemps(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string targetName = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto owner = tempOwner(it->path().filename().string(), targetName);
        if (!owner || (*owner != sys::currentProcessId() && sys::processRunning(*owner))) continue;
        std::error_code ignored;
        if (!fs::is_directory(fs::symlink_status(it->path(), ignored))) fs::remove(it->path(), ignored);
    }
}

// A new file beside target, open for writing, with at most the permissions given.
std::FILE* createBeside(const std::string& target, std::string& created, fs::perms mode) {
    removeStaleTemps(target);
    created = tempName(target);
    if (stepFails(FileStep::create, created)) return nullptr;
    // Made anew, so that the creation fails instead of reusing a file or following a link that
    // someone else put at that name, with no permission the file it replaces lacks (mode: that
    // file's permissions), so that what is written is never readable by more users than before
    // while it is being written.
    return sys::createExclusive(created, mode);
}

// A link is replaced at the file it points to, so the link itself stays.
std::string resolvedTarget(const std::string& target) {
    std::error_code ec;
    if (!fs::is_symlink(target, ec)) return target;
    const fs::path real = fs::canonical(target, ec);
    return ec ? target : real.string();
}

// True when the user may not write the existing regular file: it is write-protected (no write
// permission at all, which holds even for an administrator, who may write anything), or its
// permissions do not let this user write it.
bool writeProtected(const std::string& target, const fs::file_status& st) {
    const fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (st.permissions() & anyWrite) == fs::perms::none || !sys::userMayWrite(target);
}

// Writes over the existing file itself: the way left when its folder takes no new file beside
// it. Every write is checked; a failure part-way leaves the file cut short, which is reported.
bool writeInPlace(const std::string& target, const ContentWriter& write) {
    std::FILE* f = openRegularFile(target, "r+b");
    long size = -1;
    if (!f || !writeAndClose(f, target, write, &size) || size < 0) return false;
    std::error_code ec;
    fs::resize_file(target, static_cast<std::uintmax_t>(size), ec);
    return !ec;
}

// The bytes into a new file that then takes the name of target (a regular file, a link of a
// work file, or a name not taken yet).
bool replaceByRename(const std::string& target, const fs::file_status& old, const ContentWriter& write) {
    const bool regular = fs::is_regular_file(old);
    if (regular && writeProtected(target, old)) return false;
    std::string temp;
    std::FILE* f = createBeside(target, temp, regular ? old.permissions() : fs::perms::all);
    if (!f) return regular && writeInPlace(target, write);
    std::error_code ec;
    if (writeAndClose(f, temp, write)) {
        // Keep the permissions and the owner the old file had.
        if (regular) fs::permissions(temp, old.permissions(), ec);
        // The owner and group too, where this process may give them (an administrator saving
        // another user's file, a user keeping a group of theirs).
        if (regular) sys::keepOwner(temp, target);
        ec.clear();
        fs::rename(temp, target, ec);
        if (!ec) return true;
    }
    fs::remove(temp, ec);
    return false;
}

// A name that leads to an open descriptor rather than to a file of a folder: /dev/stdout and
// /dev/fd/N are links into /proc/self/fd, whose entries stand for what the program holds open
// (a terminal, a pipe, or a file the shell opened, perhaps to append to it).
bool isDescriptorName(const std::string& path) {
    constexpr int hopsMax = 40;
    fs::path p = path;
    for (int hop = 0; hop < hopsMax; ++hop) {
        const std::string name = p.lexically_normal().generic_string();
        if (name.starts_with("/proc/") || name.starts_with("/dev/fd/")) return true;
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) return false;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return false;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return false;
}

// Into what the name leads to, as the user asked: the bytes are appended, so that a file the
// shell opened for the program (">", ">>") is neither cut nor replaced; a device or a FIFO takes
// them as they come (a FIFO waits for its reader, as a shell's redirection does).
bool writeInto(const std::string& path, const ContentWriter& write) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    return f && writeAndClose(f, path, write);
}

bool save(const std::string& path, const ContentWriter& write, Links links, SpecialFiles special) {
    if (path.empty()) return false;
    if (links == Links::followed && isDescriptorName(path))
        return special == SpecialFiles::writtenInto && writeInto(path, write);
    std::error_code ec;
    const fs::file_status st = links == Links::followed ? fs::status(path, ec) : fs::symlink_status(path, ec);
    switch (st.type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
        break;
    case fs::file_type::symlink:  // a work file's name: the link is replaced
        break;
    case fs::file_type::fifo:
    case fs::file_type::character:
    case fs::file_type::block:
    case fs::file_type::socket:
        return special == SpecialFiles::writtenInto && writeInto(path, write);
    default:  // a folder, or a name that cannot be examined
        return false;
    }
    // A followed name's status is already that of the file a link points to.
    return replaceByRename(links == Links::replaced ? path : resolvedTarget(path), st, write);
}

}  // namespace

bool replaceFileContents(const std::string& path, const ContentWriter& write, SaveKind kind) {
    switch (kind) {
    case SaveKind::document:
        return save(path, write, Links::followed, SpecialFiles::refused);
    case SaveKind::output:
        return save(path, write, Links::followed, SpecialFiles::writtenInto);
    case SaveKind::workFile:
        return save(path, write, Links::replaced, SpecialFiles::refused);
    }
    return false;
}

bool replaceFileContents(const std::string& path, const void* data, std::size_t size, SaveKind kind) {
    return replaceFileContents(
        path, [&](std::FILE* f) { return std::fwrite(data, 1, size, f) == size; }, kind);
}

void setFileFaultHook(FileFaultHook hook) { faultHook = std::move(hook); }

}  // namespace vorn
