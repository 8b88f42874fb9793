// The statements of the monitors: traffic on the simulated module's channels (sim-receive) and
// on its transmit line (sim-line), the View painting onto a control (expect-painted,
// expect-painted-count) and a wait in real time (sleep).
#include <chrono>
#include <thread>

#include "platform/comm/comm.h"
#include "platform/comm/sim_rack.h"
#include "platform/ui/headless/headless.h"
#include "scenario/runner.h"
#include "sim/sim.h"

namespace scenario {
namespace {

constexpr ui::Color black{0, 0, 0};
constexpr ui::Color blue{0, 0, 255};

std::vector<ui::PaintOp> paintedTexts(const ui::Window& w, int id) {
    std::vector<ui::PaintOp> texts;
    for (const ui::PaintOp& op : ui::headless().lastPainting(w, id))
        if (op.kind == ui::PaintOp::Text) texts.push_back(op);
    return texts;
}

std::string colorName(const ui::Color& c) {
    if (c == black) return "black";
    if (c == blue) return "blue";
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace

void Runner::execMonitorStep(const Statement& st, Context ctx) {
    sim::ModuleRack& rack = comm::simRack();
    switch (st.op) {
    case Op::SimReceive: {
        const auto slot = st.numbers[0];
        if (slot >= sim::slotCount)
            return failAction(st, "slots run 0.." + std::to_string(sim::slotCount - 1));
        simChanged_ = true;
        auto& received = rack.slot(static_cast<int>(slot)).channels[st.numbers[1] == 232 ? 0 : 1].received;
        received.insert(received.end(), st.bytes.begin(), st.bytes.end());
        return;
    }
    case Op::SimLine:
        simChanged_ = true;
        if (st.numbers[0] == static_cast<int>(LineName::Overrun)) return rack.overrunLine();
        return rack.transmitOnLine(st.bytes);
    case Op::Sleep:
        // Real time on purpose: inside an on-pump block the program is not pumped meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(st.numbers[0]));
        return;
    default:
        break;
    }
    ui::Window* w = target(st, ctx);
    if (!w) return;
    const int id = static_cast<int>(st.numbers[0]);
    if (!w->find(id))
        return fail(st, "control " + std::to_string(id), "no such control in " + w->templateName);
    const std::vector<ui::PaintOp> texts = paintedTexts(*w, id);
    if (st.op == Op::ExpectPaintedCount) {
        if (static_cast<std::int64_t>(texts.size()) == st.numbers[1]) return pass();
        return fail(st, std::to_string(st.numbers[1]) + " texts painted",
                    std::to_string(texts.size()) + " texts painted");
    }
    const auto n = static_cast<std::size_t>(st.numbers[1]);
    const ui::Color expectedColor = st.numbers[2] == static_cast<int>(ColorName::Blue) ? blue : black;
    const std::string expected = scriptText(st.strings[0]) + " " + colorName(expectedColor);
    if (n >= texts.size())
        return fail(st, expected,
                    "no text " + std::to_string(n) + " (" + std::to_string(texts.size()) + " painted)");
    if (texts[n].text == st.strings[0] && texts[n].color == expectedColor) return pass();
    fail(st, expected, scriptText(texts[n].text) + " " + colorName(texts[n].color));
}

}  // namespace scenario
