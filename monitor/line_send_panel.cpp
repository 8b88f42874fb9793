// The Line window's frame to send: the document's frames (receive frames first: they are what
// the module expects from the outside device), the chosen frame's segments with its array
// elements to fill in (decimal or 0x hex, 0..255, a refusal naming the element), its check as
// its rule gives it or as typed where we do not compute it, the bytes that will go, and Send,
// Repeat (every N ms, N times or until stopped) and bytes typed in hexadecimal.
#include <charconv>

#include "document/hex_digits.h"
#include "document/segment_kind.h"
#include "frames/block_check.h"
#include "line/frame_send.h"
#include "monitor/capture.h"
#include "monitor/line_window_parts.h"
#include "resources/line_window_ids.h"

namespace vorn::linepart {

using namespace linewindow;

namespace {

LineWindowState& state = monitorState.line;

int chosenFrame(const ui::Window& w) {
    const int k = ui::selection(w, frameList);
    return k >= 0 && static_cast<std::size_t>(k) < state.frameChoices.size()
               ? state.frameChoices[static_cast<std::size_t>(k)]
               : -1;
}

std::optional<frames::FrameWire> chosenWire(const ui::Window& w) {
    std::string ignored;
    const int k = chosenFrame(w);
    if (k < 0 || !state.document) return std::nullopt;
    return line::sendableFrame(*state.document, k, ignored);
}

std::vector<LineElementRow> rowsOf(const frames::FrameWire& f) {
    std::vector<LineElementRow> rows;
    std::map<std::string, std::size_t> next;
    for (const frames::WireSegment& s : f.segments) {
        const std::string sg = "SG" + std::to_string(s.number);
        if (isConstKind(s.kind)) {
            const std::string text(s.constant.begin(), s.constant.end());
            rows.push_back({s.number, true, "", 0, sg + " constant",
                            s.kind == KindConstAscii ? "\"" + text + "\"" : "",
                            vorn::hexText(s.constant, " ")});
            continue;
        }
        const std::string area(frames::areaOf(s.designator));
        std::size_t& from = next[area];
        for (std::uint32_t k = 0; k < s.size; ++k, ++from)
            rows.push_back(
                {s.number, false, area, from, sg + " " + area + "[" + std::to_string(from) + "]", "", ""});
    }
    return rows;
}

std::uint8_t valueOf(int frame, const LineElementRow& r) {
    const auto f = state.values.find(frame);
    if (f == state.values.end()) return 0;
    const auto a = f->second.find(r.area);
    return a != f->second.end() && r.index < a->second.size() ? a->second[r.index] : 0;
}

std::vector<LineElementRow>& shownRows() { return state.elementRows; }

std::string elementCell(int row, int column) {
    const std::vector<LineElementRow>& rows = shownRows();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return "";
    const LineElementRow& r = rows[static_cast<std::size_t>(row)];
    if (column == segmentColumn) return r.label;
    if (r.constant) return column == valueColumn ? r.fixed : r.fixedHex;
    const std::uint8_t v = valueOf(state.window ? chosenFrame(*state.window) : -1, r);
    return column == valueColumn ? std::to_string(v) : vorn::hexText(v);
}

ui::RowTone elementTone(int row) {
    const std::vector<LineElementRow>& rows = shownRows();
    const bool constant = row >= 0 && static_cast<std::size_t>(row) < rows.size() &&
                          rows[static_cast<std::size_t>(row)].constant;
    return constant ? ui::RowTone::Quiet : ui::RowTone::Normal;
}

// The frame as it would go now, or the reason it cannot.
bool prepared(const ui::Window& w, line::PreparedSend& p, std::string& error) {
    if (!state.document) return false;
    line::FrameSend s{chosenFrame(w)};
    if (const auto v = state.values.find(s.frame); v != state.values.end()) s.values = v->second;
    const std::string check = ui::getText(w, checkField);
    if (!check.empty()) {
        s.check = line::checkValue(check);
        if (!s.check) {
            error = "The check \"" + check + "\" is not two hexadecimal digits (for example 7A).";
            return false;
        }
    }
    return line::prepareSend(*state.document, s, p, error);
}

std::string ruleOf(const frames::FrameWire& f) {
    const char* name = frames::ruleName(f.bcc.bccRule);
    return name ? name : "rule " + std::to_string(f.bcc.bccRule);
}

void showCheckAndBytes(ui::Window& w) {
    const auto f = chosenWire(w);
    const bool hasCheck = f && f->hasCheck();
    ui::setEnabled(w, checkField, hasCheck);
    line::PreparedSend p;
    std::string error;
    if (!f || !prepared(w, p, error)) {
        ui::setText(w, checkNote, f ? error : "");
        ui::setText(w, bytesText, "");
        return;
    }
    std::string note = "No check place.";
    if (hasCheck && p.encoded.computed)
        note = ui::getText(w, checkField).empty()
                   ? "Computed: " + vorn::hexText(*p.encoded.computed) + " by " + ruleOf(*f) + "."
                   : "Sent instead of the computed " + vorn::hexText(*p.encoded.computed) + ".";
    else if (hasCheck)
        note = ruleOf(*f) + " is not computed here: type the check (00 if empty).";
    ui::setText(w, checkNote, note);
    ui::setText(w, bytesText, "Bytes: " + vorn::hexText(p.encoded.bytes, " "));
}

void showFrame(ui::Window& w) {
    const auto f = chosenWire(w);
    shownRows() = f ? rowsOf(*f) : std::vector<LineElementRow>{};
    ui::setRowCount(w, elementTable, static_cast<int>(shownRows().size()));
    ui::refreshRows(w, elementTable, 0, static_cast<int>(shownRows().size()) - 1);
    const auto check = state.checks.find(chosenFrame(w));
    ui::setText(w, checkField, check == state.checks.end() ? "" : check->second);
    showCheckAndBytes(w);
}

void elementEdited(ui::Window& w) {
    const ui::CellEdit e = ui::lastCellEdit(w, elementTable);
    const std::vector<LineElementRow>& rows = shownRows();
    if (e.row < 0 || static_cast<std::size_t>(e.row) >= rows.size()) return;
    const LineElementRow& r = rows[static_cast<std::size_t>(e.row)];
    if (r.constant) {
        tell(w, r.label + " is a constant of the frame: it goes as it stands.", ui::Icon::Information);
        return;
    }
    const auto v = line::elementValue(e.text);
    if (!v) {
        tell(w, r.label + ": \"" + e.text +
                    "\" is out of range: an element is 0 to 255, in decimal or as 0x hex.");
        ui::refreshRows(w, elementTable, e.row, e.row);
        return;
    }
    std::vector<std::uint8_t>& area = state.values[chosenFrame(w)][r.area];
    if (area.size() <= r.index) area.resize(r.index + 1, 0);
    area[r.index] = *v;
    ui::refreshRows(w, elementTable, e.row, e.row);
    showCheckAndBytes(w);
    giveReplyValues(state);
}

std::optional<std::uint64_t> numberIn(const ui::Window& w, int id) {
    const std::string text = ui::getText(w, id);
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

bool sendNow(ui::Window& w, bool repeat) {
    line::PreparedSend p;
    std::string error;
    if (!prepared(w, p, error)) {
        tell(w, error);
        return false;
    }
    line::FrameSend s{p.frame, state.values[p.frame], line::checkValue(ui::getText(w, checkField))};
    if (!repeat) {
        state.worker->post([s](line::LineEngine& engine, line::LineWorker::Notes& notes) {
            std::string error, note;
            if (!engine.send(s, error, &note)) notes.push_back(error);
            if (!note.empty()) notes.push_back(note);
        });
        return true;
    }
    const auto every = numberIn(w, everyField);
    const std::string timesText = ui::getText(w, timesField);
    const auto times = numberIn(w, timesField);
    if (!every || *every < 1 || *every > 3'600'000) {
        tell(w, "Every: a repeat is every 1 to 3600000 ms.");
        return false;
    }
    if (!timesText.empty() && (!times || *times < 1)) {
        tell(w, "Times: a number of repeats from 1 on, or empty to repeat until Stop Repeat.");
        return false;
    }
    const std::optional<std::uint64_t> rounds = timesText.empty() ? std::nullopt : times;
    state.worker->post([s, every, rounds](line::LineEngine& engine, line::LineWorker::Notes& notes) {
        std::string error;
        if (!engine.repeat({s}, static_cast<std::uint32_t>(*every), rounds, error)) notes.push_back(error);
    });
    state.repeating = true;
    enableSending(w, true);
    return true;
}

// "02 52 30", "025230" or "02,52": pairs of hexadecimal digits.
std::optional<std::vector<std::uint8_t>> hexBytes(const std::string& text) {
    std::vector<std::uint8_t> out;
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != ',' && c != '\t') digits += c;
    if (digits.empty() || digits.size() % 2 != 0) return std::nullopt;
    for (std::size_t k = 0; k < digits.size(); k += 2) {
        const auto b =
            vorn::hexPair(static_cast<std::uint8_t>(digits[k]), static_cast<std::uint8_t>(digits[k + 1]));
        if (!b) return std::nullopt;
        out.push_back(*b);
    }
    return out;
}

void sendHex(ui::Window& w) {
    const auto bytes = hexBytes(ui::getText(w, hexField));
    if (!bytes) {
        tell(w, "Bytes: pairs of hexadecimal digits, for example 02 52 03.");
        return;
    }
    state.worker->post(
        [b = *bytes](line::LineEngine& engine, line::LineWorker::Notes&) { engine.sendRaw(b); });
}

}  // namespace

void setUpSendPanel(ui::Window& w) {
    ui::setTableColumns(w, elementTable, {{"Segment", 74}, {"Value", 48, true}, {"Hex", 40}});
    ui::setTableSource(w, elementTable, ui::TableSource{elementCell, elementTone});
    ui::setTextLimit(w, checkField, 2);
    ui::setTextLimit(w, everyField, 7);
    ui::setTextLimit(w, timesField, 10);
    fillFrameList(w);
}

void fillFrameList(ui::Window& w) {
    const int before = chosenFrame(w);
    state.frameChoices.clear();
    ui::clearItems(w, frameList);
    if (state.document)
        for (const int txRx : {2, 1, 0}) {
            for (int k = 0; k < frameCountMax; ++k) {
                const FrameRecord& r = state.document->frames[k];
                const bool inGroup = txRx == 0 ? r.txRx != 1 && r.txRx != 2 : r.txRx == txRx;
                if (fieldText(r.frameName).empty() || !inGroup) continue;
                state.frameChoices.push_back(k);
                const char* way = r.txRx == 2 ? "receive" : r.txRx == 1 ? "send" : "Tx/Rx not set";
                ui::addItem(
                    w, frameList,
                    "#" + std::to_string(k) + " " + std::string(fieldText(r.frameName)) + " (" + way + ")");
            }
        }
    int select = state.frameChoices.empty() ? -1 : 0;
    for (std::size_t i = 0; i < state.frameChoices.size(); ++i)
        if (state.frameChoices[i] == before) select = static_cast<int>(i);
    ui::setSelection(w, frameList, select);
    showFrame(w);
}

void enableSending(ui::Window& w, bool running) {
    for (const int id : {sendButton, repeatButton, sendHexButton}) ui::setEnabled(w, id, running);
    ui::setEnabled(w, stopRepeatButton, running && state.repeating);
}

void giveReplyValues(LineWindowState& s) {
    if (!s.worker) return;
    for (const auto& [frame, values] : s.values)
        s.worker->post(
            [send = line::FrameSend{frame, values, line::checkValue(s.checks[frame])}](
                line::LineEngine& engine, line::LineWorker::Notes&) { engine.setReplyValues(send); });
}

bool sendPanelCommand(ui::Window& w, const ui::Event& e) {
    switch (e.id) {
    case frameList:
        if (e.code == ui::Notify::SelChange) showFrame(w);
        return true;
    case elementTable:
        if (e.code == ui::Notify::CellEdited) elementEdited(w);
        return true;
    case checkField:
        if (e.code != ui::Notify::EditChange) return true;
        state.checks[chosenFrame(w)] = ui::getText(w, checkField);
        showCheckAndBytes(w);
        giveReplyValues(state);
        return true;
    case sendButton:
        if (state.worker) sendNow(w, false);
        return true;
    case repeatButton:
        if (state.worker) sendNow(w, true);
        return true;
    case stopRepeatButton:
        if (state.worker)
            state.worker->post(
                [](line::LineEngine& engine, line::LineWorker::Notes&) { engine.stopRepeat(); });
        state.repeating = false;
        enableSending(w, state.worker != nullptr);
        return true;
    case sendHexButton:
        if (state.worker) sendHex(w);
        return true;
    default:
        return false;
    }
}

}  // namespace vorn::linepart
