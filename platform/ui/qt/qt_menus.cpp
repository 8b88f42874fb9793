// Menus: the model's menu built as a menu bar with pop-ups, and its enabled states shown.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/qt/qt_internal.h"
#include "platform/ui/qt/qt_text.h"

namespace ui::qt {

// Builds one level of the menu and calls itself for each pop-up, pushing one node per entry, in
// entry order, even where no action was made. showMenuStates relies on that: it pairs entries and
// nodes by index alone.
void buildMenu(WindowView& v, QWidget* into, const std::vector<MenuEntry>& entries,
               std::vector<MenuNode>& nodes) {
    WindowView* pv = &v;
    for (const MenuEntry& e : entries) {
        MenuNode node;
        if (!e.items.empty()) {
            QMenu* sub = nullptr;
            // The caller passes a menu bar or a QMenu, since the static_cast below checks nothing.
            if (auto* bar = qobject_cast<QMenuBar*>(into))
                sub = bar->addMenu(toQt(e.text));
            else
                sub = static_cast<QMenu*>(into)->addMenu(toQt(e.text));
            node.action = sub->menuAction();
            buildMenu(v, sub, e.items, node.items);
        } else if (e.id == 0 && e.text.empty()) {
            // Directly on a bar a separator gets no action, but its node still holds the place.
            if (auto* menu = qobject_cast<QMenu*>(into)) node.action = menu->addSeparator();
        } else {
            node.action = new QAction(toQt(e.text), into);
            into->addAction(node.action);
            // Copied, because the click comes long after the loop's entry is gone.
            const int id = e.id;
            QObject::connect(node.action, &QAction::triggered, node.action,
                             [pv, id] { act(pv, [id](Window& win) { user::menuCommand(win, id); }); });
        }
        if (node.action) node.action->setEnabled(e.enabled);
        nodes.push_back(std::move(node));
    }
}

// Updates enabled states only; added, removed or reordered entries need the menu built again.
void showMenuStates(const std::vector<MenuEntry>& entries, std::vector<MenuNode>& nodes) {
    for (std::size_t i = 0; i < entries.size() && i < nodes.size(); ++i) {
        if (nodes[i].action) nodes[i].action->setEnabled(entries[i].enabled);
        showMenuStates(entries[i].items, nodes[i].items);
    }
}

}  // namespace ui::qt
