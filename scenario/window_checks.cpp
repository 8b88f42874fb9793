// The expectations on what the user sees: message boxes, file dialogs, beeps, the caption, the
// menus and the controls of the innermost window, and the main window's status bar.
#include "platform/ui/ui.h"
#include "scenario/runner.h"
#include "scenario/text_pattern.h"
#include "scenario/words.h"

namespace scenario {
namespace {

// Lists the fields in the order ExpectMessage uses for its expected text, so that a report's two
// halves line up.
std::string describe(const ui::MessageRecord& m) {
    return scriptText(m.text) + " " + scriptText(m.caption) + " " + std::string(wordOf(iconWords, m.icon)) +
           " " + std::string(wordOf(buttonWords, m.buttons));
}

// A list or drop-down list shows its selected item; other controls, a drop-down with an edit
// field among them, their text.
bool showsSelection(const ui::Control& c) {
    return ui::hasItems(c.kind) && c.kind != ui::ControlKind::DropDown;
}

std::string shownText(const ui::Control& c) {
    if (!showsSelection(c)) return c.text;
    // No selection and an index past the last item both give an empty text, and items is never
    // indexed out of range.
    if (c.selection < 0 || c.selection >= static_cast<int>(c.items.size())) return {};
    return c.items[static_cast<std::size_t>(c.selection)];
}

// Marks a missing selection, which would otherwise read like a selected item with empty text.
std::string shownTextDescribed(const ui::Control& c) {
    if (showsSelection(c) && c.selection < 0) return "\"\" (no selection)";
    return scriptText(shownText(c));
}

std::string itemList(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : " ") + scriptText(s);
    return out.empty() ? "(no items)" : out;
}

std::string selectionText(int index) { return index < 0 ? "none" : std::to_string(index); }

// Searches depth first and returns the first hit, so the earlier of two items with the same id
// counts. An entry with items of its own is a pop-up: its id is not compared, only its items are
// searched. The pointer leads into the given entries and holds only while they stay unchanged.
const ui::MenuEntry* findItem(const std::vector<ui::MenuEntry>& entries, int id) {
    for (const ui::MenuEntry& e : entries) {
        // Id 0 is refused, so a statement asking for it ends in "no such menu item".
        if (e.items.empty() && e.id == id && id != 0) return &e;
        if (const ui::MenuEntry* inner = findItem(e.items, id)) return inner;
    }
    return nullptr;
}

std::string enabledWord(bool on) { return std::string(wordOf(enabledWords, on)); }

}  // namespace

// Uses up one message box per statement; nextMessage_ is the index of the first box not yet
// checked. Icon and buttons are compared, and named in the expected text, only when the statement
// gives them.
void Runner::step(const op::ExpectMessage& s, const Statement& st, Context) {
    const auto& log = ui::headless().messages;
    std::string expected = scriptText(s.text) + " " + scriptText(s.caption);
    if (s.icon) expected += " " + std::string(wordOf(iconWords, *s.icon));
    if (s.buttons) expected += " " + std::string(wordOf(buttonWords, *s.buttons));
    if (nextMessage_ >= log.size()) return fail(st, expected, "no further message box");
    // The index moves on even when the box differs, so one mismatch does not shift the statements
    // after it.
    const ui::MessageRecord& m = log[nextMessage_++];
    const bool same = m.text == s.text && m.caption == s.caption && (!s.icon || *s.icon == m.icon) &&
                      (!s.buttons || *s.buttons == m.buttons);
    if (same) return pass();
    fail(st, expected, describe(m));
}

void Runner::step(const op::ExpectNoMessage&, const Statement& st, Context) {
    const auto& log = ui::headless().messages;
    if (nextMessage_ >= log.size()) return pass();
    std::string extra;
    // Moves past the surplus boxes while describing them, so they are reported once and the next
    // ExpectMessage starts with a later box.
    for (; nextMessage_ < log.size(); ++nextMessage_)
        extra += (extra.empty() ? "" : "; ") + describe(log[nextMessage_]);
    fail(st, "no further message box", extra);
}

// Works like ExpectMessage but with an index of its own, so the order between file dialogs and
// message boxes is not checked.
void Runner::step(const op::ExpectFileDialog& s, const Statement& st, Context) {
    const auto& log = ui::headless().fileDialogs;
    const std::string expected = s.save ? "a save dialog" : "an open dialog";
    if (nextFileDialog_ >= log.size()) return fail(st, expected, "no further file dialog");
    const ui::FileDialogRecord& d = log[nextFileDialog_++];
    if (d.request.save == s.save) return pass();
    fail(st, expected, d.request.save ? "a save dialog" : "an open dialog");
}

void Runner::step(const op::ExpectBeep&, const Statement& st, Context) {
    // Beeps are only counted, and each statement uses up one: with beeps at 3 and beepsSeen_ at 1,
    // two statements pass and a third fails.
    if (ui::headless().beeps > beepsSeen_) {
        ++beepsSeen_;
        return pass();
    }
    fail(st, "a beep", "no further beep");
}

void Runner::step(const op::ExpectNoBeep&, const Statement& st, Context) {
    // With 5 beeps and 3 seen, extra is 2 and the report says "2 beeps". Catching up on the next
    // line, pass or fail, keeps them from being reported again.
    const int extra = ui::headless().beeps - beepsSeen_;
    beepsSeen_ = ui::headless().beeps;
    if (extra == 0) return pass();
    fail(st, "no further beep", std::to_string(extra) + (extra == 1 ? " beep" : " beeps"));
}

void Runner::step(const op::ExpectWindow& s, const Statement& st, Context) {
    const bool open = ui::isWindowAlive(ui::mainWindow());
    if (open == s.open) return pass();
    fail(st, s.open ? "the main window open" : "the main window closed",
         open ? "it is open" : "it is closed");
}

// The status bar is the main window's, whichever window is innermost.
void Runner::step(const op::ExpectStatus& s, const Statement& st, Context) {
    // The default Context stands in for the step's own, which is left unnamed. On null the step
    // ends without a pass or fail of its own.
    ui::Window* main = target(st, Context{});
    if (!main) return;
    const std::string shown = ui::statusText(*main, s.field);
    if (shown == s.text) return pass();
    fail(st, scriptText(s.text), scriptText(shown));
}

// The same with a pattern ('?' one character, '*' any run), for a text that holds the system's
// own words, such as why a port would not open.
void Runner::step(const op::ExpectStatusLike& s, const Statement& st, Context) {
    ui::Window* main = target(st, Context{});
    if (!main) return;
    const std::string shown = ui::statusText(*main, s.field);
    // The shown text must come first: both parameters are string views, so swapped arguments would
    // compile and treat a '?' in the shown text as a wildcard.
    if (matchesPattern(shown, s.pattern)) return pass();
    fail(st, scriptText(s.pattern), scriptText(shown));
}

void Runner::step(const op::ExpectCaption& s, const Statement& st, Context ctx) {
    ui::Window* w = target(st, ctx);
    if (!w) return;
    if (w->caption == s.text) return pass();
    fail(st, scriptText(s.text), scriptText(w->caption));
}

void Runner::step(const op::ExpectMenu& s, const Statement& st, Context ctx) {
    ui::Window* w = target(st, ctx);
    if (!w) return;
    // The id is looked up at every depth of the menu, so the statement needs no path to the item.
    const ui::MenuEntry* e = findItem(w->menu, s.id);
    if (!e) return fail(st, enabledWord(s.enabled), "no such menu item in " + w->templateName);
    if (e->enabled == s.enabled) return pass();
    fail(st, enabledWord(s.enabled), enabledWord(e->enabled));
}

// A pop-up is addressed by its menu and its position there, counted from 0, because findItem
// passes over entries that have items.
void Runner::step(const op::ExpectPopup& s, const Statement& st, Context ctx) {
    ui::Window* w = target(st, ctx);
    if (!w) return;
    const int bar = ui::menuBarIndex(*w, s.menu);
    const auto position = static_cast<std::size_t>(s.position);
    if (bar < 0)
        return fail(st, enabledWord(s.enabled), "no menu " + scriptText(s.menu) + " in " + w->templateName);
    const auto& items = w->menu[static_cast<std::size_t>(bar)].items;
    // The size test guards the index and also catches a negative position, which the cast made
    // huge. An entry without items is a plain item, so it is refused too.
    if (position >= items.size() || items[position].items.empty())
        return fail(st, enabledWord(s.enabled), "no pop-up at position " + std::to_string(position));
    if (items[position].enabled == s.enabled) return pass();
    fail(st, enabledWord(s.enabled), enabledWord(items[position].enabled));
}

void Runner::step(const op::ExpectFocus& s, const Statement& st, Context ctx) {
    ui::Window* w = target(st, ctx);
    if (!w) return;
    // 0 is reported as no focus, so a statement asking for id 0 passes when no control has it.
    const int focus = ui::focusId(*w);
    if (focus == s.id) return pass();
    fail(st, "focus on " + std::to_string(s.id),
         focus ? "focus on " + std::to_string(focus) : "no control has the focus");
}

// Shared lookup of the control steps below: windowWith picks the window for the id, find the
// control in it. On null those steps return without a pass or fail of their own.
const ui::Control* Runner::control(const Statement& st, Context ctx, int id) {
    const ui::Window* w = windowWith(st, ctx, id);
    return w ? w->find(id) : nullptr;
}

void Runner::step(const op::ExpectText& s, const Statement& st, Context ctx) {
    const ui::Control* c = control(st, ctx, s.id);
    if (!c) return;
    // For a list the selected item's text is compared, not the control's own text.
    if (shownText(*c) == s.text) return pass();
    fail(st, scriptText(s.text), shownTextDescribed(*c));
}

// Gives the result for the checked, enabled and visible steps, with both values reported as 0 or
// 1.
void Runner::checkFlag(const Statement& st, bool expected, bool actual) {
    if (actual == expected) return pass();
    fail(st, std::string(wordOf(bitWords, expected)), std::string(wordOf(bitWords, actual)));
}

void Runner::step(const op::ExpectChecked& s, const Statement& st, Context ctx) {
    if (const ui::Control* c = control(st, ctx, s.id)) checkFlag(st, s.on, c->checked);
}

void Runner::step(const op::ExpectEnabled& s, const Statement& st, Context ctx) {
    if (const ui::Control* c = control(st, ctx, s.id)) checkFlag(st, s.on, c->enabled);
}

void Runner::step(const op::ExpectVisible& s, const Statement& st, Context ctx) {
    if (const ui::Control* c = control(st, ctx, s.id)) checkFlag(st, s.on, c->visible);
}

void Runner::step(const op::ExpectSelection& s, const Statement& st, Context ctx) {
    const ui::Control* c = control(st, ctx, s.id);
    if (!c) return;
    if (c->selection == s.index) return pass();
    fail(st, selectionText(s.index), selectionText(c->selection));
}

void Runner::step(const op::ExpectCount& s, const Statement& st, Context ctx) {
    const ui::Control* c = control(st, ctx, s.id);
    if (!c) return;
    if (c->items.size() == static_cast<std::size_t>(s.count)) return pass();
    fail(st, std::to_string(s.count) + " items", std::to_string(c->items.size()) + " items");
}

void Runner::step(const op::ExpectItem& s, const Statement& st, Context ctx) {
    const ui::Control* c = control(st, ctx, s.id);
    if (!c) return;
    const auto index = static_cast<std::size_t>(s.index);
    // One unsigned test covers both ends, as a negative index has become a huge one. With 3 items,
    // index 3 is the first refused.
    if (index >= c->items.size())
        return fail(st, scriptText(s.text),
                    "no item " + std::to_string(index) + " (" + std::to_string(c->items.size()) + " items)");
    if (c->items[index] == s.text) return pass();
    fail(st, scriptText(s.text), scriptText(c->items[index]));
}

void Runner::step(const op::ExpectItems& s, const Statement& st, Context ctx) {
    const ui::Control* c = control(st, ctx, s.id);
    if (!c) return;
    if (c->items == s.items) return pass();
    // Finds the first difference, counted from 0, or the end of the shorter list: "a b" against "a
    // x" gives 1, against "a b c" it gives 2.
    std::size_t k = 0;
    while (k < c->items.size() && k < s.items.size() && c->items[k] == s.items[k]) ++k;
    fail(st, std::to_string(s.items.size()) + " items: " + itemList(s.items),
         std::to_string(c->items.size()) + " items: " + itemList(c->items) + " (first difference at item " +
             std::to_string(k) + ")");
}

}  // namespace scenario
