/*
 * Drives the controls and the byte display of a capture dialog for two monitors, each of which
 * passes in its own start and cancel steps. A start step goes through beginCapture and
 * startFirstPage, then calls displayNextByte for the bytes its loop has stored, and ends with
 * captureLoopReturned. What they share lies in monitorState: capturedCount is how far bytes are
 * stored, displayedCount how far they have been shown, and pageStart the first byte of the page on
 * view. Stop and Cancel do not end a running loop themselves; they set flags that it tests. In
 * View mode the stored bytes are painted over the pane page by page.
 */
#include "monitor/monitor_dialog.h"

#include "monitor/capture.h"
#include "monitor/capture_file.h"
#include "monitor/frames_window.h"
#include "monitor/typed_rendering.h"
#include "resources/monitor_dialog_ids.h"

namespace vorn {

using namespace monitordialog;

namespace {

constexpr ui::Color white{255, 255, 255};
constexpr ui::Color black{0, 0, 0};
constexpr ui::Color blue{0, 0, 255};

frames::Direction& framesDirection = monitorState.framesDirection;

void showFigures(ui::Window& dlg) {
    ui::setText(dlg, percentText, bufferPercentText(monitorState.pageStart));
    ui::setText(dlg, pageText, pageNumberText(monitorState.pageStart));
}

void setModes(ui::Window& dlg, bool monitorMode) {
    ui::setChecked(dlg, monitorRadio, monitorMode);
    ui::setChecked(dlg, viewRadio, !monitorMode);
}

void setRendering(ui::Window& dlg, bool ascii) {
    ui::setChecked(dlg, asciiRadio, ascii);
    ui::setChecked(dlg, hexRadio, !ascii);
    ui::setText(dlg, ruler, rulerText(ascii));
}

// Frames is there as soon as the capture holds a byte, also while it runs, when the document
// defines frames of the monitor's direction.
void showFramesState(ui::Window& dlg) {
    ui::setEnabled(dlg, framesButton, monitorState.capturedCount > 0 && documentHasFrames(framesDirection));
}

// Save is there exactly when the monitor is idle and holds a capture.
void showSaveState(ui::Window& dlg) {
    ui::setEnabled(dlg, saveButton, !monitorState.capturing && monitorState.capturedCount > 0);
    showFramesState(dlg);
}

// Draws the page at pageStart over the pane, its text untouched: white, then the rows in black
// and blue by turns, each row as high as a twentieth of the formatting rectangle.
void paintPage(ui::Window& dlg) {
    const ui::Rect area = ui::formatRect(dlg, pane);
    // Integer division: a rectangle 409 high gives rows of 20, so the row at index 3 is drawn at 2
    // + 3 * 20 = 62.
    const int rowHeight = (area.bottom - area.top) / static_cast<int>(rowsPerPage);
    std::vector<ui::PaintOp> ops{ui::PaintOp{ui::PaintOp::Fill, area, 0, 0, white, {}}};
    const std::vector<std::string> rows = pageRows(monitorState);
    for (std::size_t r = 0; r < rows.size(); ++r)
        ops.push_back(ui::PaintOp{ui::PaintOp::Text,
                                  {},
                                  2,
                                  2 + static_cast<int>(r) * rowHeight,
                                  r % 2 == 0 ? black : blue,
                                  rows[r]});
    ui::paint(dlg, pane, ops);
}

void showPaging(ui::Window& dlg) {
    // Next is judged by displayedCount, what live display has shown, not by what is stored.
    ui::setEnabled(dlg, nextButton, nextPageAllowed(monitorState.pageStart, monitorState.displayedCount));
    ui::setEnabled(dlg, previousButton, previousPageAllowed(monitorState.pageStart));
}

void onRendering(ui::Window& dlg, bool ascii) {
    MonitorState& m = monitorState;
    setRendering(dlg, ascii);
    // In Monitor mode the text typed already keeps its rendering; the next bytes take the new one.
    if (m.monitorMode) {
        m.asciiDisplay = ascii;
        return;
    }
    // In View mode the page on view is repainted, but only when the rendering really changes.
    if (m.asciiDisplay == ascii) return;
    m.asciiDisplay = ascii;
    paintPage(dlg);
}

// Paging is off in this mode because displayNextByte moves pageStart itself as the bytes come.
void onMonitorMode(ui::Window& dlg) {
    monitorState.monitorMode = true;
    ui::setEnabled(dlg, previousButton, false);
    ui::setEnabled(dlg, nextButton, false);
}

void onViewMode(ui::Window& dlg) {
    monitorState.monitorMode = false;
    ui::setEnabled(dlg, hexRadio, true);
    ui::setEnabled(dlg, asciiRadio, true);
    showPaging(dlg);
    if (monitorState.capturedCount != 0) paintPage(dlg);
}

void onPrevious(ui::Window& dlg) {
    MonitorState& m = monitorState;
    if (!previousPageAllowed(m.pageStart)) return;
    m.pageStart -= bytesPerPage;
    ui::setText(dlg, pageText, pageNumberText(m.pageStart));
    paintPage(dlg);
    // Only the end just approached needs a test; Next can be enabled outright, because a step back
    // leaves a page ahead.
    if (!previousPageAllowed(m.pageStart)) ui::setEnabled(dlg, previousButton, false);
    ui::setEnabled(dlg, nextButton, true);
}

void onNext(ui::Window& dlg) {
    MonitorState& m = monitorState;
    if (!nextPageAllowed(m.pageStart, m.displayedCount)) return;
    m.pageStart += bytesPerPage;
    ui::setText(dlg, pageText, pageNumberText(m.pageStart));
    paintPage(dlg);
    if (!nextPageAllowed(m.pageStart, m.displayedCount)) ui::setEnabled(dlg, nextButton, false);
    ui::setEnabled(dlg, previousButton, true);
}

}  // namespace

void initMonitorDialog(ui::Window& dlg, bool canCapture, frames::Direction framesOf) {
    MonitorState& m = monitorState;
    framesDirection = framesOf;
    setRendering(dlg, true);
    m.capturedCount = 0;
    m.displayedCount = 0;
    m.monitorMode = true;
    m.asciiDisplay = true;
    m.capturing = false;
    m.closeRequested = false;
    // Idle is kept as stopRequested true, the value endCapture leaves too. The counts and the
    // direction must be set before showSaveState, which enables Save and Frames by them.
    m.stopRequested = true;
    setModes(dlg, true);
    for (int id : {stopButton, previousButton, nextButton}) ui::setEnabled(dlg, id, false);
    ui::setEnabled(dlg, startButton, canCapture);
    showSaveState(dlg);
}

bool beginCapture(ui::Window& dlg, const char* modeCaption) {
    MonitorState& m = monitorState;
    // Refuses before anything changes. Stop enables the Start button while the loop may still be
    // running, so it is capturing, not the button, that keeps a second capture out.
    if (m.capturing || !m.CaptureBuffer) return false;
    if (!m.monitorMode) {
        ui::messageBox(&dlg, "Monitoring Mode.", modeCaption, ui::Icon::Exclamation, ui::Buttons::Ok);
        m.monitorMode = true;
        setModes(dlg, true);
        ui::setEnabled(dlg, previousButton, false);
        ui::setEnabled(dlg, nextButton, false);
    }
    // The old capture is cleared before restartFramesWindow below, so that the Frames window does
    // not start again on its bytes.
    clearCapture(ui::currentTimeMs());
    m.startClockMs = ui::currentUnixMs();
    m.capturing = true;
    m.closeRequested = false;
    for (int id :
         {monitorRadio, viewRadio, hexRadio, asciiRadio, startButton, cancelButton, saveButton, framesButton})
        ui::setEnabled(dlg, id, false);
    ui::setEnabled(dlg, stopButton, true);
    restartFramesWindow();
    return true;
}

void captureStored(ui::Window& dlg) {
    // Skipped once Frames is enabled, so the document is not searched for frames again on each
    // later pass of the loop.
    if (!ui::isEnabled(dlg, framesButton)) showFramesState(dlg);
    followFramesWindow();
}

// A capture ended with Stop comes through here twice. The first time capturing is still true, so
// showSaveState leaves Save disabled; captureLoopReturned clears capturing and calls again, and
// Save is then enabled if a byte was stored.
void endCapture(ui::Window& dlg) {
    monitorState.stopRequested = true;
    for (int id : {startButton, monitorRadio, viewRadio, hexRadio, asciiRadio, cancelButton})
        ui::setEnabled(dlg, id, true);
    ui::setEnabled(dlg, stopButton, false);
    ui::setEnabled(dlg, pane, false);
    showSaveState(dlg);
}

bool captureLoopReturned(ui::Window& dlg) {
    monitorState.capturing = false;
    finishFramesWindow();
    endCapture(dlg);
    return monitorState.closeRequested;
}

void startFirstPage(ui::Window& dlg) {
    MonitorState& m = monitorState;
    m.pageByteCount = 0;
    m.rowByteCount = 0;
    m.pageStart = 0;
    ui::setText(dlg, pane, "");
    showFigures(dlg);
}

bool displayNextByte(ui::Window& dlg) {
    MonitorState& m = monitorState;
    // With nothing new to show, the result is still true while the buffer has room, so the caller
    // can go on waiting for bytes.
    if (m.displayedCount >= m.capturedCount) return m.displayedCount < captureSize;
    // The page turns only when a further byte is there to show, so a full page stays on view until
    // then.
    if (m.pageByteCount >= bytesPerPage) {
        m.pageStart += bytesPerPage;
        m.pageByteCount = 0;
        m.rowByteCount = 0;
        ui::setText(dlg, pane, "");
        showFigures(dlg);
    }
    std::string typed = typedForm(m.CaptureBuffer[m.displayedCount], m.asciiDisplay);
    ++m.pageByteCount;
    // The line break goes after the last byte of a row, so rowByteCount has to restart with each
    // page or the rows would break in the wrong place.
    if (++m.rowByteCount == bytesPerRow) {
        typed += '\n';
        m.rowByteCount = 0;
    }
    ui::appendText(dlg, pane, typed);
    ++m.displayedCount;
    return m.displayedCount < captureSize;
}

bool monitorDialogCommand(ui::Window& dlg, const ui::Event& e, void (*start)(ui::Window&),
                          void (*cancel)(ui::Window&)) {
    switch (e.id) {
    case startButton:
        start(dlg);
        return true;
    case cancelButton:
        if (!monitorState.capturing) {
            cancel(dlg);
            return true;
        }
        // During a capture only flags are set: the loop ends on stopRequested, and
        // captureLoopReturned then passes closeRequested on so that its caller finishes the
        // dialog. Calling cancel here would end the dialog while the loop still uses it.
        monitorState.stopRequested = true;
        monitorState.closeRequested = true;
        return true;
    case stopButton:
        endCapture(dlg);
        return true;
    case hexRadio:
        onRendering(dlg, false);
        return true;
    case asciiRadio:
        onRendering(dlg, true);
        return true;
    case monitorRadio:
        onMonitorMode(dlg);
        return true;
    case viewRadio:
        onViewMode(dlg);
        return true;
    case previousButton:
        onPrevious(dlg);
        return true;
    case nextButton:
        onNext(dlg);
        return true;
    case saveButton:
        if (!monitorState.capturing) saveCapture(dlg);
        return true;
    case framesButton:
        openFramesWindow(dlg, framesDirection);
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
