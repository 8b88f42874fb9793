// The Line window on the Qt backend (offscreen), in this process, as the outside device on a busy
// paced 38,400-baud line: vorn-sim's channel sends WEIGHT every 6 ms; the window is opened, its
// port set to the channel's line, Start clicked and a rule added (Add Rule: when #1 WEIGHT send
// #0 REQ), then the event loop runs for S seconds; `cat` on a second vorn-sim with the same
// traffic beside it. Printed: the whole process's CPU time against the wall time, its resident
// growth, the session's memory (the line log and the timeline) per byte of the line log's .csv
// and per byte that crossed the line, the rows shown, the module's frames that did not reach the
// window whole, the reaction (and how late the window read the frame's last byte) and the
// window's response times against vorn-sim's trace.
//
// qt_line_bench [--seconds S] [--period MS]
#include <QEventLoop>
#include <QTimer>

#include "bench/module_line.h"
#include "document/document_state.h"
#include "document/frame_file.h"
#include "document/frame_image.h"
#include "monitor/capture.h"
#include "monitor/line_window.h"
#include "monitor/monitor_params.h"
#include "platform/ui/application.h"
#include "platform/ui/ui.h"
#include "resources/line_window_ids.h"
#include "support/link_support.h"
#include "support/temp_dir.h"

namespace {

using namespace bench;
using namespace vorn;
using namespace vorn::linewindow;

// What the window's session holds, and the process, measured while the event loop ran.
struct WindowFigures {
    double cpu = 0, wall = 0;
    std::size_t residentBefore = 0, residentAfter = 0;
    std::size_t memory = 0, csvBytes = 0, lineBytes = 0;
    int rowsShown = 0;
    std::size_t rows = 0;
    std::int64_t startUnixUs = 0, endUnixUs = 0;
    std::vector<PcItem> items;
};

// The window's timeline as the PC's items.
std::vector<PcItem> timelineItems(const LineWindowState& s) {
    std::vector<PcItem> items;
    for (std::size_t row = 0; row < s.timeline->size(); ++row) {
        const line::LineItem li = s.timeline->item(row);
        PcItem i;
        i.out = li.way == line::Way::out;
        if (li.item.kind == frames::ItemKind::frame) i.frame = li.item.frame;
        i.ok = li.item.check.verdict == frames::Verdict::ok;
        i.unixUs = s.log->startUnixUs() + li.firstUs;
        i.lastUnixUs = s.log->startUnixUs() + li.lastUs;
        i.offset = li.item.offset;
        if (const auto r = s.timeline->response(row)) i.responseMs = static_cast<double>(*r) / 1000;
        items.push_back(i);
    }
    return items;
}

// The window on the module's line, Start and Add Rule clicked; nothing after the message.
ui::Window* startWindow(ui::Window& owner, const std::string& channel) {
    openLineWindow(owner, MonitorLineParams{2, 0, 0, 1});  // 38,400 baud 8N1
    ui::Window* w = monitorState.line.window;
    if (!w || !ui::user::setText(*w, portField, channel) || !ui::user::click(*w, startButton) ||
        !monitorState.line.worker || !ui::user::click(*w, addRuleButton)) {
        std::fprintf(stderr, "qt_line_bench: the Line window did not start on %s\n", channel.c_str());
        return nullptr;
    }
    const std::string when = ui::cellText(*w, rulesTable, 0, whenColumn);
    const std::string send = ui::cellText(*w, rulesTable, 0, replyColumn);
    if (when != "#1 WEIGHT" || send != "#0 REQ") {
        std::fprintf(stderr, "qt_line_bench: Add Rule made when %s send %s\n", when.c_str(), send.c_str());
        return nullptr;
    }
    return w;
}

// Runs the event loop for the seconds, then Stop; what it cost and what the session holds.
WindowFigures runWindow(ui::Window& w, int seconds) {
    WindowFigures f;
    const LineWindowState& s = monitorState.line;
    f.startUnixUs = s.log->startUnixUs();
    f.residentBefore = residentBytes();
    const double cpu0 = cpuSeconds();
    const auto t0 = Clock::now();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    f.cpu = cpuSeconds() - cpu0;
    f.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    f.residentAfter = residentBytes();
    f.endUnixUs = unixNowUs();
    ui::user::click(w, stopButton);
    f.memory = s.log->memoryBytes() + s.timeline->memoryBytes();
    f.csvBytes = s.log->csv().size();
    f.lineBytes = s.log->bytes(line::Way::in).size() + s.log->bytes(line::Way::out).size();
    f.rowsShown = ui::rowCount(w, timelineTable);
    f.rows = s.timeline->size();
    f.items = timelineItems(s);
    return f;
}

void printWindow(const LineBenchOptions& o, const WindowFigures& f, const ModuleLine& module,
                 const ProcessEnd& cat) {
    const Replies replied = replies(module.trace, f.items);
    std::printf(
        "3. the Line window (Qt offscreen), %d s, the module sending WEIGHT every %d ms, a rule answering "
        "it:\n",
        o.seconds, o.periodMs);
    std::printf("  the whole process: cpu %.3f s over %.2f s: %.2f%% of a core (beside it, cat %.2f%%)\n",
                f.cpu, f.wall, 100 * f.cpu / f.wall, cat.wall > 0 ? 100 * cat.cpu / cat.wall : 0.0);
    const auto perByte = [&f](std::size_t n) {
        return n ? static_cast<double>(f.memory) / static_cast<double>(n) : 0.0;
    };
    std::printf(
        "  resident %zu KB after Start, %zu KB at the end: grown by %lld KB; the line log and the timeline "
        "keep %zu bytes, %.3f bytes a byte of the line log's .csv (%zu bytes), %.3f bytes a byte that "
        "crossed the line (%zu bytes both ways)\n",
        f.residentBefore / 1024, f.residentAfter / 1024,
        (static_cast<long long>(f.residentAfter) - static_cast<long long>(f.residentBefore)) / 1024, f.memory,
        perByte(f.csvBytes), f.csvBytes, perByte(f.lineBytes), f.lineBytes);
    const Losses l = losses(module, f.items, f.startUnixUs, f.endUnixUs, replied);
    const Arrivals& a = l.frames;
    std::printf(
        "  %d rows shown of the timeline's %zu; the module sent %zu WEIGHT well inside the session, the "
        "window has %zu of them whole (%zu lost, %zu received items no whole frame), answered %zu; vorn-sim: "
        "%llu sent bytes lost, %llu frames not sent [goal: 0 lost: %s]\n",
        f.rowsShown, f.rows, a.sent, a.received, a.sent - a.received, brokenReceived(f.items), a.answered,
        static_cast<unsigned long long>(l.sentBytesLost), static_cast<unsigned long long>(l.framesNotSent),
        goalText(l.none() && static_cast<std::size_t>(f.rowsShown) == f.rows));
    printReaction("the Line window", replied, 2);
    printReadLate("the window read WEIGHT's last byte", l.frames.lastByteLateMs);
    printAgreement("its REQ's response times against vorn-sim's trace", replyAgreement(replied));
}

int lineWindowBench(const LineBenchOptions& o) {
    testing_support::TempDir dir;
    const std::string scratch = dir.path().string();
    const std::string plain = buildDocument(scratch, "plain", false);
    std::optional<int> port;
    if (plain.empty() || !allocateImages()) return 1;
    applyNewDocument();
    copySavedToWork();
    if (!loadFrameFile(plain, *workImage, port)) {
        std::fprintf(stderr, "qt_line_bench: %s could not be read\n", plain.c_str());
        return 1;
    }
    const std::vector<std::string> periodic{"--send-every", "0:232:1:" + std::to_string(o.periodMs)};
    ModuleLine module(scratch, "window", plain, periodic);
    ModuleLine catModule(scratch, "cat", plain, periodic);
    for (const ModuleLine* m : {&module, &catModule})
        if (!m->ready()) {
            std::fprintf(stderr, "qt_line_bench: %s\n", m->problem().c_str());
            return 1;
        }
    std::printf("load at the start %s\n", machineLoad().c_str());
    testing::Owner owner;
    ui::Window* w = startWindow(owner.window, module.channel());
    if (!w) return 1;
    Process cat({"cat", catModule.channel()}, scratch + "/cat.out", scratch + "/cat.err");
    const WindowFigures f = runWindow(*w, o.seconds);
    const ProcessEnd catEnd = cat.finish(true);
    module.stop();
    catModule.stop();
    std::printf("load after the run %s\n", machineLoad().c_str());
    printWindow(o, f, module, catEnd);
    monitorState.reset();
    freeImages();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return ui::runApplication(argc, argv, [&] {
        LineBenchOptions o;
        if (!parseOptions(argc, argv, o)) {
            std::fprintf(stderr, "usage: qt_line_bench [--seconds S (1..3600)] [--period MS]\n");
            return 2;
        }
        return lineWindowBench(o);
    });
}
