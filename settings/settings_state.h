// The settings layer's state: the text of ports.ini last read with the size and time it had,
// and why the last read failed. One record, reset to the start-up state in one call. The folder
// that a test or the scenario runner keeps the settings in (setSettingsFolder) is the run's, not
// the program's, and stays when the program starts again in the same run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vorn {

// A file's size and time: what tells that another program changed it.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const FileStamp&) const = default;
};

struct SettingsState {
    // The text last read, with the size and time the file had before it was read.
    struct Cached {
        std::filesystem::path file;
        FileStamp stamp;
        std::string text;
    };
    std::optional<Cached> cached;
    // Why the settings file could not be read at its last use; empty when it could, or is not
    // there.
    std::string problem;

    // Nothing read.
    void reset();
};

extern SettingsState settingsState;

}  // namespace vorn
