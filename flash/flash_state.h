// The flash layer's state: the library loaded by Open Lib and what the open dialog's description
// box showed last. One record, reset to the start-up state in one call; the code reaches the
// library by the system's own name (loadedLibrary).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

struct LoadedLibrary {
    bool loaded = false;
    std::string path;
    std::string description;
    std::int16_t libraryCode = -1;
    std::uint16_t length = 0;
    std::vector<std::uint8_t> image;  // the whole file, bytes 18..19 holding length
};

struct FlashState {
    LoadedLibrary loadedLibrary;  // by the last successful Open Lib; none at start-up
    std::string lastDescription;  // the next opening of the open dialog starts with it

    void reset();
};

extern FlashState flashState;

inline LoadedLibrary& loadedLibrary = flashState.loadedLibrary;

}  // namespace vorn
