// What a person does in a window, the same for every backend and the scripted user: clicks with
// the radio group rule, selections, typing, the focus, the window's accelerators and the
// dialog keyboard (Enter, Escape, the Tab cycle, the arrow keys in a radio group, the keys that
// move through a table), the menu, the close box. Editing a table's cells is in tables.cpp, the
// resizing of a window in window_size.cpp.
#include <algorithm>
#include <optional>

#include "platform/ui/ui_internal.h"

namespace ui {

using namespace detail;

namespace user {

namespace {
bool usable(const Control* c) { return c && c->enabled && c->visible; }

void command(Window& w, int id, Notify code) { sendEvent(w, Event{EventType::Command, id, code}); }

std::size_t indexIn(const Window& w, const Control& c) {
    return static_cast<std::size_t>(&c - w.controls().data());
}

struct Range {
    std::size_t first, last;  // [first, last)
};

// The group that holds index i: it starts at a control marked as group start and runs up to
// the next one.
Range groupOf(const std::vector<Control>& cs, std::size_t i) {
    std::size_t first = i;
    while (first > 0 && !(cs[first].style & style::group)) --first;
    std::size_t last = i + 1;
    while (last < cs.size() && !(cs[last].style & style::group)) ++last;
    return Range{first, last};
}

// Clears the other radio buttons of the group that holds index i.
void clearGroupOf(Window& w, std::size_t i) {
    auto& cs = w.controls();
    const Range g = groupOf(cs, i);
    for (std::size_t k = g.first; k < g.last; ++k)
        if (k != i && cs[k].kind == ControlKind::RadioButton && cs[k].checked) {
            cs[k].checked = false;
            changed(w, cs[k], Change::Checked);
        }
}

// A radio group is one Tab stop: its checked button, or its first one when none is checked
// (of those the user can reach). Every other control that takes the focus is a stop of its own.
bool isTabStop(const std::vector<Control>& cs, std::size_t i) {
    if (!focusable(cs[i])) return false;
    if (cs[i].kind != ControlKind::RadioButton) return true;
    const Range g = groupOf(cs, i);
    std::optional<std::size_t> first;
    for (std::size_t k = g.first; k < g.last; ++k) {
        if (cs[k].kind != ControlKind::RadioButton || !focusable(cs[k])) continue;
        if (cs[k].checked) return k == i;
        if (!first) first = k;
    }
    return first == i;
}

// Tab (forward) and Shift+Tab through the stops in template order, wrapping around. Without a
// focus the cycle starts at its first (Tab) or last (Shift+Tab) stop.
bool cycleFocus(Window& w, bool forward) {
    const auto& cs = w.controls();
    const std::size_t n = cs.size();
    const Control* f = w.find(w.focus);
    const std::size_t at = f ? indexIn(w, *f) : (forward ? n - 1 : 0);
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t k = forward ? (at + step) % n : (at + n - step) % n;
        if (!isTabStop(cs, k)) continue;
        takeFocus(w, cs[k].id);
        return true;
    }
    return false;
}

bool isArrow(Key k) { return k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down; }

// An arrow key on a radio button checks the next or previous button of its group that the
// user can reach, wrapping around, as a click on it does.
bool moveInGroup(Window& w, bool forward) {
    const Control* f = w.find(w.focus);
    if (!f || f->kind != ControlKind::RadioButton) return false;
    const auto& cs = w.controls();
    const std::size_t i = indexIn(w, *f);
    const Range g = groupOf(cs, i);
    const std::size_t size = g.last - g.first;
    for (std::size_t step = 1; step <= size; ++step) {
        const std::size_t k = g.first + (i - g.first + (forward ? step : size - step)) % size;
        if (cs[k].kind != ControlKind::RadioButton || !usable(&cs[k])) continue;
        if (k == i && cs[k].checked) return true;  // no other button to go to
        return click(w, cs[k].id);
    }
    return true;
}

// Up and Down on a list box move its selection by a row, as the list box itself does (a list
// without a selection gets its first row); at either end the selection stays.
bool moveInList(Window& w, Key k) {
    const Control* f = w.find(w.focus);
    if (!f || f->kind != ControlKind::ListBox || (k != Key::Up && k != Key::Down)) return false;
    if (f->items.empty()) return true;
    const int last = static_cast<int>(f->items.size()) - 1;
    const int to = f->selection < 0 ? 0 : std::clamp(f->selection + (k == Key::Down ? 1 : -1), 0, last);
    if (to == f->selection) return true;
    return select(w, f->id, to);
}

// What the headless backends take for a page of a table: the rows its place holds below the
// heading, one a line of this height (a text line of 8 dialog units and the room around it).
constexpr int tableLineUnits = 12;

int tablePage(const Control& c) {
    return std::max(1, (c.place.bottom - c.place.top - tableLineUnits) / tableLineUnits);
}

// The row a key moves a table's selection to, as a table view moves it; a table without a
// selection goes to its first row (Up, Down, Home, PageUp, PageDown) or its last (End).
std::optional<int> tableRowAfter(const Control& c, Key k) {
    const int last = c.rows - 1;
    const int at = c.selection;
    switch (k) {
    case Key::Up:
        return at < 0 ? 0 : at - 1;
    case Key::Down:
        return at < 0 ? 0 : at + 1;
    case Key::Home:
        return 0;
    case Key::End:
        return last;
    case Key::PageUp:
        return at < 0 ? 0 : at - tablePage(c);
    case Key::PageDown:
        return at < 0 ? 0 : at + tablePage(c);
    default:
        return std::nullopt;
    }
}

// The keys that move a focused table's selection; at either end it stays.
bool moveInTable(Window& w, Key k) {
    const Control* f = w.find(w.focus);
    if (!f || f->kind != ControlKind::Table) return false;
    const std::optional<int> row = tableRowAfter(*f, k);
    if (!row) return false;
    if (f->rows == 0) return true;
    const int to = std::clamp(*row, 0, f->rows - 1);
    if (to == f->selection) return true;
    return select(w, f->id, to);
}

// Enter on a focused table's selected row is a double click on it.
bool enterOnTable(Window& w) {
    const Control* f = w.find(w.focus);
    if (!f || f->kind != ControlKind::Table || !usable(f) || f->selection < 0) return false;
    return doubleClick(w, f->id, f->selection);
}

bool accelerator(Window& w, Key k) {
    if (!w.accelerators) return false;
    for (const Accelerator& a : w.accelerators->entries) {
        if (a.key != k) continue;
        bool found = false;
        const bool reachable = commandReachable(w.menu, a.command, found);
        if (found && !reachable) return false;
        command(w, a.command, Notify::None);
        return true;
    }
    return false;
}

bool dialogKey(Window& w, Key k) {
    switch (k) {
    case Key::Escape:
        command(w, idCancel, Notify::None);
        return true;
    case Key::Enter: {
        if (enterOnTable(w)) return true;
        const Control* f = w.find(w.focus);
        if (f && (f->kind == ControlKind::Button || f->kind == ControlKind::DefaultButton) && usable(f))
            return click(w, f->id);
        for (const Control& c : w.controls())
            if (c.kind == ControlKind::DefaultButton) return usable(&c) && click(w, c.id);
        command(w, idOk, Notify::None);
        return true;
    }
    case Key::Tab:
        return cycleFocus(w, true);
    case Key::ShiftTab:
        return cycleFocus(w, false);
    default:
        return false;
    }
}
}  // namespace

bool click(Window& w, int id) {
    Control* c = w.find(id);
    if (!usable(c)) return false;
    switch (c->kind) {
    case ControlKind::RadioButton: {
        const std::size_t i = indexIn(w, *c);
        if (!c->checked) {
            c->checked = true;
            changed(w, *c, Change::Checked);
        }
        clearGroupOf(w, i);
        break;
    }
    case ControlKind::CheckBox:
        c->checked = !c->checked;
        changed(w, *c, Change::Checked);
        break;
    case ControlKind::Button:
    case ControlKind::DefaultButton:
        break;
    default:
        return false;
    }
    takeFocus(w, id);
    command(w, id, Notify::Clicked);
    return true;
}

bool select(Window& w, int id, int index) {
    Control* c = w.find(id);
    if (!usable(c) || index < 0 || index >= choiceCount(*c)) return false;
    takeFocus(w, id);
    c->selection = index;
    c->rowsSelected.clear();
    showSelectedItem(*c);
    changed(w, *c, Change::Selection);
    command(w, id, Notify::SelChange);
    return true;
}

bool doubleClick(Window& w, int id, int index) {
    Control* c = w.find(id);
    if (!usable(c) || (c->kind != ControlKind::ListBox && c->kind != ControlKind::Table)) return false;
    if (!select(w, id, index)) return false;
    if (isWindowAlive(&w)) command(w, id, Notify::DblClick);
    return true;
}

bool setText(Window& w, int id, std::string_view text) {
    Control* c = w.find(id);
    const bool field = c && (c->kind == ControlKind::Edit || c->kind == ControlKind::DropDown);
    if (!usable(c) || !field || c->readOnly) return false;
    takeFocus(w, id);
    if (c->limit > 0 && text.size() > static_cast<std::size_t>(c->limit)) text = text.substr(0, c->limit);
    c->text = std::string(text);
    // What is typed into a drop-down's field selects the item of that text, or none.
    if (c->kind == ControlKind::DropDown) {
        const auto at = std::find(c->items.begin(), c->items.end(), c->text);
        c->selection = at == c->items.end() ? -1 : static_cast<int>(at - c->items.begin());
    }
    changed(w, *c, Change::Text);
    command(w, id, Notify::EditChange);
    return true;
}

bool focus(Window& w, int id) {
    Control* c = w.find(id);
    if (!c || !focusable(*c)) return false;
    takeFocus(w, id);
    return true;
}

bool menuCommand(Window& w, int commandId) {
    bool found = false;
    if (!commandReachable(w.menu, commandId, found)) return false;
    command(w, commandId, Notify::None);
    return true;
}

bool key(Window& w, Key k) {
    if (accelerator(w, k)) return true;
    if (moveInTable(w, k)) return true;
    if (isArrow(k)) return moveInList(w, k) || moveInGroup(w, k == Key::Right || k == Key::Down);
    if (w.kind == WindowKind::main) return false;
    return dialogKey(w, k);
}

bool close(Window& w) {
    if (w.kind == WindowKind::main) {
        sendEvent(w, Event{EventType::Close});
        return true;
    }
    command(w, idCancel, Notify::None);
    return true;
}

}  // namespace user

}  // namespace ui
