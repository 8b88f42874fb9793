// The Line window's rules that answer the module's frames: "when frame #n arrives (its check ok,
// or any) send frame #m after d ms", each on or off, with how often it fired. The cells are
// edited in place; an edit that names no such frame or no such value is refused with a message
// that says what is expected.
#include <charconv>

#include "line/frame_send.h"
#include "monitor/capture.h"
#include "monitor/line_window_parts.h"
#include "resources/line_window_ids.h"

namespace vorn::linepart {

using namespace linewindow;

namespace {

LineWindowState& state = monitorState.line;

std::string frameText(int k) {
    if (!state.document || k < 0 || k >= frameCountMax) return "#" + std::to_string(k);
    return "#" + std::to_string(k) + " " + std::string(fieldText(state.document->frames[k].frameName));
}

std::string ruleCell(int row, int column) {
    if (row < 0 || static_cast<std::size_t>(row) >= state.rules.size()) return "";
    const line::ReplyRule& r = state.rules[static_cast<std::size_t>(row)];
    switch (column) {
    case onColumn:
        return r.on ? "on" : "off";
    case whenColumn:
        return frameText(r.when);
    case conditionColumn:
        return r.anyCheck ? "any" : "ok";
    case replyColumn:
        return frameText(r.send);
    case delayColumn:
        return std::to_string(r.delayMs);
    case firedColumn:
        return std::to_string(r.fired);
    default:
        return "";
    }
}

ui::RowTone ruleTone(int row) {
    const bool off = row >= 0 && static_cast<std::size_t>(row) < state.rules.size() &&
                     !state.rules[static_cast<std::size_t>(row)].on;
    return off ? ui::RowTone::Quiet : ui::RowTone::Normal;
}

// A frame number as typed: "1", or "#1 WEIGHT" as the cell shows it.
std::optional<int> frameNumber(std::string text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '#')) text.erase(0, 1);
    int v = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || (end != text.data() + text.size() && *end != ' ')) return std::nullopt;
    return v;
}

// The frame that the rule waits for must be a send frame (what the PC receives), the one it
// sends one with bytes; the reason when not.
std::string frameProblem(int k, bool waitedFor) {
    std::string error;
    if (!state.document || !line::sendableFrame(*state.document, k, error)) return error;
    if (waitedFor && state.document->frames[k].txRx != 1)
        return "frame " + std::to_string(k) + " is no send frame: the PC receives the module's send frames";
    return {};
}

// The edit applied to the rule; the message when it is refused.
std::string apply(line::ReplyRule& r, int column, const std::string& text) {
    if (column == onColumn || column == conditionColumn) {
        const bool yes = text == "on" || text == "1" || text == "yes" || text == "any";
        const bool no = text == "off" || text == "0" || text == "no" || text == "ok";
        if (!yes && !no)
            return column == onColumn ? "On: type on or off." : "Check: type ok (not when bad) or any.";
        (column == onColumn ? r.on : r.anyCheck) = yes;
        return {};
    }
    if (column == delayColumn) {
        std::uint32_t ms = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || ms > 3'600'000)
            return "Delay: 0 to 3600000 ms after the frame's last byte.";
        r.delayMs = ms;
        return {};
    }
    const auto k = frameNumber(text);
    const bool waitedFor = column == whenColumn;
    if (!k) return std::string(waitedFor ? "When" : "Send") + ": type a frame number, 0 to 63.";
    if (std::string problem = frameProblem(*k, waitedFor); !problem.empty()) return problem + ".";
    (waitedFor ? r.when : r.send) = *k;
    return {};
}

void ruleEdited(ui::Window& w) {
    const ui::CellEdit e = ui::lastCellEdit(w, rulesTable);
    if (e.row < 0 || static_cast<std::size_t>(e.row) >= state.rules.size()) return;
    line::ReplyRule& r = state.rules[static_cast<std::size_t>(e.row)];
    if (const std::string refused = apply(r, e.column, e.text); !refused.empty()) tell(w, refused);
    ui::refreshRows(w, rulesTable, e.row, e.row);
    giveRules(state);
}

// A new rule: the first send frame of the document answered by its first receive frame.
void addRule(ui::Window& w) {
    if (!state.document) return;
    line::ReplyRule r{true, -1, false, -1, 0};
    for (int k = 0; k < frameCountMax; ++k) {
        if (!frameProblem(k, true).empty()) continue;
        r.when = k;
        break;
    }
    for (int k = 0; k < frameCountMax && r.send < 0; ++k)
        if (frameProblem(k, false).empty() && state.document->frames[k].txRx == 2) r.send = k;
    if (r.send < 0) r.send = r.when;
    if (r.when < 0) {
        tell(w, "The document has no send frame for a rule to wait for.");
        return;
    }
    state.rules.push_back(r);
    ui::setRowCount(w, rulesTable, static_cast<int>(state.rules.size()));
    ui::setSelection(w, rulesTable, static_cast<int>(state.rules.size()) - 1);
    giveRules(state);
}

void removeRule(ui::Window& w) {
    const int row = ui::selection(w, rulesTable);
    if (row < 0 || static_cast<std::size_t>(row) >= state.rules.size()) return;
    state.rules.erase(state.rules.begin() + row);
    ui::setRowCount(w, rulesTable, static_cast<int>(state.rules.size()));
    ui::refreshRows(w, rulesTable, 0, static_cast<int>(state.rules.size()) - 1);
    // The session's counts follow the rules they belong to.
    if (state.worker)
        state.worker->post([row](line::LineEngine& engine, line::LineWorker::Notes&) {
            std::vector<line::ReplyRule> rules = engine.rules();
            if (static_cast<std::size_t>(row) < rules.size()) rules.erase(rules.begin() + row);
            engine.setRules(std::move(rules));
        });
    giveRules(state);
}

}  // namespace

void setUpRulesPanel(ui::Window& w) {
    ui::setTableColumns(w, rulesTable,
                        {{"On", 18, true},
                         {"When", 50, true},
                         {"Check", 26, true},
                         {"Send", 50, true},
                         {"Delay", 26, true},
                         {"Fired", 22}});
    ui::setTableSource(w, rulesTable, ui::TableSource{ruleCell, ruleTone});
    ui::setRowCount(w, rulesTable, static_cast<int>(state.rules.size()));
}

bool rulesPanelCommand(ui::Window& w, const ui::Event& e) {
    switch (e.id) {
    case rulesTable:
        if (e.code == ui::Notify::CellEdited) ruleEdited(w);
        if (e.code == ui::Notify::DblClick) {
            const int row = ui::selection(w, rulesTable);
            if (row >= 0 && static_cast<std::size_t>(row) < state.rules.size()) {
                state.rules[static_cast<std::size_t>(row)].on =
                    !state.rules[static_cast<std::size_t>(row)].on;
                ui::refreshRows(w, rulesTable, row, row);
                giveRules(state);
            }
        }
        return true;
    case addRuleButton:
        addRule(w);
        return true;
    case removeRuleButton:
        removeRule(w);
        return true;
    default:
        return false;
    }
}

void showRuleCounts(ui::Window& w, const std::vector<line::ReplyRule>& counted) {
    for (std::size_t k = 0; k < state.rules.size() && k < counted.size(); ++k) {
        if (state.rules[k].fired == counted[k].fired) continue;
        state.rules[k].fired = counted[k].fired;
        ui::refreshRows(w, rulesTable, static_cast<int>(k), static_cast<int>(k));
    }
}

void giveRules(LineWindowState& s) {
    if (!s.worker) return;
    // The counts stay the session's: a rule fired meanwhile keeps its count.
    s.worker->post([rules = s.rules](line::LineEngine& engine, line::LineWorker::Notes&) {
        std::vector<line::ReplyRule> next = rules;
        const std::vector<line::ReplyRule>& now = engine.rules();
        for (std::size_t k = 0; k < next.size(); ++k) next[k].fired = k < now.size() ? now[k].fired : 0;
        engine.setRules(std::move(next));
    });
}

}  // namespace vorn::linepart
