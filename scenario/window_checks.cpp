// The expectations on what the user sees: message boxes, file dialogs, beeps, the caption, the
// menus and the controls of the innermost window, and the main window's status bar.
#include "platform/ui/ui.h"
#include "scenario/runner.h"

namespace scenario {
namespace {

constexpr const char* iconNames[] = {"", "none", "information", "exclamation", "question"};
constexpr const char* buttonNames[] = {"", "ok", "okcancel", "yesno", "yesnocancel"};

// The script's names start with "any" (not given); after it they follow the platform's order.
static_assert(static_cast<int>(ui::Icon::Question) + 1 == static_cast<int>(IconName::Question));
static_assert(static_cast<int>(ui::Buttons::YesNoCancel) + 1 == static_cast<int>(ButtonsName::YesNoCancel));
int iconCode(ui::Icon i) { return static_cast<int>(i) + 1; }
int buttonsCode(ui::Buttons b) { return static_cast<int>(b) + 1; }

std::string describe(const ui::MessageRecord& m) {
    return scriptText(m.text) + " " + scriptText(m.caption) + " " + iconNames[iconCode(m.icon)] + " " +
           buttonNames[buttonsCode(m.buttons)];
}

bool hasItems(const ui::Control& c) {
    return c.kind == ui::ControlKind::ListBox || c.kind == ui::ControlKind::DropDownList;
}

// A list or drop-down list shows its selected item; other controls their text.
std::string shownText(const ui::Control& c) {
    if (!hasItems(c)) return c.text;
    if (c.selection < 0 || c.selection >= static_cast<int>(c.items.size())) return {};
    return c.items[static_cast<std::size_t>(c.selection)];
}

std::string shownTextDescribed(const ui::Control& c) {
    if (hasItems(c) && c.selection < 0) return "\"\" (no selection)";
    return scriptText(shownText(c));
}

std::string itemList(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : " ") + scriptText(s);
    return out.empty() ? "(no items)" : out;
}

std::string selectionText(int index) { return index < 0 ? "none" : std::to_string(index); }

const ui::MenuEntry* findItem(const std::vector<ui::MenuEntry>& entries, int id) {
    for (const ui::MenuEntry& e : entries) {
        if (e.items.empty() && e.id == id && id != 0) return &e;
        if (const ui::MenuEntry* inner = findItem(e.items, id)) return inner;
    }
    return nullptr;
}

const char* enabledWord(bool on) { return on ? "enabled" : "grayed"; }

}  // namespace

void Runner::execWindowCheck(const Statement& st, Context ctx) {
    switch (st.op) {
    case Op::ExpectMessage:
        return checkMessage(st);
    case Op::ExpectNoMessage:
        return checkNoMessage(st);
    case Op::ExpectFileDialog:
        return checkFileDialog(st);
    case Op::ExpectBeep:
        return checkBeep(st, true);
    case Op::ExpectNoBeep:
        return checkBeep(st, false);
    case Op::ExpectStatus:
        return checkStatus(st);
    case Op::ExpectWindow: {
        const bool open = ui::isWindowAlive(ui::mainWindow());
        if (open == (st.numbers[0] == 1)) return pass();
        return fail(st, st.numbers[0] ? "the main window open" : "the main window closed",
                    open ? "it is open" : "it is closed");
    }
    default:
        break;
    }
    ui::Window* w = target(st, ctx);
    if (!w) return;
    switch (st.op) {
    case Op::ExpectCaption:
        if (w->caption == st.strings[0]) return pass();
        return fail(st, scriptText(st.strings[0]), scriptText(w->caption));
    case Op::ExpectMenu:
        return checkMenu(st, *w);
    case Op::ExpectPopup:
        return checkPopup(st, *w);
    case Op::ExpectFocus: {
        const int focus = ui::focusId(*w);
        if (focus == st.numbers[0]) return pass();
        return fail(st, "focus on " + std::to_string(st.numbers[0]),
                    focus ? "focus on " + std::to_string(focus) : "no control has the focus");
    }
    default:
        return checkControl(st, *w);
    }
}

void Runner::checkMessage(const Statement& st) {
    const auto& log = ui::headless().messages;
    const auto icon = static_cast<int>(st.numbers[0]);
    const auto buttons = static_cast<int>(st.numbers[1]);
    std::string expected = scriptText(st.strings[0]) + " " + scriptText(st.strings[1]);
    if (icon) expected += std::string(" ") + iconNames[icon];
    if (buttons) expected += std::string(" ") + buttonNames[buttons];
    if (nextMessage_ >= log.size()) return fail(st, expected, "no further message box");
    const ui::MessageRecord& m = log[nextMessage_++];
    const bool same = m.text == st.strings[0] && m.caption == st.strings[1] &&
                      (!icon || icon == iconCode(m.icon)) && (!buttons || buttons == buttonsCode(m.buttons));
    if (same) return pass();
    fail(st, expected, describe(m));
}

void Runner::checkNoMessage(const Statement& st) {
    const auto& log = ui::headless().messages;
    if (nextMessage_ >= log.size()) return pass();
    std::string extra;
    for (; nextMessage_ < log.size(); ++nextMessage_)
        extra += (extra.empty() ? "" : "; ") + describe(log[nextMessage_]);
    fail(st, "no further message box", extra);
}

void Runner::checkFileDialog(const Statement& st) {
    const auto& log = ui::headless().fileDialogs;
    const bool save = st.numbers[0] == 1;
    const std::string expected = save ? "a save dialog" : "an open dialog";
    if (nextFileDialog_ >= log.size()) return fail(st, expected, "no further file dialog");
    const ui::FileDialogRecord& d = log[nextFileDialog_++];
    if (d.request.save == save) return pass();
    fail(st, expected, d.request.save ? "a save dialog" : "an open dialog");
}

void Runner::checkBeep(const Statement& st, bool expected) {
    const int beeps = ui::headless().beeps;
    if (expected) {
        if (beeps > beepsSeen_) {
            ++beepsSeen_;
            return pass();
        }
        return fail(st, "a beep", "no further beep");
    }
    const int extra = beeps - beepsSeen_;
    beepsSeen_ = beeps;
    if (extra == 0) return pass();
    fail(st, "no further beep", std::to_string(extra) + (extra == 1 ? " beep" : " beeps"));
}

void Runner::checkMenu(const Statement& st, ui::Window& w) {
    const ui::MenuEntry* e = findItem(w.menu, static_cast<int>(st.numbers[0]));
    const bool expected = st.numbers[1] == 1;
    if (!e) return fail(st, enabledWord(expected), "no such menu item in " + w.templateName);
    if (e->enabled == expected) return pass();
    fail(st, enabledWord(expected), enabledWord(e->enabled));
}

void Runner::checkPopup(const Statement& st, ui::Window& w) {
    const int bar = ui::menuBarIndex(w, st.strings[0]);
    const auto position = static_cast<std::size_t>(st.numbers[0]);
    const bool expected = st.numbers[1] == 1;
    if (bar < 0)
        return fail(st, enabledWord(expected),
                    "no menu " + scriptText(st.strings[0]) + " in " + w.templateName);
    const auto& items = w.menu[static_cast<std::size_t>(bar)].items;
    if (position >= items.size() || items[position].items.empty())
        return fail(st, enabledWord(expected), "no pop-up at position " + std::to_string(position));
    if (items[position].enabled == expected) return pass();
    fail(st, enabledWord(expected), enabledWord(items[position].enabled));
}

// The status bar is the main window's, whichever window is innermost.
void Runner::checkStatus(const Statement& st) {
    ui::Window* main = target(st, Context{});
    if (!main) return;
    const std::string shown = ui::statusText(*main, static_cast<int>(st.numbers[0]));
    if (shown == st.strings[0]) return pass();
    fail(st, scriptText(st.strings[0]), scriptText(shown));
}

void Runner::checkControl(const Statement& st, ui::Window& w) {
    const int id = static_cast<int>(st.numbers[0]);
    const ui::Control* c = w.find(id);
    if (!c) return fail(st, "control " + std::to_string(id), "no such control in " + w.templateName);
    const auto flag = [&](bool actual) {
        if (actual == (st.numbers[1] == 1)) return pass();
        fail(st, std::to_string(st.numbers[1]), actual ? "1" : "0");
    };
    switch (st.op) {
    case Op::ExpectText:
        if (shownText(*c) == st.strings[0]) return pass();
        return fail(st, scriptText(st.strings[0]), shownTextDescribed(*c));
    case Op::ExpectChecked:
        return flag(c->checked);
    case Op::ExpectEnabled:
        return flag(c->enabled);
    case Op::ExpectVisible:
        return flag(c->visible);
    case Op::ExpectSelection:
        if (c->selection == st.numbers[1]) return pass();
        return fail(st, selectionText(static_cast<int>(st.numbers[1])), selectionText(c->selection));
    case Op::ExpectCount:
        if (static_cast<std::int64_t>(c->items.size()) == st.numbers[1]) return pass();
        return fail(st, std::to_string(st.numbers[1]) + " items", std::to_string(c->items.size()) + " items");
    case Op::ExpectItem: {
        const auto index = static_cast<std::size_t>(st.numbers[1]);
        if (index >= c->items.size())
            return fail(
                st, scriptText(st.strings[0]),
                "no item " + std::to_string(index) + " (" + std::to_string(c->items.size()) + " items)");
        if (c->items[index] == st.strings[0]) return pass();
        return fail(st, scriptText(st.strings[0]), scriptText(c->items[index]));
    }
    case Op::ExpectItems: {
        if (c->items == st.strings) return pass();
        std::size_t k = 0;
        while (k < c->items.size() && k < st.strings.size() && c->items[k] == st.strings[k]) ++k;
        return fail(st, std::to_string(st.strings.size()) + " items: " + itemList(st.strings),
                    std::to_string(c->items.size()) + " items: " + itemList(c->items) +
                        " (first difference at item " + std::to_string(k) + ")");
    }
    default:
        return;
    }
}

}  // namespace scenario
