// The Line window (LINEPROC on "LINE"): the PC as the outside device on the line of a module's
// channel, on a port of its own beside the link's. Start opens the port with the line settings
// chosen and begins a session (its timeline and line log from then on); the session runs on a
// port thread of its own, so that the window's own waits (a transfer on the link, a modal
// dialog) neither delay a reply nor spoil a time; the window takes what came every refresh.
#include "monitor/line_window.h"

#include <cstring>

#include "document/document_state.h"
#include "document/file_replace.h"
#include "link/link_state.h"
#include "monitor/capture.h"
#include "monitor/line_window_parts.h"
#include "platform/comm/comm.h"
#include "resources/line_window_ids.h"

namespace vorn {

using namespace linewindow;

namespace {

LineWindowState& state = monitorState.line;

constexpr const char* caption = "Line";
constexpr int refreshTimer = 1;
// The window shows what came at about the screen's pace; the session itself does not wait for it.
constexpr std::uint32_t refreshMs = 40;

// The position in each table is also the position in its list: fillSettings adds the entries in
// table order and readSettings turns the selection back by index. parities and parityNames must
// therefore keep the same order, and initLineWindow reads dataBits, parities and stopBits by the
// send monitor's indexes, so reordering them would change what those mean.
constexpr int baudRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 76800};
constexpr int dataBits[] = {7, 8};
constexpr char parities[] = {'n', 'e', 'o'};
constexpr const char* parityNames[] = {"None", "Even", "Odd"};
constexpr int stopBits[] = {1, 2};
constexpr int settingsFields[] = {portField, baudList, dataList, parityList, stopList};
// The send monitor's rates by its baudIndex.
constexpr int sendMonitorRates[] = {9600, 19200, 38400};

// A value that is not in the table gives the fallback, so there is still an entry to select. With
// baudRates and a fallback of 7, 9600 gives 5, and an unlisted 14400 gives 7, which is 38400.
template <typename T, std::size_t N>
int indexOf(const T (&table)[N], T value, int fallback) {
    for (std::size_t k = 0; k < N; ++k)
        if (table[k] == value) return static_cast<int>(k);
    return fallback;
}

// An index outside the table, negative or too large, gives the first entry: entry(baudRates, -1)
// is 300.
template <typename T, std::size_t N>
T entry(const T (&table)[N], int index) {
    return table[index >= 0 && static_cast<std::size_t>(index) < N ? static_cast<std::size_t>(index) : 0];
}

std::string selectedPortName() { return "COM" + std::to_string(comPortIndex + 1); }

std::string portText(const std::string& port) {
    const std::string device = comm::deviceOf(port);
    return device == port ? port : port + " (" + device + ")";
}

// Appends to the lists and clears only the port's, so it is for a window just created; run again,
// it would list the rates twice. A remembered setting missing from its table falls back to 38400
// baud, 8 data bits, no parity or 1 stop bit.
void fillSettings(ui::Window& w) {
    ui::clearItems(w, portField);
    for (int k = 0; k < comm::portCount; ++k) ui::addItem(w, portField, "COM" + std::to_string(k + 1));
    for (const comm::SystemPort& p : comm::systemPorts()) ui::addItem(w, portField, p.device);
    ui::setText(w, portField, state.port.empty() ? selectedPortName() : state.port);
    for (int b : baudRates) ui::addItem(w, baudList, std::to_string(b));
    for (int d : dataBits) ui::addItem(w, dataList, std::to_string(d));
    for (const char* p : parityNames) ui::addItem(w, parityList, p);
    for (int s : stopBits) ui::addItem(w, stopList, std::to_string(s));
    ui::setSelection(w, baudList, indexOf(baudRates, state.settings.baud, 7));
    ui::setSelection(w, dataList, indexOf(dataBits, state.settings.dataBits, 1));
    ui::setSelection(w, parityList, indexOf(parities, state.settings.parity, 0));
    ui::setSelection(w, stopList, indexOf(stopBits, state.settings.stopBits, 0));
}

// Runs before startSession checks the port, so the choices are kept even when the port turns out
// unusable. settingsChosen then stops the next opening from putting the send monitor's settings
// over them.
void readSettings(ui::Window& w) {
    state.port = ui::getText(w, portField);
    state.settings.baud = entry(baudRates, ui::selection(w, baudList));
    state.settings.dataBits = entry(dataBits, ui::selection(w, dataList));
    state.settings.parity = entry(parities, ui::selection(w, parityList));
    state.settings.stopBits = entry(stopBits, ui::selection(w, stopList));
    state.settingsChosen = true;
}

void showRunning(ui::Window& w, bool running) {
    for (int id : settingsFields) ui::setEnabled(w, id, !running);
    ui::setEnabled(w, startButton, !running);
    ui::setEnabled(w, stopButton, running);
    linepart::enableSending(w, running);
}

// A copy, so that edits to workImage during a session do not change the frames it sends and reads
// by. Without a workImage the earlier copy stays.
void takeDocument() {
    if (workImage) state.document = std::make_unique<FrameFileImage>(*workImage);
}

// What the session brought, into the log and the timeline, and shown.
void takeOutput(ui::Window& w, line::LineWorker::Output out) {
    for (const line::LineChunk& c : out.chunks) state.log->add(c);
    // An item can land before rows already shown, so the view is brought up to date from the
    // lowest row touched. With 10 rows and items landing at 10 and 9, first goes from 10 to 9.
    std::size_t first = state.timeline->size();
    for (const line::LineItem& li : out.items) first = std::min(first, state.timeline->add(li));
    if (!out.items.empty()) linepart::showNewRows(w, first);
    linepart::showRuleCounts(w, out.rules);
    if (!out.notes.empty()) ui::setText(w, statusText, out.notes.back());
    // The state is set first because enableSending is not handed the new value. When the session
    // is ending, the true passed here is overridden by showRunning(false) in stopSession.
    if (state.repeating != out.repeating) {
        state.repeating = out.repeating;
        linepart::enableSending(w, true);
    }
}

// The order matters: stop the worker, take what it still held, and only then destroy it, or the
// last bytes would miss the log. The log and timeline stay, so they can be saved after the stop.
// Without a worker nothing happens, not even to the status text, so closeWindow need not check for
// one.
void stopSession(ui::Window& w, const std::string& status) {
    if (!state.worker) return;
    state.worker->stop();
    takeOutput(w, state.worker->take());
    state.worker.reset();
    state.repeating = false;
    showRunning(w, false);
    ui::setText(w, statusText, status);
}

void refresh(ui::Window& w) {
    if (!state.worker) {
        // Between sessions the frames offered follow the document being edited.
        if (workImage &&
            (!state.document || std::memcmp(state.document.get(), workImage, sizeof *workImage) != 0)) {
            // Reached only when there is no copy yet or a byte of the image differs from it, so
            // the frame list is not rebuilt on each of the 25 ticks a second.
            takeDocument();
            linepart::fillFrameList(w);
        }
        return;
    }
    line::LineWorker::Output out = state.worker->take();
    const bool gone = out.gone;
    takeOutput(w, std::move(out));
    if (!gone) return;
    const std::string what = "The line went away: " + portText(state.port) + ".";
    // The session ends before the message box opens, so a tick that comes while the box is up
    // finds no worker and does not report the loss again.
    stopSession(w, what);
    linepart::tell(w, what);
}

// The failures all return before state.worker, the log or the timeline is replaced, so a Start
// that does not succeed leaves the record of the session before in place.
void startSession(ui::Window& w) {
    readSettings(w);
    const std::string device = comm::deviceOf(state.port);
    if (device.empty()) {
        linepart::tell(w, "Give the port wired to the channel's line: COM1 to COM4 or a device's path.");
        return;
    }
    // Devices are compared, not the names typed, so a COM name and the path of the same device are
    // both refused while the link has it open.
    if (commId >= 0 && comm::openedDevice(commId) == device) {
        linepart::tell(
            w, portText(state.port) +
                   " is the link's port. The Line window needs the port wired to the channel's line.");
        return;
    }
    takeDocument();
    linepart::fillFrameList(w);
    line::LineSettings settings = state.settings;
    settings.device = device;
    // Held locally until the port has opened: refresh takes a non-null state.worker as a running
    // session, and a failed start destroys this one on return.
    auto worker = std::make_unique<line::LineWorker>(*state.document, settings);
    std::string problem;
    if (!worker->start(problem)) {
        linepart::tell(w, "Can't open " + portText(state.port) + ": " + problem + ".");
        return;
    }
    state.worker = std::move(worker);
    state.device = device;
    state.catalog = std::make_unique<line::FrameCatalog>(*state.document);
    state.log = std::make_unique<line::LineLog>(state.worker->startUnixUs());
    state.timeline = std::make_unique<line::Timeline>(*state.catalog, *state.log);
    state.repeating = false;
    for (line::ReplyRule& r : state.rules) r.fired = 0;
    linepart::clearTimeline(w);
    // Both are given nothing but the state, so state.worker has to be set before they can hand the
    // session its rules and values.
    linepart::giveRules(state);
    linepart::giveReplyValues(state);
    showRunning(w, true);
    ui::setText(w, statusText,
                "Running: " + portText(state.port) + ", " + line::settingsText(settings) + ".");
    ui::setFocus(w, timelineTable);
}

ui::FileDialogRequest csvDialog(const char* title, const char* filter) {
    ui::FileDialogRequest r;
    r.save = true;
    r.title = title;
    r.filters = {{filter, "*.csv"}};
    r.defaultExtension = "csv";
    r.askOverwrite = true;
    return r;
}

// The timeline (for people and spreadsheets) or the line both ways (for vornlink decode).
void save(ui::Window& w, bool timeline) {
    // Null until a Start has succeeded. The log is made together with the timeline, so this one
    // test covers both kinds of file.
    if (!state.timeline) {
        linepart::tell(w, "Nothing to save yet: Start the line first.", ui::Icon::Information);
        return;
    }
    const auto path = ui::fileDialog(&w, timeline ? csvDialog("Save Timeline", "Timeline (*.csv)")
                                                  : csvDialog("Save Line", "Line log (*.csv)"));
    if (!path || path->empty()) return;
    // Written a row at a time: a long session's text is never held whole.
    const ContentWriter write = [timeline](std::FILE* f) {
        return timeline ? state.timeline->writeCsv(f) : state.log->writeCsv(f);
    };
    if (replaceFileContents(*path, write)) return;
    ui::messageBox(&w, timeline ? "Can't save the timeline file." : "Can't save the line file.",
                   "File Save Error", ui::Icon::Exclamation, ui::Buttons::Ok);
}

void closeWindow(ui::Window& w) {
    stopSession(w, "");
    ui::destroyWindow(w);
}

bool command(ui::Window& w, const ui::Event& e) {
    switch (e.id) {
    case startButton:
        startSession(w);
        return true;
    case stopButton:
        stopSession(w, "Stopped: " + portText(state.port) + ".");
        return true;
    case timelineTable:
        if (e.code == ui::Notify::SelChange) linepart::showSelectedItem(w);
        return true;
    case saveTimelineButton:
        save(w, true);
        return true;
    case saveLineButton:
        save(w, false);
        return true;
    case closeButton:
        closeWindow(w);
        return true;
    default:
        return linepart::sendPanelCommand(w, e) || linepart::rulesPanelCommand(w, e);
    }
}

void initLineWindow(ui::Window& w, const MonitorLineParams* sendMonitorLine) {
    state.window = &w;
    // The send monitor's settings count only until a Start has read the window's own, and they
    // must be in place before fillSettings selects by them. Its baudIndex goes by a shorter table:
    // 1 is 19200 in sendMonitorRates, which fillSettings then finds at 6 in baudRates.
    if (!state.settingsChosen && sendMonitorLine) {
        state.settings.baud = entry(sendMonitorRates, sendMonitorLine->baudIndex);
        state.settings.dataBits = entry(dataBits, sendMonitorLine->dataBitsIndex);
        state.settings.parity = entry(parities, sendMonitorLine->parityIndex);
        state.settings.stopBits = entry(stopBits, sendMonitorLine->stopBitsIndex);
    }
    fillSettings(w);
    takeDocument();
    linepart::setUpTimeline(w);
    linepart::setUpSendPanel(w);
    linepart::setUpRulesPanel(w);
    showRunning(w, false);
    ui::setText(w, statusText, "Choose the port wired to the channel's line, then Start.");
    ui::setTimer(w, refreshTimer, refreshMs);
    ui::setFocus(w, portField);
}

}  // namespace

namespace linepart {

void tell(ui::Window& w, const std::string& text, ui::Icon icon) {
    ui::messageBox(&w, text, caption, icon, ui::Buttons::Ok);
}

}  // namespace linepart

void openLineWindow(ui::Window& owner, const MonitorLineParams& sendMonitorLine) {
    if (state.window && ui::isWindowAlive(state.window)) {
        ui::setFocus(*state.window, ui::focusId(*state.window));
        return;
    }
    // Init reads sendMonitorLine through this pointer, so it must live until then.
    ui::createModeless(&owner, "LINE", LINEPROC, ui::pointerParam(&sendMonitorLine));
}

bool LINEPROC(ui::Window& w, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        initLineWindow(w, ui::paramPointer<const MonitorLineParams>(e.param));
        return true;
    case ui::EventType::Timer:
        if (e.id == refreshTimer) refresh(w);
        return true;
    case ui::EventType::Command:
        return command(w, e);
    case ui::EventType::Close:
        closeWindow(w);
        return true;
    case ui::EventType::Destroy:
        // A window that goes without Close still ends its session.
        state.worker.reset();
        // Lets openLineWindow create a new window next time; the settings, log and timeline stay
        // in the state.
        state.window = nullptr;
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
