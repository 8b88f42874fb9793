// The main window's menu as the model holds it (items by command id, pop-ups by position) and
// its accelerator table.
#include "platform/ui/ui_internal.h"

namespace ui {

using namespace detail;

namespace {

// The item of a command, in a menu or a const one.
template <class Entries>
auto findMenuEntry(Entries& entries, int id) -> decltype(&entries.front()) {
    for (auto& e : entries) {
        if (e.items.empty() && e.id == id && id != 0) return &e;
        if (auto* inner = findMenuEntry(e.items, id)) return inner;
    }
    return nullptr;
}

// The pop-up at a position inside the bar entry at barIndex, of a window or a const one.
template <class W>
auto popupAt(W& w, int barIndex, int position) -> decltype(&w.menu.front()) {
    if (barIndex < 0 || barIndex >= static_cast<int>(w.menu.size())) return nullptr;
    auto& items = w.menu[static_cast<std::size_t>(barIndex)].items;
    if (position < 0 || position >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(position)];
}

}  // namespace

namespace detail {

std::vector<MenuEntry> buildMenu(std::span<const MenuItem> items) {
    std::vector<MenuEntry> out;
    for (const MenuItem& m : items)
        out.push_back(MenuEntry{m.text ? m.text : "", m.id, true, buildMenu(m.items)});
    return out;
}

bool commandReachable(const std::vector<MenuEntry>& entries, int id, bool& found) {
    for (const MenuEntry& e : entries) {
        if (e.items.empty()) {
            if (e.id == id && id != 0) {
                found = true;
                return e.enabled;
            }
            continue;
        }
        bool inner = false;
        const bool ok = commandReachable(e.items, id, inner);
        if (inner) {
            found = true;
            return ok && e.enabled;
        }
    }
    return false;
}

}  // namespace detail

void enableMenuItem(Window& w, int commandId, bool on) {
    if (MenuEntry* e = findMenuEntry(w.menu, commandId)) {
        e->enabled = on;
        currentBackend->menuChanged(w);
    }
}

bool isMenuItemEnabled(const Window& w, int commandId) {
    const MenuEntry* e = findMenuEntry(w.menu, commandId);
    return e && e->enabled;
}

void enableMenuPopup(Window& w, int barIndex, int position, bool on) {
    if (MenuEntry* e = popupAt(w, barIndex, position)) {
        e->enabled = on;
        currentBackend->menuChanged(w);
    }
}

bool isMenuPopupEnabled(const Window& w, int barIndex, int position) {
    const MenuEntry* e = popupAt(w, barIndex, position);
    return e && e->enabled;
}

int menuBarIndex(const Window& w, std::string_view text) {
    for (std::size_t i = 0; i < w.menu.size(); ++i)
        if (w.menu[i].text == text) return static_cast<int>(i);
    return -1;
}

bool loadAccelerators(Window& w, std::string_view tableName) {
    w.accelerators = findAccelerators(tableName);
    return w.accelerators != nullptr;
}

bool hasAccelerator(const Window& w, Key k) {
    if (!w.accelerators) return false;
    for (const Accelerator& a : w.accelerators->entries)
        if (a.key == k) return true;
    return false;
}

}  // namespace ui
