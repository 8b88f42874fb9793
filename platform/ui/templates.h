// Dialog templates, menus and accelerator tables as constant data, and their look-up by name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ui {

enum class ControlKind : std::uint8_t {
    Label,          // static text
    Frame,          // grey rectangle or line
    GroupBox,       // a frame with a title; not a parent of the controls inside it
    Button,         // push button
    DefaultButton,  // default push button (Enter presses it)
    CheckBox,       // auto check box
    RadioButton,    // auto radio button
    Edit,           // single-line edit (with Multiline: multi-line)
    ListBox,        // list box
    DropDownList,   // drop-down list without an edit field
    DropDown,       // drop-down list with an edit field: its text is what the field holds
    Icon,           // static icon, text names the icon resource
    ProgressBar,    // a bar filled to a percentage (setProgress)
    // Columns with headings and rows whose cells the window's code gives when they are shown
    // (setTableColumns, setTableSource, setRowCount in ui.h); one row selected, or none.
    Table,
};

// The kinds that hold a list of items with a selection.
constexpr bool hasItems(ControlKind k) {
    return k == ControlKind::ListBox || k == ControlKind::DropDownList || k == ControlKind::DropDown;
}

// Style bits of a control.
namespace style {
constexpr unsigned group = 1u << 0;        // starts a new radio group
constexpr unsigned hidden = 1u << 1;       // not visible when created
constexpr unsigned notify = 1u << 2;       // a list box reports selection and double clicks
constexpr unsigned autoHScroll = 1u << 3;  // an edit scrolls horizontally
constexpr unsigned disabled = 1u << 4;
constexpr unsigned readOnly = 1u << 5;
constexpr unsigned multiline = 1u << 6;
constexpr unsigned vScroll = 1u << 7;
constexpr unsigned centered = 1u << 8;  // static text centred
constexpr unsigned right = 1u << 9;     // static text right-aligned
// A multi-line edit shows its text in a fixed-pitch face, every character as wide as the
// template font's average character, so that columns of typed bytes line up; a table shows
// its cells in a fixed-pitch face of the template font's size, so that hex bytes line up.
constexpr unsigned fixedPitch = 1u << 10;
// How a control of a resizable window follows the window's size (growth.h): growRight and
// growDown move its right or bottom edge with the window's, moveRight and moveDown move the
// whole control, keeping its width or height. Any combination; moveRight includes growRight's
// move of the right edge, so the two together are moveRight, and likewise down.
constexpr unsigned growRight = 1u << 11;
constexpr unsigned growDown = 1u << 12;
constexpr unsigned moveRight = 1u << 13;
constexpr unsigned moveDown = 1u << 14;
// A table that is scrolled to its last row when rows are added stays at the end (a live log);
// one the user scrolled up stays where it is. Without the bit a table stays where it is.
constexpr unsigned followEnd = 1u << 15;
// A table in which the user selects several rows: Shift with a click or the keys that move the
// selection extends it from where it began, Ctrl with a click adds a row or takes one away.
constexpr unsigned multiSelect = 1u << 16;
}  // namespace style

// Style bits of a window's template.
namespace windowStyle {
// The user can make the window larger than its template (never smaller): a frame to drag, a
// size grip, and for a modeless dialog the title bar of an ordinary window. Its controls follow
// the size by their growRight, growDown, moveRight and moveDown bits.
constexpr unsigned resizable = 1u << 0;
// A modeless window that opens beside its owner instead of over it: to the right of the owner's
// frame, its top edge level with the owner's, or to the left where the screen has no room on the
// right (the headless backends have no places).
constexpr unsigned besideOwner = 1u << 1;
}  // namespace windowStyle

struct ControlTemplate {
    ControlKind kind;
    int id;  // -1 for controls the code never addresses
    const char* text;
    int x, y, w, h;  // dialog units
    unsigned style = 0;
};

struct DialogTemplate {
    const char* name;  // looked up without regard to case
    const char* caption;
    int x, y, w, h;  // dialog units
    const char* fontName;
    int pointSize;
    const char* menuName;  // nullptr: no menu
    std::span<const ControlTemplate> controls;
    unsigned style = 0;  // windowStyle bits
};

// A menu entry: a command (id > 0), a separator (id 0, text nullptr) or a pop-up (items not empty).
struct MenuItem {
    const char* text;
    int id;
    std::span<const MenuItem> items;
};

struct MenuTemplate {
    const char* name;
    std::span<const MenuItem> bar;
};

enum class Key : std::uint8_t {
    Tab,
    Enter,
    Delete,
    Escape,
    AltX,
    ShiftTab,  // the focus cycle backwards
    Left,      // the arrow keys
    Right,
    Up,
    Down,
    CtrlN,
    CtrlO,
    CtrlS,
    Home,  // in a table: the first, last, previous page's or next page's row
    End,
    PageUp,
    PageDown,
    F3,  // keys that only a window's accelerators give a meaning
    ShiftF3,
    CtrlC,
};

struct Accelerator {
    Key key;
    int command;
};

struct AcceleratorTable {
    const char* name;
    std::span<const Accelerator> entries;
};

// Registration happens from static objects in resources/; look-up ignores case.
void registerTemplate(const DialogTemplate& t);
void registerMenu(const MenuTemplate& m);
void registerAccelerators(const AcceleratorTable& a);
const DialogTemplate* findTemplate(std::string_view name);
// Every dialog template registered so far, in the order of registration.
std::span<const DialogTemplate* const> registeredTemplates();
const MenuTemplate* findMenu(std::string_view name);
const AcceleratorTable* findAccelerators(std::string_view name);

// Registers a resource at static initialisation: `const ui::Registered reg{myTemplate};`
struct Registered {
    explicit Registered(const DialogTemplate& t) { registerTemplate(t); }
    explicit Registered(const MenuTemplate& m) { registerMenu(m); }
    explicit Registered(const AcceleratorTable& a) { registerAccelerators(a); }
};

// True when every id >= 0 occurs once; used in static_asserts beside the templates (C arrays and
// std::arrays built by constexpr functions alike).
constexpr bool idsUnique(std::span<const ControlTemplate> controls) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].id >= 0 && controls[i].id == controls[j].id) return false;
    return true;
}

}  // namespace ui
