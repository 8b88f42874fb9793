// The scenario language: one statement per line, "#" starts a comment line, quoted strings
// with \" \\ \n \t escapes, on-dialog/on-pump blocks closed by "end". tests/scenarios/README.md
// describes every statement.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Token {
    std::string text;
    bool quoted = false;
    friend bool operator==(const Token&, const Token&) = default;
};

struct ParseError : std::runtime_error {
    ParseError(int line_, const std::string& message) : std::runtime_error(message), line(line_) {}
    int line;
};

// Splits one line into words and quoted strings; throws ParseError for a broken quote or escape.
std::vector<Token> tokenizeLine(std::string_view line, int lineNumber);

// A decimal or 0x-prefixed hexadecimal number; throws ParseError otherwise.
std::int64_t parseNumber(const Token& t, int lineNumber);
// Hexadecimal bytes written over one or more words ("02000000" or "02 00 00 00").
std::vector<std::uint8_t> parseHexBytes(const std::vector<Token>& words, int lineNumber);

enum class Op : std::uint8_t {
    Cwd,
    Port,
    Start,
    Command,
    Key,
    Focus,
    Set,
    Select,
    DblClick,
    Click,
    Close,
    Answer,
    File,
    OnDialog,
    OnPump,
    OnFileDialog,
    SelectFile,
    ExpectMessage,
    ExpectNoMessage,
    ExpectFileDialog,
    ExpectCaption,
    ExpectText,
    ExpectChecked,
    ExpectEnabled,
    ExpectVisible,
    ExpectSelection,
    ExpectItems,
    ExpectItem,
    ExpectCount,
    ExpectMenu,
    ExpectPopup,
    ExpectFocus,
    ExpectStatus,
    ExpectBeep,
    ExpectNoBeep,
    ExpectWindow,
    WriteFile,
    ExpectFile,
    ExpectBytes,
    ExpectFileSize,
    ExpectNoFile,
    SimFault,
    SimSlot,
    SimSwitch,
    Clock,
    ExpectRequest,
    ExpectRequests,
    ExpectNoRequest,
    ExpectSimLibrary,
    SimReceive,
    SimLine,
    ExpectPainted,
    ExpectPaintedCount,
    Sleep,
};

// Values of the enumerated arguments, as stored in Statement::numbers.
enum class KeyName : std::uint8_t { Tab, Enter, Delete, Escape, AltX };
enum class IconName : std::uint8_t { Any, None, Information, Exclamation, Question };
enum class ButtonsName : std::uint8_t { Any, Ok, OkCancel, YesNo, YesNoCancel };
// sim-fault: the fault, then its number (0 when it takes none).
// Faults with a number (Nak and after) come last.
enum class FaultName : std::uint8_t {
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
// clock: real, or a step in ms added at every reading.
enum class ClockName : std::uint8_t { Real, Step };
// expect-painted: the colour of a painted text.
enum class ColorName : std::uint8_t { Black, Blue };
// sim-line: bytes put on the line, or an overrun of the port's receive queue.
enum class LineName : std::uint8_t { Bytes, Overrun };

// One statement. Its arguments are kept in the order written: words and strings in `strings`,
// ids, counts and enumerated choices in `numbers`, hex data in `bytes`. An optional number not
// given is -1 (write-file's size).
struct Statement {
    Op op;
    int line = 0;
    std::string word;    // the statement's name ("expect-text")
    std::string source;  // the line as written, for reports
    std::vector<std::string> strings;
    std::vector<std::int64_t> numbers;
    std::vector<std::uint8_t> bytes;
    std::vector<Statement> body;  // on-dialog, on-pump, on-file-dialog
    int endLine = 0;              // line of the block's "end"
};

struct Script {
    std::string name;  // the file name without folder and extension
    std::vector<Statement> statements;
};

// Parses a whole script; throws ParseError with the line of the first fault.
Script parseScript(std::string_view text, std::string name);

}  // namespace scenario
