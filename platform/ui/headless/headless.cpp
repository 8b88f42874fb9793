/*
 * Plays the user's part from scripts queued beforehand, without drawing anything. Dialog actions
 * wait in a queue for each template name, while message box answers, file names and file dialog
 * actions each have one queue, used up in order. A modal dialog, a question or a file dialog that
 * finds nothing queued throws ScriptError instead of waiting. Messages, file dialogs and paintings
 * are recorded for the caller to inspect. Work can also be scheduled by pump count, which pump
 * advances before running what is due.
 */
#include "platform/ui/headless/headless.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/dialog_units.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/growth.h"

namespace ui {
namespace {

std::string lower(std::string s) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 may have.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool singleButton(Buttons b) { return b == Buttons::Ok; }

bool allows(Buttons b, int answer) {
    switch (b) {
    case Buttons::Ok:
        return answer == idOk;
    case Buttons::OkCancel:
        return answer == idOk || answer == idCancel;
    case Buttons::YesNo:
        return answer == idYes || answer == idNo;
    case Buttons::YesNoCancel:
        return answer == idYes || answer == idNo || answer == idCancel;
    }
    return false;
}

}  // namespace

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

// The backend is installed once, on the first call; later calls return the same object and leave
// the current backend alone.
HeadlessBackend& headless() {
    static HeadlessBackend instance;
    static const bool installed = (setBackend(&instance), true);
    (void)installed;
    return instance;
}

// Several actions for one name queue up, one for each time the dialog opens. The lower-case key
// makes the case of the name irrelevant.
void HeadlessBackend::onDialog(std::string templateName, DialogAction action) {
    actions_[lower(std::move(templateName))].push_back(std::move(action));
}

void HeadlessBackend::answer(int button) { answers_.push_back(button); }

void HeadlessBackend::chooseFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

void HeadlessBackend::onFileDialog(FileDialogAction action) {
    fileDialogActions_.push_back(std::move(action));
}

void HeadlessBackend::onPump(int n, std::function<void()> action) {
    // n counts from the current pump: after 5 pumps, 3 schedules the action for the eighth. Zero
    // or less is raised to 1, because the current count has already passed and would never match
    // again.
    pumpActions_.emplace(pumps + std::max(1, n), std::move(action));
}

// Queues already emptied stay in the map and add nothing to the sum.
std::size_t HeadlessBackend::pendingDialogActions() const {
    std::size_t n = 0;
    for (const auto& [name, queue] : actions_) n += queue.size();
    return n;
}

void HeadlessBackend::reset() {
    // Windows go first, so that anything recorded here while they close is cleared by the lines
    // after it.
    resetWindows();
    actions_.clear();
    answers_.clear();
    files_.clear();
    fileDialogActions_.clear();
    pumpActions_.clear();
    afterPump = nullptr;
    paintings_.clear();
    messages.clear();
    fileDialogs.clear();
    beeps = 0;
    pumps = 0;
    clipboard.clear();
    changes = 0;
    busyRefreshes = 0;
    paintedNow.clear();
}

// The action leaves the queue before the caller runs it, so a script that opens the same dialog
// again gets the next action.
std::optional<HeadlessBackend::DialogAction> HeadlessBackend::takeAction(const std::string& name) {
    auto it = actions_.find(lower(name));
    if (it == actions_.end() || it->second.empty()) return std::nullopt;
    DialogAction a = std::move(it->second.front());
    it->second.pop_front();
    return a;
}

void HeadlessBackend::windowShown(Window& w) {
    ++changes;
    // A modeless dialog's script runs as soon as it appears; a modal one's in its loop.
    if (w.kind != WindowKind::modeless) return;
    if (auto action = takeAction(w.templateName)) (*action)(w);
}

std::vector<PaintOp> HeadlessBackend::lastPainting(const Window& w, int controlId) const {
    const auto window = paintings_.find(&w);
    if (window == paintings_.end()) return {};
    const auto control = window->second.find(controlId);
    if (control == window->second.end()) return {};
    return control->second;
}

void HeadlessBackend::windowDestroyed(Window& w) {
    ++changes;
    // Paintings are keyed by the window's address, which a later window may reuse; it must not
    // inherit this one's.
    paintings_.erase(&w);
}

void HeadlessBackend::controlChanged(Window& w, Control& c, Change what) {
    ++changes;
    // New text replaces what was painted over the control, so its painting is forgotten. Other
    // changes keep it.
    if (what != Change::Text) return;
    const auto window = paintings_.find(&w);
    if (window != paintings_.end()) window->second.erase(c.id);
}

void HeadlessBackend::paint(Window& w, Control& c, std::span<const PaintOp> ops) {
    ++changes;
    // Replaces the control's previous painting. The operations are copied because the span only
    // refers to the caller's storage.
    paintings_[&w][c.id].assign(ops.begin(), ops.end());
}

void HeadlessBackend::runModalLoop(Window& w) {
    auto action = takeAction(w.templateName);
    if (!action) throw ScriptError("dialog " + w.templateName + " opened with nothing scripted for it");
    (*action)(w);
    // The script must end or destroy the dialog itself, since no user will come to close it
    // afterwards.
    if (!w.ended && !w.destroyed) throw ScriptError("dialog " + w.templateName + " left open");
}

void HeadlessBackend::runMainLoop() {
    // Headless runs are driven step by step; the loop only delivers what is due and queued.
    deliverDueTimers();
    drainPostedEvents();
}

void HeadlessBackend::pump() {
    ++pumps;
    auto range = pumpActions_.equal_range(pumps);
    // Due actions are moved out and erased before the first one runs, because an action may call
    // onPump or reset and change the container being walked.
    std::vector<std::function<void()>> due;
    for (auto it = range.first; it != range.second; ++it) due.push_back(std::move(it->second));
    pumpActions_.erase(range.first, range.second);
    for (auto& a : due) a();
    deliverDueTimers();
    if (afterPump) afterPump();
}

int HeadlessBackend::messageBox(Window*, std::string_view text, std::string_view caption, Icon icon,
                                Buttons buttons, std::string_view detail) {
    int answer = idOk;
    // A box with only OK uses up a queued answer only if that is idOk. With idYes at the front it
    // answers idOk by itself and leaves idYes for the next question.
    if (!answers_.empty() && (!singleButton(buttons) || answers_.front() == idOk)) {
        answer = answers_.front();
        answers_.pop_front();
        if (!allows(buttons, answer))
            throw ScriptError("message box \"" + std::string(text) + "\" cannot be answered with " +
                              std::to_string(answer));
    } else if (!singleButton(buttons)) {
        throw ScriptError("question \"" + std::string(text) + "\" (" + std::string(caption) +
                          ") asked with no answer queued");
    }
    // Reached only when an answer was found, so a box that throws leaves no record.
    ++changes;
    messages.push_back(
        MessageRecord{std::string(text), std::string(caption), icon, buttons, answer, std::string(detail)});
    return answer;
}

std::optional<std::string> HeadlessBackend::fileDialog(Window* owner, const FileDialogRequest& request) {
    ++changes;
    // Scripted actions take precedence over queued names, which stay queued until no action is
    // left.
    if (!fileDialogActions_.empty()) return runScriptedFileDialog(owner, request);
    if (files_.empty()) throw ScriptError("file dialog opened with no file queued");
    // An empty optional stands for Cancel: no name is checked and nothing is chosen.
    const std::optional<std::string> typed = std::move(files_.front());
    files_.pop_front();
    FileDialogRecord record{request, std::nullopt, {}};
    // The script gives one name a dialog: a name refused ends it as Cancel would.
    if (typed) record.chosen = acceptFileName(owner, request, *typed);
    // The hook sees only a name that was accepted, with any default extension added.
    if (record.chosen && request.selectionHook) record.description = request.selectionHook(*record.chosen);
    fileDialogs.push_back(record);
    return record.chosen;
}

std::optional<std::string> HeadlessBackend::runScriptedFileDialog(Window* owner,
                                                                  const FileDialogRequest& request) {
    // Taken off the queue before it runs, so a file dialog opened from within the action gets the
    // next one.
    const FileDialogAction action = std::move(fileDialogActions_.front());
    fileDialogActions_.pop_front();
    ScriptedFileDialog dialog(owner, request);
    action(dialog);
    if (!dialog.ended()) throw ScriptError("file dialog \"" + fileDialogTitle(request) + "\" left open");
    fileDialogs.push_back(FileDialogRecord{request, dialog.chosen(), dialog.description()});
    return dialog.chosen();
}

Rect HeadlessBackend::formatRect(const Window& window, const Control& c) {
    // Growth is added in dialog units, before the conversion to pixels. A place 100 by 14 units
    // becomes 150 by 23 pixels and gives the rectangle 1, 1, 149, 22.
    const Rect place = grownPlace(c.place, c.style, window.grownWidth, window.grownHeight);
    const int w = unitsToPixelsX(place.right - place.left, headlessBaseUnits);
    const int h = unitsToPixelsY(place.bottom - place.top, headlessBaseUnits);
    // One pixel of border on each side, as an edit's formatting rectangle sits inside it.
    return Rect{1, 1, std::max(1, w - 1), std::max(1, h - 1)};
}

// Each byte counts as 6 pixels wide and the height is always 13, so "abc" measures 18 by 13. Line
// breaks and multi-byte characters get no special treatment.
TextExtent HeadlessBackend::textExtent(const Window&, const Control&, std::string_view text) {
    return TextExtent{headlessBaseUnits.x * static_cast<int>(text.size()), headlessBaseUnits.y};
}

}  // namespace ui
