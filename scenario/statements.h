// The statements of the scenario language (tests/scenarios/README.md), one struct each: its
// word, its arguments by name and how they are read, in the order they are written. Adding a
// statement is its struct here, its entry in Op and the runner's step for it (the runner does
// not build without one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ui/templates.h"
#include "platform/ui/ui.h"
#include "scenario/arguments.h"
#include "scenario/words.h"

namespace scenario {
namespace op {

// Where a statement may stand: a block's lines follow it up to its "end" (opensBlock); cwd,
// port and start stand only outside blocks (topLevelOnly).

struct Cwd {
    // Each word must differ from the others: findKind returns the first match in the order of Op,
    // so a second struct with the same word would never be reached.
    static constexpr std::string_view word = "cwd";
    static constexpr bool topLevelOnly = true;
    std::string dir;
    static Cwd read(Arguments& a) { return {a.text()}; }
};

// The runner uses port as an index into its list of changed ports, so portWords may only yield
// values from 0 up to one below comm::portCount. Ports marked there have their assignment cleared
// after the run.
struct Port {
    static constexpr std::string_view word = "port";
    static constexpr bool topLevelOnly = true;
    int port;  // COM1 is 0
    std::string device;
    // The elements of a braced list are evaluated from left to right, and designated initializers
    // must follow the order of the fields. The field order is therefore the order of the arguments
    // in the script: swapping two fields changes the language.
    static Port read(Arguments& a) { return {.port = a.choice(portWords), .device = a.text()}; }
};

// May occur more than once. A later start drops the old windows and begins the program anew in the
// same directory, but only after the main window is gone; while it is still alive the run is
// aborted.
struct Start {
    static constexpr std::string_view word = "start";
    static constexpr bool topLevelOnly = true;
    static Start read(Arguments&) { return {}; }
};

// User actions.

struct Command {
    // Like the other actions down to close, this goes through Runner::act: it works on the window
    // of the enclosing block, or on the main window outside one, and posted events are delivered
    // before the next statement. An action that cannot be done counts as one failure and the run
    // goes on.
    static constexpr std::string_view word = "command";
    int id;
    static Command read(Arguments& a) { return {a.number()}; }
};

struct Key {
    static constexpr std::string_view word = "key";
    // The qualifier is needed, since a plain Key in here means this struct and not the key code.
    ui::Key key;
    static Key read(Arguments& a) { return {a.choice(keyWords)}; }
};

struct Focus {
    static constexpr std::string_view word = "focus";
    int id;
    static Focus read(Arguments& a) { return {a.number()}; }
};

struct Set {
    static constexpr std::string_view word = "set";
    int id;
    std::string text;
    static Set read(Arguments& a) { return {.id = a.number(), .text = a.text()}; }
};

struct Select {
    static constexpr std::string_view word = "select";
    int id;
    int index;
    static Select read(Arguments& a) { return {.id = a.number(), .index = a.number()}; }
};

// Shares Runner::pickItem with select, which differs only in the user action it calls and in the
// wording of the failure.
struct DblClick {
    static constexpr std::string_view word = "dblclick";
    int id;
    int index;
    static DblClick read(Arguments& a) { return {.id = a.number(), .index = a.number()}; }
};

struct Click {
    static constexpr std::string_view word = "click";
    int id;
    static Click read(Arguments& a) { return {a.number()}; }
};

// Takes no argument because the target follows from the place: inside an on-dialog block it closes
// that dialog, outside any block the main window.
struct Close {
    static constexpr std::string_view word = "close";
    static Close read(Arguments&) { return {}; }
};

// Answers queued for what the program will ask, and the blocks.

struct Answer {
    // Must stand before the action that raises the question, as it only joins a queue. The runner
    // keeps its line, and an answer still queued at the end of the script is reported as a failure
    // there.
    static constexpr std::string_view word = "answer";
    int button;  // ui::idOk, ui::idCancel, ui::idYes or ui::idNo
    static Answer read(Arguments& a) { return {a.choice(answerWords)}; }
};

// Has two meanings by place. Inside an on-file-dialog block it acts at once on the open dialog;
// elsewhere it is queued for a later one, and a choice left in the queue counts as a failure at
// the end.
struct File {
    static constexpr std::string_view word = "file";
    std::optional<std::string> path;  // nothing: cancel
    static File read(Arguments& a) { return {a.pathOrCancel()}; }
};

// Running this statement only registers its block, so it has to come before the command or click
// that opens the dialog. A block that has not run by the end of the script is a failure.
struct OnDialog {
    static constexpr std::string_view word = "on-dialog";
    static constexpr bool opensBlock = true;
    std::string name;  // the dialog's template
    static OnDialog read(Arguments& a) { return {a.text()}; }
};

struct OnPump {
    static constexpr std::string_view word = "on-pump";
    static constexpr bool opensBlock = true;
    // Counted from the moment the statement runs, not from the start of the program. As long as
    // such a block is pending, the runner does not count unchanged pumps towards a stall.
    int pump;  // from now, 1 the next
    static OnPump read(Arguments& a) {
        const int n = a.number();
        // 0 would name a pump that has already passed, so it is refused while the arguments are
        // read and the error points at this line of the script.
        if (n < 1) a.fail("on-pump counts pumps from 1");
        return {n};
    }
};

struct OnFileDialog {
    static constexpr std::string_view word = "on-file-dialog";
    static constexpr bool opensBlock = true;
    static OnFileDialog read(Arguments&) { return {}; }
};

// Belongs inside an on-file-dialog block, as the runner takes the dialog from the context of that
// block. It only moves the selection; a file line is still needed to end the dialog.
struct SelectFile {
    static constexpr std::string_view word = "select-file";
    std::string name;
    static SelectFile read(Arguments& a) { return {a.text()}; }
};

// Expectations on what the user sees.

struct ExpectMessage {
    static constexpr std::string_view word = "expect-message";
    std::string text;
    std::string caption;
    std::optional<ui::Icon> icon;  // nothing: any
    std::optional<ui::Buttons> buttons;
    // The two optional words come last, icon before buttons, so a script can leave them off the
    // end of the line.
    static ExpectMessage read(Arguments& a) {
        return {.text = a.text(),
                .caption = a.text(),
                .icon = a.optionalChoice(iconWords),
                .buttons = a.optionalChoice(buttonWords)};
    }
};

struct ExpectNoMessage {
    static constexpr std::string_view word = "expect-no-message";
    static ExpectNoMessage read(Arguments&) { return {}; }
};

struct ExpectFileDialog {
    static constexpr std::string_view word = "expect-file-dialog";
    bool save;
    static ExpectFileDialog read(Arguments& a) { return {a.choice(saveDialogWords)}; }
};

struct ExpectCaption {
    static constexpr std::string_view word = "expect-caption";
    std::string text;
    static ExpectCaption read(Arguments& a) { return {a.text()}; }
};

struct ExpectText {
    static constexpr std::string_view word = "expect-text";
    int id;
    std::string text;
    static ExpectText read(Arguments& a) { return {.id = a.number(), .text = a.text()}; }
};

struct ExpectChecked {
    static constexpr std::string_view word = "expect-checked";
    int id;
    bool on;
    static ExpectChecked read(Arguments& a) { return {.id = a.number(), .on = a.choice(bitWords)}; }
};

struct ExpectEnabled {
    static constexpr std::string_view word = "expect-enabled";
    int id;
    bool on;
    static ExpectEnabled read(Arguments& a) { return {.id = a.number(), .on = a.choice(bitWords)}; }
};

struct ExpectVisible {
    static constexpr std::string_view word = "expect-visible";
    int id;
    bool on;
    static ExpectVisible read(Arguments& a) { return {.id = a.number(), .on = a.choice(bitWords)}; }
};

struct ExpectSelection {
    static constexpr std::string_view word = "expect-selection";
    int id;
    int index;  // -1: none, as ui::Control::selection
    // Uses numberOrNone because a list may have nothing selected, which a plain item number could
    // not express.
    static ExpectSelection read(Arguments& a) { return {.id = a.number(), .index = a.numberOrNone()}; }
};

struct ExpectItems {
    static constexpr std::string_view word = "expect-items";
    int id;
    std::vector<std::string> items;
    // rest takes the arguments that remain on the line, so items must stay the last field.
    static ExpectItems read(Arguments& a) { return {.id = a.number(), .items = a.rest()}; }
};

struct ExpectItem {
    static constexpr std::string_view word = "expect-item";
    int id;
    int index;
    std::string text;
    static ExpectItem read(Arguments& a) { return {.id = a.number(), .index = a.number(), .text = a.text()}; }
};

struct ExpectCount {
    static constexpr std::string_view word = "expect-count";
    int id;
    int count;
    static ExpectCount read(Arguments& a) { return {.id = a.number(), .count = a.number()}; }
};

struct ExpectMenu {
    static constexpr std::string_view word = "expect-menu";
    int id;  // the command
    bool enabled;
    static ExpectMenu read(Arguments& a) { return {.id = a.number(), .enabled = a.choice(enabledWords)}; }
};

// Goes by the menu's text and a position where expect-menu goes by a command id: the id belongs to
// an entry that runs something, while a pop-up only holds further entries.
struct ExpectPopup {
    static constexpr std::string_view word = "expect-popup";
    std::string menu;  // its text on the menu bar ("&Online")
    int position;
    bool enabled;
    static ExpectPopup read(Arguments& a) {
        return {.menu = a.text(), .position = a.number(), .enabled = a.choice(enabledWords)};
    }
};

struct ExpectFocus {
    static constexpr std::string_view word = "expect-focus";
    int id;
    static ExpectFocus read(Arguments& a) { return {a.number()}; }
};

struct ExpectStatus {
    static constexpr std::string_view word = "expect-status";
    int field;  // 0 the leftmost
    std::string text;
    static ExpectStatus read(Arguments& a) { return {.field = a.number(), .text = a.text()}; }
};

struct ExpectStatusLike {
    static constexpr std::string_view word = "expect-status-like";
    int field;  // 0 the leftmost
    std::string pattern;
    static ExpectStatusLike read(Arguments& a) { return {.field = a.number(), .pattern = a.text()}; }
};

struct ExpectBeep {
    static constexpr std::string_view word = "expect-beep";
    static ExpectBeep read(Arguments&) { return {}; }
};

struct ExpectNoBeep {
    static constexpr std::string_view word = "expect-no-beep";
    static ExpectNoBeep read(Arguments&) { return {}; }
};

struct ExpectWindow {
    static constexpr std::string_view word = "expect-window";
    bool open;
    static ExpectWindow read(Arguments& a) { return {a.choice(windowOpenWords)}; }
};

// Files.

struct WriteFile {
    static constexpr std::string_view word = "write-file";
    std::string path;
    std::optional<int> size;  // nothing: the data's own
    std::vector<std::uint8_t> data;
    // The size is optional but stands between the path and the data, so it has to be tried before
    // the hex bytes are read.
    static WriteFile read(Arguments& a) {
        return {.path = a.text(), .size = a.optionalSize(), .data = a.hex()};
    }
};

struct ExpectFile {
    static constexpr std::string_view word = "expect-file";
    std::string path;
    std::vector<std::uint8_t> data;
    static ExpectFile read(Arguments& a) { return {.path = a.text(), .data = a.hex()}; }
};

struct ExpectBytes {
    static constexpr std::string_view word = "expect-bytes";
    std::string path;
    int offset;
    std::vector<std::uint8_t> data;
    static ExpectBytes read(Arguments& a) {
        return {.path = a.text(), .offset = a.number(), .data = a.hex()};
    }
};

struct ExpectFileSize {
    static constexpr std::string_view word = "expect-file-size";
    std::string path;
    int size;
    static ExpectFileSize read(Arguments& a) { return {.path = a.text(), .size = a.number()}; }
};

struct ExpectFileText {
    static constexpr std::string_view word = "expect-file-text";
    std::string path;
    std::string text;
    static ExpectFileText read(Arguments& a) { return {.path = a.text(), .text = a.text()}; }
};

struct ExpectNoFile {
    static constexpr std::string_view word = "expect-no-file";
    std::string path;
    static ExpectNoFile read(Arguments& a) { return {a.text()}; }
};

// The simulated module and the clock.

struct SimFault {
    // Faults add up: each line sets one field of the module's fault settings and leaves the
    // others, until the fault None puts all of them back to their defaults.
    static constexpr std::string_view word = "sim-fault";
    Fault fault;
    int number;  // 0 for a fault that takes none
    static SimFault read(Arguments& a) {
        // Read into a local first, because the fault decides whether a number follows. The limits
        // of the number, 0..255 for Nak and 0..99 for SilenceAfter, are checked when the statement
        // runs, not here.
        const Fault f = a.choice(faultWords);
        return {.fault = f, .number = takesNumber(f) ? a.number() : 0};
    }
};

struct SimSlot {
    static constexpr std::string_view word = "sim-slot";
    // Checked against sim::slotCount only when the statement runs; a slot beyond it is a failed
    // action, not a script error, so the run goes on.
    int slot;
    bool present;
    static SimSlot read(Arguments& a) { return {.slot = a.number(), .present = a.choice(presentWords)}; }
};

struct SimSwitch {
    static constexpr std::string_view word = "sim-switch";
    int slot;
    // The runner accepts 0..9 and reports a higher position as a failed action, leaving the switch
    // as it was.
    int position;
    static SimSwitch read(Arguments& a) { return {.slot = a.number(), .position = a.number()}; }
};

struct Clock {
    static constexpr std::string_view word = "clock";
    // Each reading of the clock adds the step. With 500, a limit of 10 seconds has passed 20
    // readings after the one that began it. A step of 0 is not the same as nothing: it gives a
    // clock that stands still.
    std::optional<int> stepMs;  // nothing: the real clock
    static Clock read(Arguments& a) {
        if (a.choice(clockWords) == ClockKind::Real) return {};
        return {a.number()};
    }
};

// The same check as expect-requests with a count of 1. Requests are taken in the order the module
// received them, each one once, so these statements must follow the order of the traffic.
struct ExpectRequest {
    static constexpr std::string_view word = "expect-request";
    std::string pattern;
    static ExpectRequest read(Arguments& a) { return {a.text()}; }
};

struct ExpectRequests {
    static constexpr std::string_view word = "expect-requests";
    // The whole statement counts as one pass or one failure. With 3, a mismatch at the second
    // request is reported as "(2 of 3)"; two requests are then used up and the third is left for
    // the next expectation.
    int count;
    std::string pattern;
    static ExpectRequests read(Arguments& a) { return {.count = a.number(), .pattern = a.text()}; }
};

// On failure it lists the requests left over and uses them up, so a later expectation does not
// meet them again.
struct ExpectNoRequest {
    static constexpr std::string_view word = "expect-no-request";
    static ExpectNoRequest read(Arguments&) { return {}; }
};

struct ExpectSimLibrary {
    static constexpr std::string_view word = "expect-sim-library";
    int slot;
    int code;
    int length;
    // Compared with the beginning of the library only, while length is that of the whole library.
    // A library shorter than head fails: with two bytes here and one stored, the single byte does
    // not equal the two.
    std::vector<std::uint8_t> head;  // empty: not checked
    static ExpectSimLibrary read(Arguments& a) {
        return {.slot = a.number(), .code = a.number(), .length = a.number(), .head = a.optionalHex()};
    }
};

// Traffic for the monitors, their painting, and a wait.

struct SimReceive {
    static constexpr std::string_view word = "sim-receive";
    int slot;
    int channel;  // 0 the RS-232C side, 1 the RS-422 side
    std::vector<std::uint8_t> data;
    static SimReceive read(Arguments& a) {
        // The inner choice runs before data, so the word for the form comes first on the line and
        // tells data how to read what follows.
        return {.slot = a.number(), .channel = a.choice(channelWords), .data = a.data(a.choice(dataWords))};
    }
};

struct SimLine {
    static constexpr std::string_view word = "sim-line";
    bool overrun;
    std::vector<std::uint8_t> data;
    static SimLine read(Arguments& a) {
        const DataForm form = a.choice(lineWords);
        // An overrun carries no bytes, so reading stops after its word and data stays empty.
        if (form == DataForm::Overrun) return {.overrun = true};
        return {.overrun = false, .data = a.data(form)};
    }
};

struct ExpectPainted {
    static constexpr std::string_view word = "expect-painted";
    int id;
    int index;  // of the texts painted, from 0
    std::string text;
    ui::Color color;
    static ExpectPainted read(Arguments& a) {
        return {.id = a.number(), .index = a.number(), .text = a.text(), .color = a.choice(colorWords)};
    }
};

struct ExpectPaintedCount {
    static constexpr std::string_view word = "expect-painted-count";
    int id;
    int count;
    static ExpectPaintedCount read(Arguments& a) { return {.id = a.number(), .count = a.number()}; }
};

struct Sleep {
    static constexpr std::string_view word = "sleep";
    int ms;
    static Sleep read(Arguments& a) { return {a.number()}; }
};

}  // namespace op

using Op = std::variant<
    op::Cwd, op::Port, op::Start, op::Command, op::Key, op::Focus, op::Set, op::Select, op::DblClick,
    op::Click, op::Close, op::Answer, op::File, op::OnDialog, op::OnPump, op::OnFileDialog, op::SelectFile,
    op::ExpectMessage, op::ExpectNoMessage, op::ExpectFileDialog, op::ExpectCaption, op::ExpectText,
    op::ExpectChecked, op::ExpectEnabled, op::ExpectVisible, op::ExpectSelection, op::ExpectItems,
    op::ExpectItem, op::ExpectCount, op::ExpectMenu, op::ExpectPopup, op::ExpectFocus, op::ExpectStatus,
    op::ExpectStatusLike, op::ExpectBeep, op::ExpectNoBeep, op::ExpectWindow, op::WriteFile, op::ExpectFile,
    op::ExpectBytes, op::ExpectFileSize, op::ExpectFileText, op::ExpectNoFile, op::SimFault, op::SimSlot,
    op::SimSwitch, op::Clock, op::ExpectRequest, op::ExpectRequests, op::ExpectNoRequest,
    op::ExpectSimLibrary, op::SimReceive, op::SimLine, op::ExpectPainted, op::ExpectPaintedCount, op::Sleep>;

// One statement as written, with its line for reports.
struct Statement {
    // Each alternative needs a Runner::step overload, as the runner picks the step by visiting
    // this variant.
    Op op;
    int line = 0;
    std::string source;           // the line as written
    // The runner's block handlers keep a pointer to their statement until the dialog or pump
    // comes. The vectors that hold statements must therefore not grow, move or be destroyed while
    // a script runs.
    std::vector<Statement> body;  // on-dialog, on-pump, on-file-dialog
    // An abort for a dialog left open by its block is reported with this line. It stays 0 for a
    // statement without a block.
    int endLine = 0;              // line of the block's "end"

    template <class S>
    bool is() const {
        return std::holds_alternative<S>(op);
    }
    // Throws std::bad_variant_access when the statement is of another type, so ask is first unless
    // the type is already certain, as in the handler of an on-dialog block.
    template <class S>
    const S& as() const {
        return std::get<S>(op);
    }
    // The view refers to a string literal, so it stays valid after the statement is gone.
    std::string_view word() const {
        return std::visit([](const auto& s) { return s.word; }, op);
    }
};

// What the parser knows of a statement before its arguments: its word, where it may stand and
// how its arguments are read.
struct Kind {
    std::string_view word;
    bool opensBlock;
    bool topLevelOnly;
    // A plain function pointer, so that the table of kinds can be a compile-time constant. It
    // yields only the Op; line, source, body and endLine of the Statement have to be filled in by
    // the caller.
    Op (*read)(Arguments&);
};

// The statement of that word; nullptr for a word that names none.
const Kind* findKind(std::string_view word);

}  // namespace scenario
