// The words of a script's enumerated arguments. Each table is the one place that pairs a word
// with what it stands for: the parser reads the word, the runner's reports name it back. A
// parser message lists a table's words in its order ("expected grayed|enabled, not ...").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace scenario {

template <class T>
struct Choice {
    std::string_view word;
    T value;
};

inline constexpr Choice<ui::Key> keyWords[] = {
    {"Tab", ui::Key::Tab},       {"Enter", ui::Key::Enter},  {"Delete", ui::Key::Delete},
    {"Escape", ui::Key::Escape}, {"Alt+X", ui::Key::AltX},   {"Shift+Tab", ui::Key::ShiftTab},
    {"Left", ui::Key::Left},     {"Right", ui::Key::Right},  {"Up", ui::Key::Up},
    {"Down", ui::Key::Down},     {"Ctrl+N", ui::Key::CtrlN}, {"Ctrl+O", ui::Key::CtrlO},
    {"Ctrl+S", ui::Key::CtrlS},
};
inline constexpr Choice<int> answerWords[] = {
    {"OK", ui::idOk}, {"Cancel", ui::idCancel}, {"Yes", ui::idYes}, {"No", ui::idNo}};
inline constexpr Choice<ui::Icon> iconWords[] = {{"none", ui::Icon::None},
                                                 {"information", ui::Icon::Information},
                                                 {"exclamation", ui::Icon::Exclamation},
                                                 {"question", ui::Icon::Question}};
inline constexpr Choice<ui::Buttons> buttonWords[] = {{"ok", ui::Buttons::Ok},
                                                      {"okcancel", ui::Buttons::OkCancel},
                                                      {"yesno", ui::Buttons::YesNo},
                                                      {"yesnocancel", ui::Buttons::YesNoCancel}};
inline constexpr Choice<bool> bitWords[] = {{"0", false}, {"1", true}};
inline constexpr Choice<bool> enabledWords[] = {{"grayed", false}, {"enabled", true}};
inline constexpr Choice<bool> windowOpenWords[] = {{"closed", false}, {"open", true}};
inline constexpr Choice<bool> saveDialogWords[] = {{"open", false}, {"save", true}};
inline constexpr Choice<bool> presentWords[] = {{"absent", false}, {"present", true}};
// The port index comm::setPortDevice takes: COM1 is 0.
inline constexpr Choice<int> portWords[] = {{"COM1", 0}, {"COM2", 1}, {"COM3", 2}, {"COM4", 3}};
// The channel of a module: the RS-232C side is channels[0], the RS-422 side channels[1].
inline constexpr Choice<int> channelWords[] = {{"232", 0}, {"422", 1}};
inline constexpr Choice<ui::Color> colorWords[] = {{"black", {0, 0, 0}}, {"blue", {0, 0, 255}}};

// sim-fault: the fault; nak, delay and silence-after take a number after it.
enum class Fault : std::uint8_t {
    None,
    NoAnswer,
    WrongBcc,
    Garbage,
    Overlong,
    HangUp,
    Nak,
    Delay,
    SilenceAfter
};
inline constexpr Choice<Fault> faultWords[] = {
    {"none", Fault::None},       {"no-answer", Fault::NoAnswer}, {"wrong-bcc", Fault::WrongBcc},
    {"garbage", Fault::Garbage}, {"overlong", Fault::Overlong},  {"hang-up", Fault::HangUp},
    {"nak", Fault::Nak},         {"delay", Fault::Delay},        {"silence-after", Fault::SilenceAfter}};
constexpr bool takesNumber(Fault f) {
    return f == Fault::Nak || f == Fault::Delay || f == Fault::SilenceAfter;
}

// clock: the real clock, or a step in ms added at every reading.
enum class ClockKind : std::uint8_t { Real, Step };
inline constexpr Choice<ClockKind> clockWords[] = {{"real", ClockKind::Real}, {"step", ClockKind::Step}};

// Bytes a statement gives: hex digit pairs, or a counter of N bytes 00, 01, .. FF, 00, ..; on the
// transmit line also an overrun of the port's receive queue.
enum class DataForm : std::uint8_t { Hex, Counter, Overrun };
inline constexpr Choice<DataForm> dataWords[] = {{"hex", DataForm::Hex}, {"counter", DataForm::Counter}};
inline constexpr Choice<DataForm> lineWords[] = {
    {"hex", DataForm::Hex}, {"counter", DataForm::Counter}, {"overrun", DataForm::Overrun}};

// The word of a value; "" for a value the table does not hold.
template <class T, std::size_t N>
constexpr std::string_view wordOf(const Choice<T> (&table)[N], T value) {
    for (const Choice<T>& c : table)
        if (c.value == value) return c.word;
    return {};
}

}  // namespace scenario
