// vornlink lib write, info and mode: Flash Memory > Write and Information, Online Change Mode.
#include <cstdio>

#include "cli/frame_files.h"
#include "cli/link_session.h"
#include "cli/vornlink.h"
#include "flash/flash_command_block.h"
#include "flash/flash_exchanges.h"
#include "flash/library_file.h"

namespace vorn::cli {
namespace {

// The position in these tables is the mode number put into the record and read back from it, so
// "library" is 2. Names and texts must keep the same order.
constexpr const char* rs232ModeNames[] = {"user-defined", "dedicated", "library", "pavo"};
// There is no fourth entry here, so "pavo" is refused for RS-422 and a mode 3 read from that
// channel is shown as "mode 3".
constexpr const char* rs422ModeNames[] = {"user-defined", "dedicated", "library"};
constexpr const char* rs232ModeTexts[] = {"User Defined Mode", "Dedicated Mode", "Library Mode", "Pavo Mode"};
constexpr const char* rs422ModeTexts[] = {"User Defined Mode", "Dedicated Mode", "Library Mode"};

// N is taken from the table itself, so a new entry needs no change here. The match is exact, upper
// and lower case included.
template <std::size_t N>
std::optional<std::uint8_t> indexOf(const char* const (&names)[N], const std::string& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

template <std::size_t N>
std::string modeText(const char* const (&texts)[N], std::uint8_t mode) {
    // The mode comes from a reading and may lie beyond the table; the bound keeps the access
    // inside it and shows the number instead.
    return mode < N ? texts[mode] : "mode " + std::to_string(mode);
}

int usage(const Streams& s, const std::string& text) {
    std::fprintf(s.err,
                 "vornlink: %s\nusage: vornlink mode --port P --slot N [--location local|remote] "
                 "[--write user-defined|dedicated|library|pavo user-defined|dedicated|library "
                 "stand-alone|interlock]\n",
                 text.c_str());
    // Hands back the status so that a caller can print and leave in one return statement.
    return exitUsage;
}

std::string modesText(const ModeReading& r, std::uint8_t location) {
    std::string out = std::string("Location: ") + (location ? "Remote" : "Local") + "\n";
    out += "RS-232C: " + modeText(rs232ModeTexts, r.modes.rs232Mode) + "\n";
    out += "RS-422: " + modeText(rs422ModeTexts, r.modes.rs422Mode) + "\n";
    out += std::string("Channel: ") + (r.modes.channelMode != 0 ? "Stand Alone" : "Interlock") + "\n";
    const std::string line = modeSwitchLine(r.modeSwitch);
    // An empty line from modeSwitchLine means it has no wording for this value, and the bare
    // number is shown.
    out += (line.empty() ? "Mode switch number : " + std::to_string(r.modeSwitch) : line) + "\n";
    return out;
}

}  // namespace

int libWriteCommand(const Invocation& inv, const Streams& s) {
    // The library is read before the document and the port are set up, so a file that is refused
    // ends the command before a session starts. The session's lambda holds this local by
    // reference.
    LoadedLibrary library;
    if (const auto refused = libraryLoadMessage(loadLibraryFile(inv.file, library)))
        return failBeforeWork(s, refused->caption, std::string(refused->text) + " (" + inv.file + ")");
    if (!prepareDocument()) return exitFailed;
    selectPort(inv.port);
    return runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string&) {
        return writeLibraryToFlash(owner, inv.slot, library);
    });
}

int infoCommand(const Invocation& inv, const Streams& s) {
    if (!prepareDocument()) return exitFailed;
    selectPort(inv.port);
    return runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string& result) {
        // A missing description ends the session's work as failed, with no result text and without
        // the report of receipt.
        const auto description = readFlashDescription(owner, inv.slot, inv.os ? systemInfo : libraryInfo);
        if (!description) return false;
        reportFlashDescriptionReceived(owner);
        result = "Description: " + *description + "\n";
        return true;
    });
}

int modeCommand(const Invocation& inv, const Streams& s) {
    const std::uint8_t location = inv.location == "remote" ? 1 : 0;
    std::optional<OperatingModeRecord> modes;
    // The words are checked before a session starts, so a wrong one costs no exchange on the link.
    // When modeWrite is not empty it must hold three entries, since they are indexed without a
    // further test.
    if (!inv.modeWrite.empty()) {
        const auto rs232 = indexOf(rs232ModeNames, inv.modeWrite[0]);
        const auto rs422 = indexOf(rs422ModeNames, inv.modeWrite[1]);
        const std::string& channels = inv.modeWrite[2];
        if (!rs232)
            return usage(s, "--write: the RS-232C mode is one of user-defined, dedicated, library, pavo");
        if (!rs422) return usage(s, "--write: the RS-422 mode is one of user-defined, dedicated, library");
        if (channels != "stand-alone" && channels != "interlock")
            return usage(s, "--write: the channels are stand-alone or interlock");
        // The channel is 1 for stand-alone and 0 for interlock, as modesText reads it. For
        // example, local with "pavo dedicated interlock" gives {0, 3, 1, 0}.
        modes = OperatingModeRecord{location, *rs232, *rs422,
                                    static_cast<std::uint8_t>(channels == "stand-alone")};
    }
    if (!prepareDocument()) return exitFailed;
    selectPort(inv.port);
    return runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string& result) {
        // Whether modes was filled above decides between writing and reading; a write leaves the
        // result text empty and does not read the modes back.
        if (modes) return writeOperatingModes(owner, inv.slot, *modes);
        const auto reading = readOperatingModes(owner, inv.slot, location);
        if (!reading) return false;
        reportOperatingModesReceived(owner);
        result = modesText(*reading, location);
        return true;
    });
}

}  // namespace vorn::cli
