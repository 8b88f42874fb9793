// The statements that set up the peer and the time rather than the program: the faults, slots
// and mode switch of the simulated module behind the "sim" port, and the clock the program reads.
#include <memory>

#include "platform/comm/comm.h"
#include "platform/comm/sim_rack.h"
#include "platform/ui/ui.h"
#include "scenario/runner.h"
#include "sim/sim.h"

namespace scenario {

void Runner::execSimStep(const Statement& st) {
    sim::ModuleRack& rack = comm::simRack();
    if (st.op == Op::Clock) {
        clockChanged_ = true;
        if (st.numbers[0] == static_cast<int>(ClockName::Real)) return ui::setClock({});
        // Every reading moves the clock on by the step, so a 10-second limit passes in a few
        // readings and no scenario sleeps through it.
        const auto step = static_cast<std::uint32_t>(st.numbers[1]);
        auto now = std::make_shared<std::uint32_t>(ui::currentTimeMs());
        return ui::setClock([now, step] { return *now += step; });
    }
    simChanged_ = true;
    if (st.op == Op::SimFault) {
        const auto fault = static_cast<FaultName>(st.numbers[0]);
        const auto n = st.numbers[1];
        sim::Faults& f = rack.faults;
        switch (fault) {
        case FaultName::None:
            f = sim::Faults{};
            return;
        case FaultName::NoAnswer:
            f.noAnswer = true;
            return;
        case FaultName::WrongBcc:
            f.wrongBcc = true;
            return;
        case FaultName::Garbage:
            f.garbage = true;
            return;
        case FaultName::Overlong:
            f.overlong = true;
            return;
        case FaultName::HangUp:
            f.hangUp = true;
            return;
        case FaultName::Nak:
            if (n > 255) return failAction(st, "a NAK code is 0..255");
            f.nakCode = static_cast<int>(n);
            return;
        case FaultName::Delay:
            f.delayMs = static_cast<std::uint32_t>(n);
            return;
        case FaultName::SilenceAfter:
            if (n > 99) return failAction(st, "block numbers run 0..99");
            f.silenceAfterBlock = static_cast<int>(n);
            return;
        }
        return;
    }
    const auto slot = st.numbers[0];
    if (slot >= sim::slotCount) return failAction(st, "slots run 0.." + std::to_string(sim::slotCount - 1));
    if (st.op == Op::SimSlot) return rack.setModulePresent(static_cast<int>(slot), st.numbers[1] == 1);
    if (st.op == Op::SimSwitch) {
        if (st.numbers[1] > 9) return failAction(st, "the mode switch is 0..9");
        rack.slot(static_cast<int>(slot)).modeSwitch = static_cast<int>(st.numbers[1]);
    }
}

}  // namespace scenario
