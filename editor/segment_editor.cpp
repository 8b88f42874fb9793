#include "editor/segment_editor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "document/frame_image.h"
#include "document/segment_kind.h"
#include "editor/bcc_settings.h"
#include "editor/frame_text.h"
#include "editor/input_rules.h"
#include "editor/text_codecs.h"
#include "resources/segment_editor_ids.h"

namespace vorn {

namespace {

using namespace segmenteditor;

void refuse(ui::Window& dlg, const InputError& e) {
    if (!e.text) return;
    ui::messageBox(&dlg, e.text, inputErrorCaption(e), ui::Icon::Information, ui::Buttons::Ok);
}

unsigned segmentKindOf(const ui::Window& dlg, int n) {
    const bool first = ui::isChecked(dlg, firstRadio(n));
    const bool second = ui::isChecked(dlg, secondRadio(n));
    switch (ui::selection(dlg, typeList(n))) {
    case 1:
        if (first && !second) return KindConstHex;
        if (!first && !second) return KindConstNoType;
        return KindConstAscii;
    case 2:
        if (!first && second) return KindArrayNoConvert;
        if (!first && !second) return KindArrayNoType;
        return KindArrayConvert;
    default:
        return KindNone;
    }
}

// Step 5 of the commit for segment n: the kind and its data. False when the segment is refused
// (after its message, except for an over-long array text, which is refused silently).
bool readSegment(ui::Window& dlg, int n, SegmentDef& s) {
    const std::string text = ui::getText(dlg, dataEdit(n)).substr(0, segmentDataLimit);
    const auto refused =
        storeSegmentText(n, segmentKindOf(dlg, n), text, arraySizeFromText(ui::getText(dlg, sizeEdit(n))), s);
    if (!refused) return true;
    refuse(dlg, *refused);
    return false;
}

// The commit of OK: frame k built from the controls, checked against the input rules in their
// order and stored into workImage only when all hold; false after the message of the first
// broken rule.
bool commitEditedFrame(ui::Window& dlg, int k) {
    if (!workImage || k < 0 || k >= frameCountMax) return false;
    // Fields the commit does not define (nextFrameOffset, segmentCount, segIndex) keep the
    // stored values, so confirming an unchanged frame leaves the document unchanged.
    FrameRecord r = workImage->frames[k];
    setFieldText(r.frameName, ui::getText(dlg, frameNameEdit));
    r.txRx = static_cast<std::uint16_t>(ui::selection(dlg, txRxList) + 1);
    std::memset(r.header, listEnd, sizeof r.header);
    parseControlText(ui::getText(dlg, headerEdit).substr(0, listTextLimit), headerMnemonics, r.header);
    setFieldText(r.immediateResponse, ui::getText(dlg, immediateResponseEdit));
    for (int n = 1; n <= segmentsPerFrame; ++n)
        if (!readSegment(dlg, n, r.segments[n - 1])) return false;
    int noConvertArrays = 0;
    for (const SegmentDef& s : r.segments)
        if (s.segKind == KindArrayNoConvert) ++noConvertArrays;
    r.arrayCount = static_cast<std::uint16_t>(noConvertArrays);
    std::memset(r.tail, listEnd, sizeof r.tail);
    parseControlText(ui::getText(dlg, tailEdit).substr(0, listTextLimit), tailMnemonics, r.tail);
    storePendingBcc(r.bcc);
    if (const auto broken = checkFrameRecord(r)) {
        refuse(dlg, *broken);
        return false;
    }
    workImage->frames[k] = r;
    return true;
}

void showImmediateResponse(ui::Window& dlg, bool on) {
    ui::setVisible(dlg, immediateResponseLabel, on);
    ui::setVisible(dlg, immediateResponseEdit, on);
}

// True picks HEX for a constant or Convert for an array, false picks ASCII or None. Both buttons
// are written, so one of the pair is checked and the other cleared.
void setRadios(ui::Window& dlg, int n, bool first) {
    ui::setChecked(dlg, firstRadio(n), first);
    ui::setChecked(dlg, secondRadio(n), !first);
}

void setRadioTexts(ui::Window& dlg, int n, const char* first, const char* second) {
    ui::setText(dlg, firstRadio(n), first);
    ui::setText(dlg, secondRadio(n), second);
}

void showGroupParts(ui::Window& dlg, int n, bool data, bool size) {
    ui::setVisible(dlg, dataEdit(n), data);
    ui::setVisible(dlg, firstRadio(n), data);
    ui::setVisible(dlg, secondRadio(n), data);
    ui::setVisible(dlg, sizeLabel(n), size);
    ui::setVisible(dlg, sizeEdit(n), size);
}

// The order matters for arrays: showSegmentControls first puts SD or RD into the data edit, and
// the stored name then replaces it.
void loadSegment(ui::Window& dlg, int n, const SegmentDef& s) {
    const unsigned kind = s.segKind;
    showSegmentControls(dlg, kind, n);
    // Both constant kinds share the CONST entry and both array kinds share ARRAY, so KindConstHex
    // gives 1 and KindArrayNoConvert gives 2, while the other kinds serve as their own index. The
    // radios set below tell the two of a pair apart.
    const int typeIndex = kind == KindArrayNoConvert ? 2 : kind == KindConstHex ? 1 : static_cast<int>(kind);
    ui::setSelection(dlg, typeList(n), typeIndex);
    const auto bytes = reinterpret_cast<const std::uint8_t*>(s.segData);
    switch (kind) {
    case KindConstAscii:
        ui::setText(dlg, dataEdit(n), fieldText(s.segData));
        setRadios(dlg, n, false);
        return;
    case KindConstHex:
        // A size from a file may exceed the field; the text then stops at its end.
        ui::setText(dlg, dataEdit(n),
                    formatHexConstant({bytes, std::min<std::size_t>(s.segSize, sizeof s.segData)}));
        setRadios(dlg, n, true);
        return;
    case KindArrayConvert:
    case KindArrayNoConvert:
        setRadios(dlg, n, kind == KindArrayConvert);
        ui::setText(dlg, dataEdit(n), fieldText(s.segData));
        ui::setText(dlg, sizeEdit(n), std::to_string(static_cast<unsigned>(s.segSize)));
        return;
    default:
        return;
    }
}

void initDialog(ui::Window& dlg, int k) {
    editedFrame = k;
    ui::insertItem(dlg, txRxList, 0, "Send");
    ui::insertItem(dlg, txRxList, 1, "Receive");
    ui::setTextLimit(dlg, frameNameEdit, frameNameLimit);
    ui::setTextLimit(dlg, headerEdit, listTextLimit);
    ui::setTextLimit(dlg, immediateResponseEdit, frameNameLimit);
    for (int n = 1; n <= segmentsPerFrame; ++n) {
        ui::setTextLimit(dlg, dataEdit(n), segmentDataLimit);
        ui::setTextLimit(dlg, sizeEdit(n), segmentSizeLimit);
        ui::insertItem(dlg, typeList(n), 0, "NONE");
        ui::insertItem(dlg, typeList(n), 1, "CONST");
        ui::insertItem(dlg, typeList(n), 2, "ARRAY");
        ui::setChecked(dlg, firstRadio(n), true);
    }
    ui::setTextLimit(dlg, tailEdit, listTextLimit);
    char caption[40];
    std::snprintf(caption, sizeof caption, "The %dth Main Frame", editedFrame + 1);
    ui::setCaption(dlg, caption);
    loadFrameIntoEditor(dlg, editedFrame);
    loadPendingBcc(editedFrame);
}

void openBccSettings(ui::Window& dlg) {
    // Tests the text as it stands in the edit, so a BCC token just typed counts before the frame
    // is stored.
    const std::string tail = ui::getText(dlg, tailEdit).substr(0, listTextLimit);
    if (!tailTextHasBcc(tail)) {
        ui::messageBox(&dlg, "BCC is not defined in tail", "Computer Link", ui::Icon::Information,
                       ui::Buttons::Ok);
        return;
    }
    ui::runModal(&dlg, "BccSettings", BCCSETPROC);
}

// The segment n whose type list has the id, 0 when it is none.
int segmentOfTypeList(int id) {
    for (int n = 1; n <= segmentsPerFrame; ++n)
        if (typeList(n) == id) return n;
    return 0;
}

}  // namespace

void loadFrameIntoEditor(ui::Window& dlg, int k) {
    if (!workImage || k < 0 || k >= frameCountMax) return;
    const FrameRecord& r = workImage->frames[k];
    ui::setText(dlg, frameNameEdit, fieldText(r.frameName));
    // The stored direction counts from 1 and the list from 0: txRx 1 selects entry 0, Send.
    // showSegmentControls reads this selection while the segments load.
    ui::setSelection(dlg, txRxList, static_cast<int>(r.txRx) - 1);
    showImmediateResponse(dlg, r.txRx != 1);
    ui::setText(dlg, headerEdit, renderHeader(k));
    if (!fieldText(r.immediateResponse).empty())
        ui::setText(dlg, immediateResponseEdit, fieldText(r.immediateResponse));
    for (int n = 1; n <= segmentsPerFrame; ++n) loadSegment(dlg, n, r.segments[n - 1]);
    ui::setText(dlg, tailEdit, renderTail(k));
}

void showSegmentControls(ui::Window& dlg, unsigned kind, int n) {
    if (kind == KindNone) {
        showGroupParts(dlg, n, false, false);
        return;
    }
    if (kind == KindConstAscii || kind == KindConstHex) {
        showGroupParts(dlg, n, true, false);
        setRadioTexts(dlg, n, "HEX", "ASCII");
        return;
    }
    if (kind == KindArrayConvert || kind == KindArrayNoConvert) {
        ui::setEnabled(dlg, dataEdit(n), true);
        // Choosing ARRAY replaces whatever the data edit held with SD for Send or RD for Receive;
        // with neither selected the text stays.
        const int direction = ui::selection(dlg, txRxList);
        if (direction == 0) ui::setText(dlg, dataEdit(n), "SD");
        if (direction == 1) ui::setText(dlg, dataEdit(n), "RD");
        showGroupParts(dlg, n, true, true);
        setRadioTexts(dlg, n, "Convert", "None");
    }
}

// Gathers upper-cased characters only between brackets and compares at each closing one:
// "[etx][bcc]" drops ETX, then matches BCC, whereas a bare "BCC" or an unclosed "[BCC" gives
// false.
bool tailTextHasBcc(std::string_view text) {
    bool inside = false;
    std::string token;
    for (const char c : text) {
        if (c == '[') {
            inside = true;
            continue;
        }
        if (c == ']') {
            inside = false;
            if (token == "BCC") return true;
            token.clear();
            continue;
        }
        if (inside) token += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return false;
}

bool SGEDITOR(ui::Window& dlg, const ui::Event& e) {
    if (e.type == ui::EventType::Init) {
        initDialog(dlg, static_cast<int>(e.param));
        return true;
    }
    if (e.type != ui::EventType::Command) return false;
    if (e.id == txRxList) {
        if (e.code == ui::Notify::SelChange) showImmediateResponse(dlg, ui::selection(dlg, txRxList) != 0);
        return true;
    }
    if (const int n = segmentOfTypeList(e.id)) {
        if (e.code == ui::Notify::SelChange)
            showSegmentControls(dlg, static_cast<unsigned>(ui::selection(dlg, e.id)), n);
        return true;
    }
    switch (e.id) {
    case bccSettingButton:
        openBccSettings(dlg);
        return true;
    case okButton:
        // OK closes the dialog only after a successful commit. Cancel ends it with the same result
        // 1, so the result does not tell the two apart.
        if (commitEditedFrame(dlg, editedFrame)) ui::endDialog(dlg, 1);
        return true;
    case cancelButton:
    case ui::idCancel:
        ui::endDialog(dlg, 1);
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
