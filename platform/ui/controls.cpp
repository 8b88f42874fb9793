// The window model's controls: their state as the program sets and reads it, the main window's
// status bar, and painting over a control.
#include <algorithm>

#include "platform/ui/ui_internal.h"

namespace ui {

using namespace detail;

namespace detail {

// Kinds missing from the list, such as a progress bar, never qualify; a listed kind qualifies only
// while it is both enabled and visible.
bool focusable(const Control& c) {
    switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::DefaultButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Edit:
    case ControlKind::ListBox:
    case ControlKind::DropDownList:
    case ControlKind::DropDown:
    case ControlKind::Table:
        return c.enabled && c.visible;
    default:
        return false;
    }
}

// Setters call this after storing the new value, so the backend finds the new state in the
// control. With no backend installed, or once the window is destroyed, the state still changes but
// nobody is told.
void changed(Window& w, Control& c, Change what) {
    if (currentBackend && !w.destroyed) currentBackend->controlChanged(w, c, what);
}

// -1 means the kind offers no choices at all, which setSelection must tell apart from an empty
// list or table, where the count is 0.
int choiceCount(const Control& c) {
    if (hasItems(c.kind)) return static_cast<int>(c.items.size());
    return c.kind == ControlKind::Table ? c.rows : -1;
}

// Unlike setFocus, this does not look the id up and stays silent when the focus is already there.
// A backend must be installed.
void takeFocus(Window& w, int id) {
    if (w.focus == id) return;
    w.focus = id;
    currentBackend->focusChanged(w);
}

// A drop-down's text follows the chosen item. With no selection the text stays as it was. The
// selection must already be a valid index, since it is used unchecked.
void showSelectedItem(Control& c) {
    if (c.kind == ControlKind::DropDown && c.selection >= 0)
        c.text = c.items[static_cast<std::size_t>(c.selection)];
}

}  // namespace detail

void setCaption(Window& w, std::string_view text) {
    w.caption = std::string(text);
    currentBackend->captionChanged(w);
}

std::string caption(const Window& w) { return w.caption; }

// An unknown id is ignored. Setting the same text again is still reported, unlike the on/off
// setters, which return early when nothing changes.
void setText(Window& w, int id, std::string_view text) {
    Control* c = w.find(id);
    if (!c) return;
    c->text = std::string(text);
    changed(w, *c, Change::Text);
}

std::string getText(const Window& w, int id) {
    const Control* c = w.find(id);
    return c ? c->text : std::string();
}

// Reported as the same change as setText, so a backend that wants only the added part has to
// remember how much it has already handled.
void appendText(Window& w, int id, std::string_view text) {
    Control* c = w.find(id);
    if (!c) return;
    c->text.append(text);
    changed(w, *c, Change::Text);
}

void setEnabled(Window& w, int id, bool on) {
    Control* c = w.find(id);
    if (!c || c->enabled == on) return;
    c->enabled = on;
    changed(w, *c, Change::Enabled);
}

bool isEnabled(const Window& w, int id) {
    const Control* c = w.find(id);
    return c && c->enabled;
}

void setVisible(Window& w, int id, bool on) {
    Control* c = w.find(id);
    if (!c || c->visible == on) return;
    c->visible = on;
    changed(w, *c, Change::Visible);
}

bool isVisible(const Window& w, int id) {
    const Control* c = w.find(id);
    return c && c->visible;
}

void setChecked(Window& w, int id, bool on) {
    Control* c = w.find(id);
    if (!c || c->checked == on) return;
    c->checked = on;
    changed(w, *c, Change::Checked);
}

bool isChecked(const Window& w, int id) {
    const Control* c = w.find(id);
    return c && c->checked;
}

void setTextLimit(Window& w, int id, int limit) {
    Control* c = w.find(id);
    if (!c) return;
    // A negative limit is stored as 0. Text already in the control is not shortened.
    c->limit = std::max(0, limit);
    changed(w, *c, Change::Limit);
}

int textLimit(const Window& w, int id) {
    const Control* c = w.find(id);
    return c ? c->limit : 0;
}

void setReadOnly(Window& w, int id, bool on) {
    Control* c = w.find(id);
    if (!c) return;
    c->readOnly = on;
    changed(w, *c, Change::ReadOnly);
}

// Returns the new item's index, or -1 for an unknown id or a kind without items. Adding at the end
// leaves the selected index valid.
int addItem(Window& w, int id, std::string_view text) {
    Control* c = w.find(id);
    if (!c || !hasItems(c->kind)) return -1;
    c->items.emplace_back(text);
    changed(w, *c, Change::Items);
    return static_cast<int>(c->items.size()) - 1;
}

void insertItem(Window& w, int id, int index, std::string_view text) {
    Control* c = w.find(id);
    if (!c || !hasItems(c->kind)) return;
    const int n = static_cast<int>(c->items.size());
    // An index outside the list appends: with 3 items, both -1 and 7 become 3.
    if (index < 0 || index > n) index = n;
    c->items.insert(c->items.begin() + index, std::string(text));
    // Keeps the same item selected. With item 2 selected, inserting at 1 makes the selection 3,
    // while inserting at 3 leaves it at 2. No selection (-1) is below any index and stays.
    if (c->selection >= index) ++c->selection;
    changed(w, *c, Change::Items);
}

void deleteItem(Window& w, int id, int index) {
    Control* c = w.find(id);
    if (!c || !hasItems(c->kind) || index < 0 || index >= static_cast<int>(c->items.size())) return;
    c->items.erase(c->items.begin() + index);
    // Deleting the selected item leaves nothing selected. Deleting one before it shifts the index:
    // with 2 selected, deleting 0 gives 1.
    if (c->selection == index)
        c->selection = -1;
    else if (c->selection > index)
        --c->selection;
    changed(w, *c, Change::Items);
}

void clearItems(Window& w, int id) {
    Control* c = w.find(id);
    if (!c || !hasItems(c->kind)) return;
    c->items.clear();
    c->selection = -1;
    changed(w, *c, Change::Items);
}

void setItems(Window& w, int id, std::vector<std::string> items) {
    Control* c = w.find(id);
    if (!c || !hasItems(c->kind)) return;
    c->items = std::move(items);
    // The old index would point at an unrelated item of the new list, so the selection is dropped
    // even if the items are equal.
    c->selection = -1;
    changed(w, *c, Change::Items);
}

int itemCount(const Window& w, int id) {
    const Control* c = w.find(id);
    return c ? static_cast<int>(c->items.size()) : 0;
}

std::string itemText(const Window& w, int id, int index) {
    const Control* c = w.find(id);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
    return c->items[static_cast<std::size_t>(index)];
}

void setSelection(Window& w, int id, int index) {
    Control* c = w.find(id);
    if (!c || choiceCount(*c) < 0) return;
    // An index out of range clears the selection: with 3 choices, 3 becomes -1.
    if (index < 0 || index >= choiceCount(*c)) index = -1;
    c->selection = index;
    // Rows selected in a table are dropped too, so that the single index is the whole selection.
    c->rowsSelected.clear();
    showSelectedItem(*c);
    changed(w, *c, Change::Selection);
}

int selection(const Window& w, int id) {
    const Control* c = w.find(id);
    return c ? c->selection : -1;
}

// The backend is told even when the control already has the focus. Whether the control is
// focusable is not checked here.
void setFocus(Window& w, int id) {
    if (!w.find(id)) return;
    w.focus = id;
    currentBackend->focusChanged(w);
}

int focusId(const Window& w) { return w.focus; }

void setProgress(Window& w, int id, int percent) {
    Control* c = w.find(id);
    if (!c || c->kind != ControlKind::ProgressBar) return;
    // Clamping comes before the comparison, so 130 after 100 counts as no change and is not
    // reported.
    const int value = std::clamp(percent, 0, 100);
    if (c->progress == value) return;
    c->progress = value;
    changed(w, *c, Change::Progress);
}

int progress(const Window& w, int id) {
    const Control* c = w.find(id);
    return c ? c->progress : 0;
}

void setStatusText(Window& w, int field, std::string_view text) {
    if (w.kind != WindowKind::main || field < 0 || field >= statusFieldLimit) return;
    const auto at = static_cast<std::size_t>(field);
    // Fields come into being on first use: writing field 2 of an empty bar also creates fields 0
    // and 1 with empty text.
    if (w.statusFields.size() <= at) w.statusFields.resize(at + 1);
    w.statusFields[at] = std::string(text);
    if (currentBackend && !w.destroyed) currentBackend->statusChanged(w, field);
}

std::string statusText(const Window& w, int field) {
    if (field < 0 || static_cast<std::size_t>(field) >= w.statusFields.size()) return {};
    return w.statusFields[static_cast<std::size_t>(field)];
}

// The operations go straight to the backend; the control itself keeps no copy of them.
void paint(Window& w, int id, std::span<const PaintOp> ops) {
    Control* c = w.find(id);
    if (!c) return;
    currentBackend->paint(w, *c, ops);
}

Rect formatRect(const Window& w, int id) {
    const Control* c = w.find(id);
    if (!c) return {};
    return currentBackend->formatRect(w, *c);
}

TextExtent textExtent(const Window& w, int controlId, std::string_view text) {
    const Control* c = w.find(controlId);
    if (!c) return {};
    return currentBackend->textExtent(w, *c, text);
}

}  // namespace ui
