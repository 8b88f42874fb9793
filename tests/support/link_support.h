// Shared pieces of the link tests: an owner window for message boxes, a clock that a test moves
// by hand, and the in-process simulated module on a COM port.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/connection.h"
#include "link/link_state.h"
#include "platform/comm/comm.h"
#include "platform/comm/sim_rack.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "sim/sim.h"

namespace vorn::testing {

inline const ui::DialogTemplate ownerTemplate{"LINKTESTOWNER", "Owner", 0,       0, 100, 100,
                                              "Arial",         8,       nullptr, {}};

// A window that owns the message boxes of an exchange.
struct Owner {
    ui::Window window{ownerTemplate, nullptr, nullptr, 0};
};

// A clock that moves only when told to, or by a fixed step at every reading.
struct ManualClock {
    std::uint32_t now = 0;
    std::uint32_t step = 0;
    void install() {
        ui::setClock([this] {
            const std::uint32_t t = now;
            now += step;
            return t;
        });
    }
    ~ManualClock() { ui::setClock({}); }
};

// Puts COM1..COM4 on the given devices (empty: a path that does not exist), forgets the port
// state and resets the in-process rack.
inline void mapPorts(std::vector<std::string> devices) {
    devices.resize(4);
    for (int i = 0; i < 4; ++i)
        comm::setPortDevice(i, devices[static_cast<std::size_t>(i)].empty()
                                   ? "/nonexistent/vorn-tty" + std::to_string(i)
                                   : devices[static_cast<std::size_t>(i)]);
    linkState.reset();
    comm::simRack().reset();
}

inline void restorePorts() {
    linkState.reset();
    for (int i = 0; i < 4; ++i) comm::setPortDevice(i, "");
    comm::simRack().reset();
}

// The messages recorded since the last reset, as (text, caption) pairs.
inline std::vector<std::pair<std::string, std::string>> shownMessages() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const ui::MessageRecord& m : ui::headless().messages) out.emplace_back(m.text, m.caption);
    return out;
}

inline std::vector<std::uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

}  // namespace vorn::testing
