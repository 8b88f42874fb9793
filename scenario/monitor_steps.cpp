// The statements of the monitors: traffic on the simulated module's channels (sim-receive) and
// on its transmit line (sim-line), the View painting onto a control (expect-painted,
// expect-painted-count) and a wait in real time (sleep).
#include <chrono>
#include <thread>

#include "platform/comm/comm.h"
#include "platform/comm/sim_rack.h"
#include "platform/ui/headless/headless.h"
#include "scenario/runner.h"
#include "scenario/words.h"
#include "sim/sim.h"

namespace scenario {
namespace {

// Feeds traffic into the simulated rack and checks the texts last painted on a control. The sim
// steps mark simChanged_ and hand over bytes without counting a pass. The painting checks find the
// window first, then filter its last painting down to text operations, so counts and indexes
// ignore other drawing. simSlot and windowWith report their own failures, which is why a null
// result only returns.
std::vector<ui::PaintOp> paintedTexts(const ui::Window& w, int id) {
    std::vector<ui::PaintOp> texts;
    for (const ui::PaintOp& op : ui::headless().lastPainting(w, id))
        if (op.kind == ui::PaintOp::Text) texts.push_back(op);
    return texts;
}

// Colours missing from colorWords are written by component, such as rgb(1,2,3), so a mismatch can
// still be read in the report.
std::string colorName(const ui::Color& c) {
    if (const std::string_view word = wordOf(colorWords, c); !word.empty()) return std::string(word);
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace

void Runner::step(const op::SimReceive& s, const Statement& st, Context) {
    sim::SlotState* slot = simSlot(st, s.slot);
    if (!slot) return;
    // Set only after the slot was found; a refused slot number leaves the flag alone.
    simChanged_ = true;
    auto& received = slot->channels[static_cast<std::size_t>(s.channel)].received;
    // Appends, so bytes still held from earlier statements stay in front of the new ones.
    received.insert(received.end(), s.data.begin(), s.data.end());
}

void Runner::step(const op::SimLine& s, const Statement&, Context) {
    simChanged_ = true;
    // An overrun replaces the data: the statement's bytes are not sent in that case.
    if (s.overrun) return comm::simRack().overrunLine();
    comm::simRack().transmitOnLine(s.data);
}

void Runner::step(const op::Sleep& s, const Statement&, Context) {
    // Real time on purpose: inside an on-pump block the program is not pumped meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(s.ms));
}

void Runner::step(const op::ExpectPaintedCount& s, const Statement& st, Context ctx) {
    const ui::Window* w = windowWith(st, ctx, s.id);
    if (!w) return;
    const std::size_t painted = paintedTexts(*w, s.id).size();
    if (painted == static_cast<std::size_t>(s.count)) return pass();
    fail(st, std::to_string(s.count) + " texts painted", std::to_string(painted) + " texts painted");
}

void Runner::step(const op::ExpectPainted& s, const Statement& st, Context ctx) {
    const ui::Window* w = windowWith(st, ctx, s.id);
    if (!w) return;
    const std::vector<ui::PaintOp> texts = paintedTexts(*w, s.id);
    // The index counts from 0, so index 2 needs at least three painted texts.
    const auto n = static_cast<std::size_t>(s.index);
    const std::string expected = scriptText(s.text) + " " + colorName(s.color);
    // Tested before texts[n] is read; the message gives the number painted to show how far off the
    // index was.
    if (n >= texts.size())
        return fail(st, expected,
                    "no text " + std::to_string(n) + " (" + std::to_string(texts.size()) + " painted)");
    // Text and colour must both match; colours are compared by value, and their names serve only
    // the report.
    if (texts[n].text == s.text && texts[n].color == s.color) return pass();
    fail(st, expected, scriptText(texts[n].text) + " " + colorName(texts[n].color));
}

}  // namespace scenario
