#include "editor/bcc_settings.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "document/bcc_codes.h"
#include "resources/bcc_settings_ids.h"

namespace vorn {

namespace {

using namespace bccsettings;

// Display text for rule 1 only. parseRange would refuse it, since "BCC-1" is no number, but
// applyBccDialog returns for rule 1 before it parses.
constexpr const char* defaultRangeText = "H[1]~T[BCC-1]";
constexpr const char* complementNames[] = {"NONE", "1's COMP", "2's COMP"};
constexpr const char* caption = "Computer Link";

bool isDefaultRule(std::uint8_t rule) { return BccRule{rule} == BccRule::defaultRule; }
// SUM 1, XOR 1 and MUL 1: the rules besides Default that take no mask, so OK asks for none.
bool ruleWithoutMask(std::uint8_t rule) {
    return isKnownRule(rule) && !isDefaultRule(rule) && !usesMask(BccRule{rule});
}

void inform(ui::Window& dlg, std::string_view text) {
    ui::messageBox(&dlg, text, caption, ui::Icon::Information, ui::Buttons::Ok);
}

// The low 8 bits of the decimal number in text; nothing when text is empty or holds a
// character that is not a digit.
std::optional<std::uint8_t> decimalByte(std::string_view text) {
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Masking at each digit keeps the value within 8 bits however long the text is: "300" goes
        // 3, 30, 300 & 255 = 44.
        value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFF;
    }
    return static_cast<std::uint8_t>(value);
}

// The range text: letter, "[", number, "]", three characters, number, "]". The separators are
// stored as typed. A text of any other shape is refused, so the parse never runs past the text.
bool parseRange(std::string_view text, std::uint8_t (&range)[9]) {
    if (text.size() < 2) return false;
    const std::size_t close1 = text.find(']', 2);
    if (close1 == std::string_view::npos) return false;
    const auto start = decimalByte(text.substr(2, close1 - 2));
    // Steps over the "]" and the three characters after it. In "H[1]~T[0]" close1 is 3, so the
    // second number starts at 7 and its "]" stands at 8, the last character.
    const std::size_t second = close1 + 4;
    if (!start || second > text.size()) return false;
    const std::size_t close2 = text.find(']', second);
    // The second "]" has to be the very last character, so trailing text is refused.
    if (close2 == std::string_view::npos || close2 + 1 != text.size()) return false;
    const auto end = decimalByte(text.substr(second, close2 - second));
    if (!end) return false;
    // The array is written only after both numbers have been accepted; a refused text leaves it as
    // it was.
    range[0] = static_cast<std::uint8_t>(text[0]);
    range[1] = static_cast<std::uint8_t>(text[1]);
    range[2] = *start;
    range[3] = static_cast<std::uint8_t>(text[close1]);
    range[4] = static_cast<std::uint8_t>(text[close1 + 1]);
    range[5] = static_cast<std::uint8_t>(text[close1 + 2]);
    range[6] = static_cast<std::uint8_t>(text[close1 + 3]);
    range[7] = *end;
    range[8] = static_cast<std::uint8_t>(text[close2]);
    return true;
}

// Digits of the mask: c - '0' for a decimal digit, c - 55 for anything else ("A".."F" give
// 10..15); other characters are not refused and convert by the same rule.
int maskDigit(char c) {
    const int u = std::toupper(static_cast<unsigned char>(c));
    return u >= '0' && u <= '9' ? u - '0' : u - 55;
}

void parseMask(std::string_view text, PendingBcc& p) {
    const MaskOp op = text[0] == '&' ? MaskOp::bitAnd : text[0] == '^' ? MaskOp::bitXor : MaskOp::bitOr;
    p.maskOp = codeOf(op);
    const std::string_view digits = text.substr(1);
    if (digits.size() == 1) p.maskValue = static_cast<std::uint8_t>(maskDigit(digits[0]) & 0xFF);
    if (digits.size() == 2)
        p.maskValue = static_cast<std::uint8_t>((maskDigit(digits[0]) * 16 + maskDigit(digits[1])) & 0xFF);
}

std::string maskText(const PendingBcc& p) {
    const MaskOp m{p.maskOp};
    const char* op = m == MaskOp::bitAnd   ? "&"
                     : m == MaskOp::bitOr  ? "|"
                     : m == MaskOp::bitXor ? "^"
                                           : nullptr;
    if (!op) return {};  // an unknown operator shows an empty mask, which OK refuses
    char text[8];
    std::snprintf(text, sizeof text, "%s%x", op, static_cast<unsigned>(p.maskValue));
    return text;
}

std::string rangeText(const PendingBcc& p) {
    // A letter byte of 0 ends the text there, as the formatted C string would.
    char text[32];
    // Only the two letters and two numbers come from the stored range; the separators shown are
    // fixed. The longest result, such as "H[255]~T[255]", fits the buffer easily.
    std::snprintf(text, sizeof text, "%c[%d]~%c[%d]", p.range[0], p.range[2], p.range[5], p.range[7]);
    return text;
}

void initDialog(ui::Window& dlg) {
    const PendingBcc& p = pendingBcc;
    if (isKnownRule(p.rule)) {
        ui::setChecked(dlg, ruleButton(p.rule), true);
        lastRuleButton = ruleButton(p.rule);
    }
    ui::setChecked(dlg, p.dataType == codeOf(BccDataType::ascii) ? asciiRadio : hexRadio, true);
    if (isDefaultRule(p.rule)) {
        ui::setText(dlg, rangeEdit, defaultRangeText);
        ui::setEnabled(dlg, rangeEdit, false);
        ui::setEnabled(dlg, complementList, false);
    } else {
        ui::setText(dlg, rangeEdit, rangeText(p));
    }
    ui::setText(dlg, maskEdit, maskText(p));
    if (isDefaultRule(p.rule) || ruleWithoutMask(p.rule)) ui::setEnabled(dlg, maskEdit, false);
    for (const char* name : complementNames) ui::addItem(dlg, complementList, name);
    ui::setSelection(dlg, complementList, p.complement);
}

void chooseRule(ui::Window& dlg, int id) {
    if (id == defaultRadio) {
        ui::setText(dlg, rangeEdit, defaultRangeText);
        ui::setEnabled(dlg, rangeEdit, false);
        ui::setEnabled(dlg, maskEdit, false);
        ui::setEnabled(dlg, complementList, false);
        ui::setSelection(dlg, complementList, 0);
        lastRuleButton = id;
        return;
    }
    const bool usesMask = id == sum2Radio || id == xor2Radio || id == mul2Radio;
    ui::setEnabled(dlg, rangeEdit, true);
    ui::setEnabled(dlg, maskEdit, usesMask);
    ui::setEnabled(dlg, complementList, true);
    // Leaving the default rule needs a range that parseRange accepts in place of the default text.
    // Switching between other rules keeps what the user typed.
    if (lastRuleButton == defaultRadio) ui::setText(dlg, rangeEdit, "H[1]~T[0]");
    lastRuleButton = id;
}

}  // namespace

void loadPendingBcc(int k) {
    if (!workImage || k < 0 || k >= frameCountMax) return;
    const BccSpec& b = workImage->frames[k].bcc;
    pendingBcc.dataType = b.bccDataType;
    pendingBcc.rule = b.bccRule;
    for (int i = 0; i < 9; ++i) pendingBcc.range[i] = b.bccRange[i];
    pendingBcc.maskOp = b.maskOp;
    pendingBcc.maskValue = b.maskValue;
    pendingBcc.complement = complementCode(b.bccOptions);
}

void storePendingBcc(BccSpec& b) {
    b.bccRule = pendingBcc.rule;
    b.maskOp = pendingBcc.maskOp;
    b.maskValue = pendingBcc.maskValue;
    b.bccDataType = pendingBcc.dataType;
    for (int i = 0; i < 9; ++i) b.bccRange[i] = pendingBcc.range[i];
    b.bccOptions = bccOptionsOf(countDoubledCode(b.bccOptions), pendingBcc.complement);
}

bool applyBccDialog(ui::Window& dlg) {
    PendingBcc p = pendingBcc;
    p.dataType = codeOf(ui::isChecked(dlg, asciiRadio) ? BccDataType::ascii : BccDataType::hex);
    if (ui::isChecked(dlg, defaultRadio)) {
        p.rule = codeOf(BccRule::defaultRule);
        p.complement = codeOf(Complement::none);
        pendingBcc = p;
        return true;
    }
    for (int rule = codeOf(BccRule::sum1); rule <= codeOf(BccRule::mul2); ++rule)
        if (ui::isChecked(dlg, ruleButton(rule))) {
            p.rule = static_cast<std::uint8_t>(rule);
            break;
        }
    const int complement = ui::selection(dlg, complementList);
    p.complement = static_cast<std::uint8_t>(complement < 0 ? 0 : complement);
    const std::string range = ui::getText(dlg, rangeEdit);
    if (range.empty()) {
        inform(dlg, "BCC range is not defined.");
        return false;
    }
    if (!parseRange(range, p.range)) {
        inform(dlg, "BCC range is not valid.");
        return false;
    }
    if (ruleWithoutMask(p.rule)) {
        pendingBcc = p;
        return true;
    }
    const std::string mask = ui::getText(dlg, maskEdit);
    if (mask.empty()) {
        inform(dlg, "Mask is not defined.");
        return false;
    }
    parseMask(mask, p);
    pendingBcc = p;
    return true;
}

bool BCCSETPROC(ui::Window& dlg, const ui::Event& e) {
    if (e.type == ui::EventType::Init) {
        initDialog(dlg);
        return true;
    }
    if (e.type != ui::EventType::Command) return false;
    switch (e.id) {
    case defaultRadio:
    case sum1Radio:
    case sum2Radio:
    case xor1Radio:
    case xor2Radio:
    case mul1Radio:
    case mul2Radio:
        // Other notifications from the rule buttons are reported as handled but change nothing.
        if (e.code == ui::Notify::Clicked) chooseRule(dlg, e.id);
        return true;
    case okButton:
        // After a refusal the dialog stays open, so the user can correct the text; the result 1
        // stands for accepted, 0 for cancelled.
        if (applyBccDialog(dlg)) ui::endDialog(dlg, 1);
        return true;
    case cancelButton:
        ui::endDialog(dlg, 0);
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
