// What the Line window keeps while the program runs: its port and line settings (remembered
// between openings), the document it sends and reads by, the session on the line (the worker
// on its port thread, the line log, the timeline), the elements and checks typed for each
// frame, and the rules that answer the module's frames.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/frame_image.h"
#include "frames/array_values.h"
#include "line/frame_catalog.h"
#include "line/line_log.h"
#include "line/line_worker.h"
#include "line/reply_rule.h"
#include "line/timeline.h"
#include "platform/ui/ui.h"

namespace vorn {

// A row of the element table: a constant of the frame, or one element of one of its arrays.
struct LineElementRow {
    int segment;
    bool constant;
    std::string area;   // an element's data area ("RD1")
    std::size_t index;  // its place in the area
    std::string label;  // "SG2 RD1[0]"
    std::string fixed;  // a constant's text
    std::string fixedHex;
};

struct LineWindowState {
    ui::Window* window = nullptr;  // the one Line window, while it is open
    bool settingsChosen = false;   // the settings below were chosen in the window
    std::string port;              // COM1..COM4 or a device path; empty: the selected port
    line::LineSettings settings;   // the line's rate and framing (its device is the port's)

    // The frames the window offers, and a session sends and reads by: workImage as it was when
    // the window opened or the session started.
    std::unique_ptr<FrameFileImage> document;
    std::vector<int> frameChoices;  // the frame list's entries, receive frames first
    std::map<int, frames::AreaValues> values;
    std::map<int, std::string> checks;        // the check typed for a frame, "" for the computed one
    std::vector<LineElementRow> elementRows;  // of the frame chosen
    std::vector<line::ReplyRule> rules;

    // The session: while the line is open, and what it brought until the next Start.
    std::unique_ptr<line::LineWorker> worker;
    std::string device;  // the device the session opened
    std::unique_ptr<line::FrameCatalog> catalog;
    std::unique_ptr<line::LineLog> log;
    std::unique_ptr<line::Timeline> timeline;
    bool repeating = false;
    // The timeline's row whose cells are being shown, made once for all of them.
    std::optional<std::size_t> shownRow;
    line::LineItem shownItem;

    // The line closed when one is open; everything as at start.
    void reset();
};

}  // namespace vorn
