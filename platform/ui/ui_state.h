// The window layer's program-wide state outside the windows themselves: the program busy (how
// deep the busy scopes go, whether the backend shows it, since when and after how long). One
// record, reset to the start-up state in one call. The windows, the posted messages and the quit
// request are the window list's (resetWindows); the clocks a test or a scenario replaced
// (setClock, setWallClock) are the run's, as the capture allocator and the file fault hook are,
// and stay when the program starts again in the same run.
#pragma once

#include <chrono>
#include <cstdint>

namespace ui {

struct UiState {
    int busyDepth = 0;
    bool busyShown = false;  // the backend shows the program busy
    // When the outermost busy scope began, in real time: the cursor is for the user's eyes, and
    // a test's replaced clock must not see readings of its own.
    std::chrono::steady_clock::time_point busySince{};
    std::uint32_t busyAfterMs = 0;  // how long it waits before it shows the program busy

    // Not busy (the backend told so when it showed it).
    void reset();
};

extern UiState uiState;

}  // namespace ui
