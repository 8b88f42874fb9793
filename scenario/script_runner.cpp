#include "scenario/script_runner.h"

#include <cstdio>
#include <ostream>

#include "platform/comm/comm.h"
#include "platform/comm/sim_rack.h"
#include "platform/ui/ui.h"
#include "scenario/runner.h"
#include "scenario/work_directory.h"
#include "sim/sim.h"

namespace scenario {
namespace {

constexpr ui::Key keys[] = {ui::Key::Tab,  ui::Key::Enter,    ui::Key::Delete, ui::Key::Escape,
                            ui::Key::AltX, ui::Key::ShiftTab, ui::Key::Left,   ui::Key::Right,
                            ui::Key::Up,   ui::Key::Down,     ui::Key::CtrlN,  ui::Key::CtrlO,
                            ui::Key::CtrlS};
constexpr const char* keyNames[] = {"Tab",   "Enter", "Delete", "Escape", "Alt+X",  "Shift+Tab", "Left",
                                    "Right", "Up",    "Down",   "Ctrl+N", "Ctrl+O", "Ctrl+S"};
constexpr int answers[] = {ui::idOk, ui::idCancel, ui::idYes, ui::idNo};

bool isAction(Op op) {
    switch (op) {
    case Op::Command:
    case Op::Key:
    case Op::Focus:
    case Op::Set:
    case Op::Select:
    case Op::DblClick:
    case Op::Click:
    case Op::Close:
        return true;
    default:
        return false;
    }
}

bool isFileStep(Op op) {
    switch (op) {
    case Op::WriteFile:
    case Op::ExpectFile:
    case Op::ExpectBytes:
    case Op::ExpectFileSize:
    case Op::ExpectNoFile:
        return true;
    default:
        return false;
    }
}

// Why a user action on control id cannot be done, as far as the model shows it.
std::string whyNot(const ui::Window& w, int id, const std::string& what) {
    const ui::Control* c = w.find(id);
    if (!c) return "no control " + std::to_string(id) + " in " + w.templateName;
    if (!c->visible) return "control " + std::to_string(id) + " is hidden";
    if (!c->enabled) return "control " + std::to_string(id) + " is disabled";
    if (c->readOnly) return "control " + std::to_string(id) + " is read-only";
    return "control " + std::to_string(id) + " " + what;
}

// Where a menu command stands: missing, grayed (itself or a pop-up above it) or reachable.
std::string menuState(const std::vector<ui::MenuEntry>& entries, int id, bool parentsEnabled) {
    for (const ui::MenuEntry& e : entries) {
        if (e.items.empty()) {
            if (e.id == id && id != 0)
                return !e.enabled ? "grayed" : parentsEnabled ? "enabled" : "under a grayed pop-up";
            continue;
        }
        const std::string inner = menuState(e.items, id, parentsEnabled && e.enabled);
        if (!inner.empty()) return inner;
    }
    return {};
}

std::string neverCame(const Statement& block) {
    if (block.op == Op::OnDialog) return "the dialog " + block.strings[0] + " never opened";
    if (block.op == Op::OnFileDialog) return "no file dialog opened";
    return "the pump never came";
}

}  // namespace

std::string scriptText(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string hexText(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    char buf[4];
    for (const std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        out += buf;
    }
    return out;
}

RunResult runScript(const Script& script, const RunOptions& options) { return Runner(script, options).run(); }

RunResult Runner::run() {
    std::ostream& out = *options_.out;
    ui::headless().reset();
    // Requests that reached the in-process module before the run are none of its own.
    nextRequest_ = comm::simRack().requests().size();
    {
        WorkDirectory dir;  // the fresh temporary directory, left and removed at the end
        if (!dir.ok()) {
            out << options_.displayName << ": cannot create a temporary directory\n";
            result_.aborted = true;
            return result_;
        }
        // The user's own port assignments stay out of the run, and the run's out of them.
        comm::setSettingsFolder((dir.path() / "config").string());
        try {
            runLines(script_.statements, Context{});
            checkUnused();
        } catch (const Abort& e) {
            out << options_.displayName << ":" << e.line << ": script error: " << e.what() << "\n";
            result_.aborted = true;
        }
        // The run's windows and script go; nothing of it may act on a later run.
        ui::headless().reset();
        for (int i = 0; i < 4; ++i)
            if (portsChanged_[i]) comm::setPortDevice(i, "");
        if (simChanged_) comm::simRack().reset();
        if (clockChanged_) ui::setClock({});
        comm::setSettingsFolder("");
    }
    out << "scenario " << script_.name << ": " << result_.passed << " passed, " << result_.failed
        << " failed";
    if (result_.aborted) out << " (stopped by a script error)";
    out << "\n";
    return result_;
}

void Runner::fail(const Statement& st, const std::string& expected, const std::string& actual) {
    ++result_.failed;
    *options_.out << options_.displayName << ":" << st.line << ": " << st.source
                  << "\n    expected: " << expected << "\n    actual:   " << actual << "\n";
}

void Runner::failAction(const Statement& st, const std::string& why) {
    ++result_.failed;
    *options_.out << options_.displayName << ":" << st.line << ": " << st.source << "\n    failed: " << why
                  << "\n";
}

void Runner::runLines(const std::vector<Statement>& lines, Context ctx) {
    for (const Statement& st : lines) exec(st, ctx);
}

// A script error raised anywhere below a statement (a question nobody answers, a dialog nobody
// scripted) is reported with the line of the innermost statement that was running.
void Runner::exec(const Statement& st, Context ctx) {
    try {
        if (isAction(st.op)) return execAction(st, ctx);
        if (isFileStep(st.op)) return execFileStep(st);
        switch (st.op) {
        case Op::Cwd:
            return changeDirectory(st);
        case Op::Port:
            comm::setPortDevice(static_cast<int>(st.numbers[0]), st.strings[0]);
            portsChanged_[st.numbers[0]] = true;
            return;
        case Op::Start:
            return start(st);
        case Op::Answer:
            ui::headless().answer(answers[st.numbers[0]]);
            answerLines_.push_back(st.line);
            return;
        case Op::SelectFile:
            return fileDialogStep(st, *ctx.fileDialog);
        case Op::File:
            if (ctx.fileDialog) return fileDialogStep(st, *ctx.fileDialog);
            ui::headless().chooseFile(st.numbers[0] ? std::optional<std::string>(st.strings[0])
                                                    : std::nullopt);
            fileLines_.push_back(st.line);
            return;
        case Op::OnDialog:
            return registerDialogBlock(st);
        case Op::OnPump:
            return registerPumpBlock(st);
        case Op::OnFileDialog:
            return registerFileDialogBlock(st);
        case Op::SimFault:
        case Op::SimSlot:
        case Op::SimSwitch:
        case Op::Clock:
            return execSimStep(st);
        case Op::ExpectRequest:
        case Op::ExpectRequests:
        case Op::ExpectNoRequest:
        case Op::ExpectSimLibrary:
            return execSimCheck(st);
        case Op::SimReceive:
        case Op::SimLine:
        case Op::ExpectPainted:
        case Op::ExpectPaintedCount:
        case Op::Sleep:
            return execMonitorStep(st, ctx);
        default:
            return execWindowCheck(st, ctx);
        }
    } catch (const Abort&) {
        throw;
    } catch (const ui::ScriptError& e) {
        throw Abort(st.line, e.what());
    } catch (const std::exception& e) {
        throw Abort(st.line, std::string("the program threw: ") + e.what());
    }
}

ui::Window* Runner::target(const Statement& st, Context ctx) {
    if (ctx.fileDialog) return &ctx.fileDialog->window();
    ui::Window* w = ctx.dialog ? ctx.dialog : ui::mainWindow();
    if (w && ui::isWindowAlive(w)) return w;
    failAction(st, ctx.dialog ? "the dialog is no longer open" : "the main window is not open");
    return nullptr;
}

// The program's message loop delivers posted events between two user actions.
void Runner::deliverPosted() { ui::runMainLoop(); }

void Runner::start(const Statement& st) {
    if (ui::isWindowAlive(ui::mainWindow())) throw Abort(st.line, "start while the program is running");
    // A second start is a new run of the program in the same directory: the old windows and the
    // quit go, the message log and the files stay.
    if (started_) {
        ui::resetWindows();
        if (options_.forgetProgramState) options_.forgetProgramState();
    }
    started_ = true;
    if (!options_.startProgram || !options_.startProgram()) {
        failAction(st, "the main window was not created");
        return;
    }
    deliverPosted();
}

void Runner::execAction(const Statement& st, Context ctx) {
    ui::Window* w = target(st, ctx);
    if (!w) return;
    // An ended dialog is gone for the user, though its window lives until its loop returns.
    if (w->modal && w->ended) return failAction(st, "the dialog " + w->templateName + " has already ended");
    const int id = st.numbers.empty() ? 0 : static_cast<int>(st.numbers[0]);
    switch (st.op) {
    case Op::Command:
        if (!ui::user::menuCommand(*w, id)) {
            const std::string state = menuState(w->menu, id, true);
            failAction(st, state.empty() ? "no menu item " + std::to_string(id)
                                         : "menu item " + std::to_string(id) + " is " + state);
        }
        break;
    case Op::Key:
        if (!ui::user::key(*w, keys[st.numbers[0]]))
            failAction(
                st, std::string("the key ") + keyNames[st.numbers[0]] + " did nothing in " + w->templateName);
        break;
    case Op::Focus:
        if (!ui::user::focus(*w, id)) failAction(st, whyNot(*w, id, "cannot take the focus"));
        break;
    case Op::Set:
        if (!ui::user::setText(*w, id, st.strings[0])) failAction(st, whyNot(*w, id, "is not an edit"));
        break;
    case Op::Select:
    case Op::DblClick: {
        const int index = static_cast<int>(st.numbers[1]);
        const bool done =
            st.op == Op::Select ? ui::user::select(*w, id, index) : ui::user::doubleClick(*w, id, index);
        if (done) break;
        std::string what =
            "has no item " + std::to_string(index) + " (" + std::to_string(ui::itemCount(*w, id)) + " items)";
        if (st.op == Op::DblClick) what += " or is not a list box";
        failAction(st, whyNot(*w, id, what));
        break;
    }
    case Op::Click:
        if (!ui::user::click(*w, id)) failAction(st, whyNot(*w, id, "cannot be clicked"));
        break;
    case Op::Close:
        ui::user::close(*w);
        break;
    default:
        break;
    }
    deliverPosted();
}

// The block runs once, when the next dialog of that name opens; a modal dialog must be ended by it.
void Runner::registerDialogBlock(const Statement& st) {
    auto block = std::make_shared<Block>(Block{&st});
    blocks_.push_back(block);
    ui::headless().onDialog(st.strings[0], [this, block](ui::Window& w) {
        block->ran = true;
        const Statement& b = *block->st;
        runLines(b.body, Context{&w});
        if (w.modal && !w.ended && !w.destroyed)
            throw Abort(b.endLine, "dialog " + b.strings[0] + " still open at the end of its block (lines " +
                                       std::to_string(b.line) + "-" + std::to_string(b.endLine) + ")");
    });
}

void Runner::registerPumpBlock(const Statement& st) {
    auto block = std::make_shared<Block>(Block{&st});
    blocks_.push_back(block);
    ui::headless().onPump(static_cast<int>(st.numbers[0]), [this, block]() {
        block->ran = true;
        const std::vector<ui::Window*> open = ui::liveWindows();
        runLines(block->st->body, Context{open.empty() ? nullptr : open.back()});
    });
}

// The block runs while the next file dialog is open; its file line must end the dialog.
void Runner::registerFileDialogBlock(const Statement& st) {
    auto block = std::make_shared<Block>(Block{&st});
    blocks_.push_back(block);
    ui::headless().onFileDialog([this, block](ui::ScriptedFileDialog& dialog) {
        block->ran = true;
        const Statement& b = *block->st;
        runLines(b.body, Context{nullptr, &dialog});
        if (!dialog.ended())
            throw Abort(b.endLine, "the file dialog is still open at the end of its block (lines " +
                                       std::to_string(b.line) + "-" + std::to_string(b.endLine) + ")");
    });
}

// select-file moves the selection in the file list; file confirms a name (a name refused by the
// dialog's question leaves it open for another) or cancels.
void Runner::fileDialogStep(const Statement& st, ui::ScriptedFileDialog& dialog) {
    if (dialog.ended()) return failAction(st, "the file dialog has already ended");
    if (st.op == Op::SelectFile) {
        if (!dialog.selectFile(st.strings[0]))
            failAction(st, "there is no file " + scriptText(st.strings[0]));
        return;
    }
    if (st.numbers[0] == 0) return dialog.cancel();
    dialog.confirm(st.strings[0]);
}

// What the script queued but the program never asked for is a failure of its own.
void Runner::checkUnused() {
    for (const auto& b : blocks_)
        if (!b->ran) failAction(*b->st, neverCame(*b->st));
    const auto reportUnused = [this](const std::vector<int>& lines, std::size_t pending, const char* what) {
        for (std::size_t k = lines.size() - pending; k < lines.size(); ++k) {
            ++result_.failed;
            *options_.out << options_.displayName << ":" << lines[k] << ": " << what << " was never used\n";
        }
    };
    reportUnused(answerLines_, ui::headless().pendingAnswers(), "this answer");
    reportUnused(fileLines_, ui::headless().pendingFiles(), "this file choice");
}

}  // namespace scenario
