#include "scenario/script_runner.h"

#include <cstdio>
#include <ostream>

#include "platform/comm/comm.h"
#include "platform/comm/sim_rack.h"
#include "platform/ui/ui.h"
#include "scenario/runner.h"
#include "scenario/words.h"
#include "scenario/work_directory.h"
#include "settings/port_settings.h"
#include "sim/sim.h"

namespace scenario {
namespace {

// A transfer changes its progress dialog at every block and a capture its pane at every byte it
// shows, so a hundred pumps in a row that change nothing are no progress; an idle pass of the
// send monitor waits 15 ms, so they pass in under two seconds.
constexpr int stallPumps = 100;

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
    if (block.is<op::OnDialog>()) return "the dialog " + block.as<op::OnDialog>().name + " never opened";
    if (block.is<op::OnFileDialog>()) return "no file dialog opened";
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
        vorn::setSettingsFolder((dir.path() / "config").string());
        ui::headless().afterPump = [this] { watchPump(); };
        try {
            runLines(script_.statements, Context{});
            checkUnused();
        } catch (const Abort& e) {
            out << options_.displayName << ":" << e.line << ": script error: " << e.what() << "\n";
            result_.aborted = true;
        }
        // The run's windows and script go; nothing of it may act on a later run.
        ui::headless().reset();
        for (int i = 0; i < comm::portCount; ++i)
            if (portsChanged_[i]) comm::setPortDevice(i, "");
        if (simChanged_) comm::simRack().reset();
        if (clockChanged_) ui::setClock({});
        vorn::setSettingsFolder("");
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
    unchangedPumps_ = 0;
    try {
        std::visit([&](const auto& s) { step(s, st, ctx); }, st.op);
    } catch (const Abort&) {
        throw;
    } catch (const ui::ScriptError& e) {
        throw Abort(st.line, e.what());
    } catch (const std::exception& e) {
        throw Abort(st.line, std::string("the program threw: ") + e.what());
    }
}

void Runner::step(const op::Port& s, const Statement&, Context) {
    comm::setPortDevice(s.port, s.device);
    portsChanged_[s.port] = true;
}

void Runner::step(const op::Answer& s, const Statement& st, Context) {
    ui::headless().answer(s.button);
    answerLines_.push_back(st.line);
}

ui::Window* Runner::target(const Statement& st, Context ctx) {
    if (ctx.fileDialog) return &ctx.fileDialog->window();
    ui::Window* w = ctx.dialog ? ctx.dialog : ui::mainWindow();
    if (w && ui::isWindowAlive(w)) return w;
    failAction(st, ctx.dialog ? "the dialog is no longer open" : "the main window is not open");
    return nullptr;
}

ui::Window* Runner::windowWith(const Statement& st, Context ctx, int id) {
    ui::Window* w = target(st, ctx);
    if (!w || w->find(id)) return w;
    fail(st, "control " + std::to_string(id), "no such control in " + w->templateName);
    return nullptr;
}

// Between two pumps only the program and the module act; the script acts at an on-pump block
// or when a window opens. A loop that pumps on (a capture, a transfer) while nothing in the
// windows changes and no on-pump block is left waits for what cannot come (a stop answer taken
// for "poll again", a buffer end passed by) and would hang the run: it stops it instead.
void Runner::watchPump() {
    const ui::HeadlessBackend& h = ui::headless();
    if (h.changes != changesSeen_ || h.pendingPumpActions() > 0) {
        changesSeen_ = h.changes;
        unchangedPumps_ = 0;
        return;
    }
    if (++unchangedPumps_ < stallPumps) return;
    throw ui::ScriptError(
        "the program waits for what cannot come: " + std::to_string(stallPumps) +
        " pumps in a row changed nothing in its windows, and no on-pump block is left to act");
}

// The program's message loop delivers posted events between two user actions.
void Runner::deliverPosted() { ui::runMainLoop(); }

void Runner::step(const op::Start&, const Statement& st, Context) {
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

template <class Action>
void Runner::act(const Statement& st, Context ctx, const Action& action) {
    ui::Window* w = target(st, ctx);
    if (!w) return;
    // An ended dialog is gone for the user, though its window lives until its loop returns.
    if (w->kind == ui::WindowKind::modal && w->ended)
        return failAction(st, "the dialog " + w->templateName + " has already ended");
    action(*w);
    deliverPosted();
}

void Runner::step(const op::Command& s, const Statement& st, Context ctx) {
    act(st, ctx, [&](ui::Window& w) {
        if (ui::user::menuCommand(w, s.id)) return;
        const std::string state = menuState(w.menu, s.id, true);
        failAction(st, state.empty() ? "no menu item " + std::to_string(s.id)
                                     : "menu item " + std::to_string(s.id) + " is " + state);
    });
}

void Runner::step(const op::Key& s, const Statement& st, Context ctx) {
    act(st, ctx, [&](ui::Window& w) {
        if (!ui::user::key(w, s.key))
            failAction(
                st, "the key " + std::string(wordOf(keyWords, s.key)) + " did nothing in " + w.templateName);
    });
}

void Runner::step(const op::Focus& s, const Statement& st, Context ctx) {
    act(st, ctx, [&](ui::Window& w) {
        if (!ui::user::focus(w, s.id)) failAction(st, whyNot(w, s.id, "cannot take the focus"));
    });
}

void Runner::step(const op::Set& s, const Statement& st, Context ctx) {
    act(st, ctx, [&](ui::Window& w) {
        if (!ui::user::setText(w, s.id, s.text)) failAction(st, whyNot(w, s.id, "is not an edit"));
    });
}

void Runner::step(const op::Select& s, const Statement& st, Context ctx) {
    act(st, ctx, [&](ui::Window& w) { pickItem(st, w, s.id, s.index, false); });
}

void Runner::step(const op::DblClick& s, const Statement& st, Context ctx) {
    act(st, ctx, [&](ui::Window& w) { pickItem(st, w, s.id, s.index, true); });
}

void Runner::pickItem(const Statement& st, ui::Window& w, int id, int index, bool doubleClick) {
    const bool done = doubleClick ? ui::user::doubleClick(w, id, index) : ui::user::select(w, id, index);
    if (done) return;
    std::string what =
        "has no item " + std::to_string(index) + " (" + std::to_string(ui::itemCount(w, id)) + " items)";
    if (doubleClick) what += " or is not a list box";
    failAction(st, whyNot(w, id, what));
}

void Runner::step(const op::Click& s, const Statement& st, Context ctx) {
    act(st, ctx, [&](ui::Window& w) {
        if (!ui::user::click(w, s.id)) failAction(st, whyNot(w, s.id, "cannot be clicked"));
    });
}

void Runner::step(const op::Close&, const Statement& st, Context ctx) {
    act(st, ctx, [](ui::Window& w) { ui::user::close(w); });
}

// The block runs once, when the next dialog of that name opens; a modal dialog must be ended by it.
void Runner::step(const op::OnDialog& s, const Statement& st, Context) {
    auto block = std::make_shared<Block>(Block{&st});
    blocks_.push_back(block);
    ui::headless().onDialog(s.name, [this, block](ui::Window& w) {
        block->ran = true;
        const Statement& b = *block->st;
        runLines(b.body, Context{&w});
        if (w.kind == ui::WindowKind::modal && !w.ended && !w.destroyed)
            throw Abort(b.endLine, "dialog " + b.as<op::OnDialog>().name +
                                       " still open at the end of its block (lines " +
                                       std::to_string(b.line) + "-" + std::to_string(b.endLine) + ")");
    });
}

void Runner::step(const op::OnPump& s, const Statement& st, Context) {
    auto block = std::make_shared<Block>(Block{&st});
    blocks_.push_back(block);
    ui::headless().onPump(s.pump, [this, block]() {
        block->ran = true;
        const std::vector<ui::Window*> open = ui::liveWindows();
        runLines(block->st->body, Context{open.empty() ? nullptr : open.back()});
    });
}

// The block runs while the next file dialog is open; its file line must end the dialog.
void Runner::step(const op::OnFileDialog&, const Statement& st, Context) {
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

// select-file moves the selection in the open file dialog's list.
void Runner::step(const op::SelectFile& s, const Statement& st, Context ctx) {
    ui::ScriptedFileDialog& dialog = *ctx.fileDialog;
    if (dialog.ended()) return failAction(st, "the file dialog has already ended");
    if (!dialog.selectFile(s.name)) failAction(st, "there is no file " + scriptText(s.name));
}

// Inside an on-file-dialog block file confirms a name (a name refused by the dialog's question
// leaves it open for another) or cancels; elsewhere it is queued for the next file dialog.
void Runner::step(const op::File& s, const Statement& st, Context ctx) {
    if (!ctx.fileDialog) {
        ui::headless().chooseFile(s.path);
        fileLines_.push_back(st.line);
        return;
    }
    ui::ScriptedFileDialog& dialog = *ctx.fileDialog;
    if (dialog.ended()) return failAction(st, "the file dialog has already ended");
    if (!s.path) return dialog.cancel();
    dialog.confirm(*s.path);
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
