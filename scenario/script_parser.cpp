#include "scenario/script_parser.h"

#include <array>
#include <cctype>
#include <optional>

namespace scenario {
namespace {

// The argument pattern of a statement, one character per argument:
//   i number            s string (quoted or a word)   b 0|1          n number or "none"
//   e enabled|grayed    k key name                     a answer       o open|closed
//   c COM1..COM4        f "path" or cancel             h hex DATA     d open|save
//   I optional icon     B optional buttons             * any further strings
//   F sim fault [N]     P present|absent               C real | step N
//   Z optional "size N" H optional hex DATA
//   S 232|422           K black|blue                   D hex DATA | counter N
//   L hex DATA | counter N | overrun
struct Signature {
    std::string_view word;
    Op op;
    std::string_view pattern;
    bool block = false;
};

constexpr std::array signatures{
    Signature{"cwd", Op::Cwd, "s"},
    Signature{"port", Op::Port, "cs"},
    Signature{"start", Op::Start, ""},
    Signature{"command", Op::Command, "i"},
    Signature{"key", Op::Key, "k"},
    Signature{"focus", Op::Focus, "i"},
    Signature{"set", Op::Set, "is"},
    Signature{"select", Op::Select, "ii"},
    Signature{"dblclick", Op::DblClick, "ii"},
    Signature{"click", Op::Click, "i"},
    Signature{"close", Op::Close, ""},
    Signature{"answer", Op::Answer, "a"},
    Signature{"file", Op::File, "f"},
    Signature{"on-dialog", Op::OnDialog, "s", true},
    Signature{"on-pump", Op::OnPump, "i", true},
    Signature{"on-file-dialog", Op::OnFileDialog, "", true},
    Signature{"select-file", Op::SelectFile, "s"},
    Signature{"expect-message", Op::ExpectMessage, "ssIB"},
    Signature{"expect-no-message", Op::ExpectNoMessage, ""},
    Signature{"expect-file-dialog", Op::ExpectFileDialog, "d"},
    Signature{"expect-caption", Op::ExpectCaption, "s"},
    Signature{"expect-text", Op::ExpectText, "is"},
    Signature{"expect-checked", Op::ExpectChecked, "ib"},
    Signature{"expect-enabled", Op::ExpectEnabled, "ib"},
    Signature{"expect-visible", Op::ExpectVisible, "ib"},
    Signature{"expect-selection", Op::ExpectSelection, "in"},
    Signature{"expect-items", Op::ExpectItems, "i*"},
    Signature{"expect-item", Op::ExpectItem, "iis"},
    Signature{"expect-count", Op::ExpectCount, "ii"},
    Signature{"expect-menu", Op::ExpectMenu, "ie"},
    Signature{"expect-popup", Op::ExpectPopup, "sie"},
    Signature{"expect-focus", Op::ExpectFocus, "i"},
    Signature{"expect-status", Op::ExpectStatus, "is"},
    Signature{"expect-beep", Op::ExpectBeep, ""},
    Signature{"expect-no-beep", Op::ExpectNoBeep, ""},
    Signature{"expect-window", Op::ExpectWindow, "o"},
    Signature{"write-file", Op::WriteFile, "sZh"},
    Signature{"expect-file", Op::ExpectFile, "sh"},
    Signature{"expect-bytes", Op::ExpectBytes, "sih"},
    Signature{"expect-file-size", Op::ExpectFileSize, "si"},
    Signature{"expect-no-file", Op::ExpectNoFile, "s"},
    Signature{"sim-fault", Op::SimFault, "F"},
    Signature{"sim-slot", Op::SimSlot, "iP"},
    Signature{"sim-switch", Op::SimSwitch, "ii"},
    Signature{"clock", Op::Clock, "C"},
    Signature{"expect-request", Op::ExpectRequest, "s"},
    Signature{"expect-requests", Op::ExpectRequests, "is"},
    Signature{"expect-no-request", Op::ExpectNoRequest, ""},
    Signature{"expect-sim-library", Op::ExpectSimLibrary, "iiiH"},
    Signature{"sim-receive", Op::SimReceive, "iSD"},
    Signature{"sim-line", Op::SimLine, "L"},
    Signature{"expect-painted", Op::ExpectPainted, "iisK"},
    Signature{"expect-painted-count", Op::ExpectPaintedCount, "ii"},
    Signature{"sleep", Op::Sleep, "i"},
};

const Signature* findSignature(std::string_view word) {
    for (const Signature& s : signatures)
        if (s.word == word) return &s;
    return nullptr;
}

// A word from a fixed list of choices; its index, or nothing.
template <std::size_t N>
std::optional<int> choice(const Token& t, const std::array<std::string_view, N>& words) {
    if (t.quoted) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (t.text == words[i]) return static_cast<int>(i);
    return std::nullopt;
}

template <std::size_t N>
std::string choiceList(const std::array<std::string_view, N>& words) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) out += (i ? "|" : "") + std::string(words[i]);
    return out;
}

// Index i of each list is the enumerator with value i (+1 where the enum starts with Any).
constexpr std::array<std::string_view, 13> keyWords{"Tab",       "Enter",  "Delete", "Escape", "Alt+X",
                                                    "Shift+Tab", "Left",   "Right",  "Up",     "Down",
                                                    "Ctrl+N",    "Ctrl+O", "Ctrl+S"};
constexpr std::array<std::string_view, 4> answerWords{"OK", "Cancel", "Yes", "No"};
constexpr std::array<std::string_view, 4> iconWords{"none", "information", "exclamation", "question"};
constexpr std::array<std::string_view, 4> buttonWords{"ok", "okcancel", "yesno", "yesnocancel"};
constexpr std::array<std::string_view, 2> enabledWords{"grayed", "enabled"};
constexpr std::array<std::string_view, 2> windowWords{"closed", "open"};
constexpr std::array<std::string_view, 2> dialogWords{"open", "save"};
constexpr std::array<std::string_view, 2> bitWords{"0", "1"};
constexpr std::array<std::string_view, 4> portWords{"COM1", "COM2", "COM3", "COM4"};
constexpr std::array<std::string_view, 9> faultWords{
    "none", "no-answer", "wrong-bcc", "garbage", "overlong", "hang-up", "nak", "delay", "silence-after"};
constexpr std::array<std::string_view, 2> presentWords{"absent", "present"};
constexpr std::array<std::string_view, 2> clockWords{"real", "step"};
constexpr std::array<std::string_view, 2> sideWords{"232", "422"};
constexpr std::array<std::string_view, 2> colorWords{"black", "blue"};
constexpr std::array<std::string_view, 2> dataWords{"hex", "counter"};
constexpr std::array<std::string_view, 3> lineWords{"hex", "counter", "overrun"};
// The most bytes a counter may give: more than a monitor's buffer of 1,000,000 holds.
constexpr std::int64_t counterMax = 10'000'000;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class StatementParser {
public:
    StatementParser(const Signature& sig, std::vector<Token> tokens, int line, std::string_view source)
        : sig_(sig), tokens_(std::move(tokens)), line_(line), source_(source) {}

    Statement parse() {
        Statement st{sig_.op, line_, std::string(sig_.word), std::string(source_), {}, {}, {}, {}, 0};
        for (const char p : sig_.pattern) argument(p, st);
        if (next_ < tokens_.size())
            fail("unexpected argument \"" + tokens_[next_].text + "\" after " + std::string(sig_.word));
        return st;
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw ParseError(line_, message); }

    const Token& take(std::string_view what) {
        if (next_ >= tokens_.size()) fail(std::string(sig_.word) + ": missing " + std::string(what));
        return tokens_[next_++];
    }

    const Token* peek() const { return next_ < tokens_.size() ? &tokens_[next_] : nullptr; }

    template <std::size_t N>
    int takeChoice(const std::array<std::string_view, N>& words) {
        const std::string list = choiceList(words);
        const Token& t = take(list);
        const auto c = choice(t, words);
        if (!c) fail(std::string(sig_.word) + ": expected " + list + ", not \"" + t.text + "\"");
        return *c;
    }

    template <std::size_t N>
    int optionalChoice(const std::array<std::string_view, N>& words) {
        const Token* t = peek();
        if (!t) return 0;
        const auto c = choice(*t, words);
        if (!c) return 0;
        ++next_;
        return *c + 1;
    }

    void argument(char p, Statement& st) {
        switch (p) {
        case 'i':
            st.numbers.push_back(parseNumber(take("a number"), line_));
            return;
        case 's':
            st.strings.push_back(take("a text").text);
            return;
        case 'b':
            st.numbers.push_back(takeChoice(bitWords));
            return;
        case 'n': {
            const Token& t = take("a number or none");
            st.numbers.push_back(!t.quoted && t.text == "none" ? -1 : parseNumber(t, line_));
            return;
        }
        case 'e':
            st.numbers.push_back(takeChoice(enabledWords));
            return;
        case 'k':
            st.numbers.push_back(takeChoice(keyWords));
            return;
        case 'a':
            st.numbers.push_back(takeChoice(answerWords));
            return;
        case 'o':
            st.numbers.push_back(takeChoice(windowWords));
            return;
        case 'd':
            st.numbers.push_back(takeChoice(dialogWords));
            return;
        case 'c':
            st.numbers.push_back(takeChoice(portWords));
            return;
        case 'f': {
            const Token& t = take("a quoted path or cancel");
            const bool cancel = !t.quoted && t.text == "cancel";
            st.numbers.push_back(cancel ? 0 : 1);
            st.strings.push_back(cancel ? std::string() : t.text);
            return;
        }
        case 'I':
            st.numbers.push_back(optionalChoice(iconWords));
            return;
        case 'B':
            st.numbers.push_back(optionalChoice(buttonWords));
            return;
        case 'h': {
            const Token& kw = take("hex DATA");
            if (kw.quoted || kw.text != "hex")
                fail(std::string(sig_.word) + ": expected hex, not \"" + kw.text + "\"");
            std::vector<Token> rest(tokens_.begin() + static_cast<std::ptrdiff_t>(next_), tokens_.end());
            next_ = tokens_.size();
            st.bytes = parseHexBytes(rest, line_);
            return;
        }
        case 'F': {
            const int fault = takeChoice(faultWords);
            st.numbers.push_back(fault);
            st.numbers.push_back(
                fault >= static_cast<int>(FaultName::Nak) ? parseNumber(take("a number"), line_) : 0);
            return;
        }
        case 'P':
            st.numbers.push_back(takeChoice(presentWords));
            return;
        case 'C': {
            const int kind = takeChoice(clockWords);
            st.numbers.push_back(kind);
            st.numbers.push_back(
                kind == static_cast<int>(ClockName::Step) ? parseNumber(take("a number"), line_) : 0);
            return;
        }
        case 'S':
            st.numbers.push_back(takeChoice(sideWords) == 0 ? 232 : 422);
            return;
        case 'K':
            st.numbers.push_back(takeChoice(colorWords));
            return;
        case 'D':
            return data(takeChoice(dataWords), st);
        case 'L': {
            const int kind = takeChoice(lineWords);
            st.numbers.push_back(kind == 2 ? static_cast<int>(LineName::Overrun)
                                           : static_cast<int>(LineName::Bytes));
            if (kind < 2) data(kind, st);
            return;
        }
        case '*':
            for (; next_ < tokens_.size(); ++next_) st.strings.push_back(tokens_[next_].text);
            return;
        case 'Z': {
            const Token* t = peek();
            const bool given = t && !t->quoted && t->text == "size";
            if (given) ++next_;
            st.numbers.push_back(given ? parseNumber(take("a number"), line_) : -1);
            return;
        }
        case 'H':
            if (peek()) argument('h', st);
            return;
        default:
            fail("internal: unknown argument pattern");
        }
    }

    // After "hex" (0) the digit pairs; after "counter" (1) N, for the bytes 00, 01, .. FF, 00, ..
    void data(int kind, Statement& st) {
        if (kind == 0) {
            std::vector<Token> rest(tokens_.begin() + static_cast<std::ptrdiff_t>(next_), tokens_.end());
            next_ = tokens_.size();
            st.bytes = parseHexBytes(rest, line_);
            return;
        }
        const std::int64_t n = parseNumber(take("a count"), line_);
        if (n < 1 || n > counterMax)
            fail(std::string(sig_.word) + ": a counter gives 1.." + std::to_string(counterMax) + " bytes");
        st.bytes.resize(static_cast<std::size_t>(n));
        for (std::size_t k = 0; k < st.bytes.size(); ++k) st.bytes[k] = static_cast<std::uint8_t>(k);
    }

    const Signature& sig_;
    std::vector<Token> tokens_;
    int line_;
    std::string_view source_;
    std::size_t next_ = 1;  // tokens_[0] is the statement's word
};

}  // namespace

std::vector<Token> tokenizeLine(std::string_view line, int lineNumber) {
    std::vector<Token> out;
    std::size_t i = 0;
    const auto space = [&](std::size_t k) { return std::isspace(static_cast<unsigned char>(line[k])) != 0; };
    while (i < line.size()) {
        if (space(i)) {
            ++i;
            continue;
        }
        Token t;
        if (line[i] != '"') {
            while (i < line.size() && !space(i)) {
                if (line[i] == '"') throw ParseError(lineNumber, "quote inside the word \"" + t.text + "\"");
                t.text += line[i++];
            }
            out.push_back(std::move(t));
            continue;
        }
        t.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                t.text += c;
                continue;
            }
            if (i >= line.size()) break;
            const char e = line[i++];
            switch (e) {
            case '"':
            case '\\':
                t.text += e;
                break;
            case 'n':
                t.text += '\n';
                break;
            case 't':
                t.text += '\t';
                break;
            default:
                throw ParseError(lineNumber, std::string("unknown escape \\") + e + " in a quoted string");
            }
        }
        if (!closed) throw ParseError(lineNumber, "unterminated quoted string");
        if (i < line.size() && !space(i)) throw ParseError(lineNumber, "text directly after a closing quote");
        out.push_back(std::move(t));
    }
    return out;
}

std::int64_t parseNumber(const Token& t, int lineNumber) {
    const std::string& s = t.text;
    const auto bad = [&]() { return ParseError(lineNumber, "expected a number, not \"" + s + "\""); };
    if (t.quoted || s.empty()) throw bad();
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    const std::size_t first = hex ? 2 : 0;
    const int base = hex ? 16 : 10;
    std::int64_t value = 0;
    for (std::size_t k = first; k < s.size(); ++k) {
        const int d = hexValue(s[k]);
        if (d < 0 || d >= base) throw bad();
        value = value * base + d;
        if (value > 0x7FFFFFFF) throw ParseError(lineNumber, "number too large: " + s);
    }
    return value;
}

std::vector<std::uint8_t> parseHexBytes(const std::vector<Token>& words, int lineNumber) {
    std::string digits;
    for (const Token& w : words) {
        if (w.quoted) throw ParseError(lineNumber, "hex data must not be quoted");
        digits += w.text;
    }
    if (digits.empty()) throw ParseError(lineNumber, "hex without data");
    if (digits.size() % 2 != 0) throw ParseError(lineNumber, "odd number of hex digits");
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k < digits.size(); k += 2) {
        const int hi = hexValue(digits[k]);
        const int lo = hexValue(digits[k + 1]);
        if (hi < 0 || lo < 0)
            throw ParseError(lineNumber, "not a hex digit pair: \"" + digits.substr(k, 2) + "\"");
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

Script parseScript(std::string_view text, std::string name) {
    Script script{std::move(name), {}};
    // Open blocks, innermost last; each collects its body until its "end".
    std::vector<Statement> open;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;

        std::vector<Token> tokens = tokenizeLine(line, lineNumber);
        const Token& head = tokens.front();
        if (head.quoted) throw ParseError(lineNumber, "a line starts with a statement, not a quoted string");
        if (head.text == "end") {
            if (tokens.size() > 1) throw ParseError(lineNumber, "unexpected argument after end");
            if (open.empty())
                throw ParseError(lineNumber, "end without on-dialog, on-pump or on-file-dialog");
            Statement done = std::move(open.back());
            open.pop_back();
            done.endLine = lineNumber;
            (open.empty() ? script.statements : open.back().body).push_back(std::move(done));
            continue;
        }
        const Signature* sig = findSignature(head.text);
        if (!sig) throw ParseError(lineNumber, "unknown statement \"" + head.text + "\"");
        if (!open.empty() && (sig->op == Op::Start || sig->op == Op::Cwd || sig->op == Op::Port))
            throw ParseError(lineNumber, head.text + " inside an " + open.back().word + " block");
        if (sig->op == Op::SelectFile && (open.empty() || open.back().op != Op::OnFileDialog))
            throw ParseError(lineNumber, "select-file outside an on-file-dialog block");
        if (sig->op == Op::OnFileDialog && !open.empty() && open.back().op == Op::OnFileDialog)
            throw ParseError(lineNumber, "on-file-dialog inside an on-file-dialog block");
        const std::size_t last = line.find_last_not_of(" \t");
        Statement st =
            StatementParser(*sig, std::move(tokens), lineNumber, line.substr(first, last - first + 1))
                .parse();
        if (sig->op == Op::OnPump && st.numbers[0] < 1)
            throw ParseError(lineNumber, "on-pump counts pumps from 1");
        if (sig->block) {
            open.push_back(std::move(st));
            continue;
        }
        (open.empty() ? script.statements : open.back().body).push_back(std::move(st));
    }
    if (!open.empty()) throw ParseError(open.back().line, open.back().word + " without end");
    return script;
}

}  // namespace scenario
