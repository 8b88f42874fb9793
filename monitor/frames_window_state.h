// What the Frames window keeps while it is open: the window, the rows of the capture read
// against the direction chosen and those of them the filter shows (one window at a time, as
// one monitor is open at a time).
#pragma once

#include <cstdint>
#include <memory>

#include "monitor/frame_rows.h"
#include "monitor/shown_rows.h"
#include "platform/ui/ui.h"

namespace vorn {

struct FramesWindowState {
    ui::Window* window = nullptr;  // the open Frames window
    std::unique_ptr<FrameRows> rows;
    ShownRows shown;
    std::uint32_t shownAtMs = 0;  // when rows were last shown (the program's clock)
    bool showWaits = false;       // rows decoded wait for the window's timer to be shown
};

}  // namespace vorn
