// The link layer's state: the link's port and the choice of port, the connection, the slot,
// channel and option the Read, Write and Run/Stop dialogs remember, the cancel flag of the
// transfer under way, the device whose answer came too late, and the Port dialog's lists. One record, reset
// to the start-up state in one call; the code reaches its parts by the system's own names (commId,
// comPortIndex, readTarget, ...).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/frame_image.h"
#include "platform/comm/comm.h"

namespace vorn {

struct LinkTarget {
    std::uint16_t slot;
    Side side;
    std::uint16_t option;  // 1 basic parameters, 2 frames, 3 all
};

struct LinkState {
    int commId = -1;       // the open port, negative when none
    int comPortIndex = 0;  // 0..3 = COM1..COM4; also set by opening a frame file
    bool connected = false;
    bool connecting = false;  // Connect waits for the module's answer
    std::string openProblem;  // why the last Connect could not open its port
    // The device whose last wait for an answer ran out of time, until its next request; kept
    // when its port is closed, as Connect closes it after a time-out: the late answer is still
    // on its way to the next Connect.
    std::string timedOutDevice;
    // Until when (ui::currentTimeMs) that wait's answer was due: a wait that a stop ended may
    // still be answered in time.
    std::uint32_t lateAnswerDueMs = 0;
    LinkTarget readTarget{0, Side::rs232, 1};
    LinkTarget writeTarget{0, Side::rs232, 1};
    LinkTarget runStopTarget{0, Side::rs232, 1};
    bool* cancelFlag = nullptr;  // the progress dialog's; one exists at a time
    // The Port dialog's while it is open: the device of each entry of the four lists (an empty
    // one stands for the default), and the ports whose device is decided elsewhere (VORN_COMn,
    // or the program for this run).
    std::array<std::vector<std::string>, comm::portCount> portChoices;
    std::array<bool, comm::portCount> portFixed{};

    // The port closed when one is open; everything else as at start.
    void reset();
};

extern LinkState linkState;

inline int& commId = linkState.commId;
inline int& comPortIndex = linkState.comPortIndex;
inline LinkTarget& readTarget = linkState.readTarget;
inline LinkTarget& writeTarget = linkState.writeTarget;
inline LinkTarget& runStopTarget = linkState.runStopTarget;

}  // namespace vorn
