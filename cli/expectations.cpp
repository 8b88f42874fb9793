/*
 * Counts the decoded items of a run and judges that count against rules such as #3>=10.
 * Verdicts::of parses each rule into a count, a comparison and a number, and gives nothing back
 * when one is refused, so a wrong rule shows before any item is counted. Tally::add then takes the
 * items one by one, in stream order. The summary, as text or JSON, and the rules read that same
 * Tally, so both must come after the last item; the rules decide the exit status.
 */
#include "cli/expectations.h"

#include "cli/decimal.h"
#include "cli/frame_items.h"

namespace vorn::cli {
namespace {

struct CountName {
    std::string_view name;
    Count count;
};

// The counts of the whole run, and those of frame N as the suffix after "#N".
constexpr CountName runCounts[] = {
    {"frames", Count::frames},         {"ok", Count::ok},           {"bad", Count::bad},
    {"notchecked", Count::notChecked}, {"unknown", Count::unknown}, {"unknown.bytes", Count::unknownBytes},
    {"incomplete", Count::incomplete},
};
// Each name is the whole rest after the digits: "" matches a plain #3, while "#3ok" or "#3 .ok"
// matches none and is refused.
constexpr CountName frameCounts[] = {
    {"", Count::frame},
    {".ok", Count::frameOk},
    {".bad", Count::frameBad},
    {".notchecked", Count::frameNotChecked},
};

struct OperatorName {
    std::string_view text;
    Comparison comparison;
};

// A text is compared with these whole, so the order of the entries does not matter: ">=" cannot be
// taken for ">" with a stray "=".
constexpr OperatorName operators[] = {
    {">=", Comparison::atLeast},  {"<=", Comparison::atMost}, {"==", Comparison::equal},
    {"!=", Comparison::notEqual}, {">", Comparison::greater}, {"<", Comparison::less},
};

constexpr std::string_view operatorChars = "<>=!";
// Shown in the refusals of parseCount; it is written by hand, so a count added to the tables above
// must be added here too.
constexpr std::string_view countList =
    "#N, #N.ok, #N.bad, #N.notchecked, frames, ok, bad, notchecked, unknown, unknown.bytes, incomplete";

// Strips spaces only, not tabs. A text of nothing but spaces comes back empty, which the parsers
// report as a missing count or number; without the early return, substr would throw on npos.
std::string_view trimmed(std::string_view t) {
    const std::size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

std::string quoted(std::string_view t) { return "'" + std::string(t) + "'"; }

// "#N" with its suffix into e; false with why.
bool parseFrameCount(std::string_view text, Expectation& e, std::string& why) {
    // The caller has seen the '#', so the text is not empty and substr(1) cannot throw.
    const std::string_view rest = text.substr(1);
    // When nothing follows the digits the search gives npos, and min turns that into the length.
    // "#3.ok" has one digit and leaves ".ok"; "#-1" has none, so no negative frame gets past here.
    const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (digits == 0) {
        why = quoted(text) + " is no count: #N names frame N (0..63)";
        return false;
    }
    const auto number = decimal<int>(rest.substr(0, digits));
    if (!number || *number >= frameCountMax) {
        why = "frame " + std::string(rest.substr(0, digits)) + " is outside 0..63";
        return false;
    }
    for (const CountName& c : frameCounts)
        if (rest.substr(digits) == c.name) {
            e.count = c.count;
            e.frame = *number;
            return true;
        }
    why =
        quoted(text) + " is no count: after #" + std::to_string(*number) + " comes .ok, .bad or .notchecked";
    return false;
}

bool parseCount(std::string_view text, Expectation& e, std::string& why) {
    if (text.empty()) {
        why = "no count before the operator (" + std::string(countList) + ")";
        return false;
    }
    // Only this branch sets e.frame; a count of the whole run leaves it as it was, and refusalFor
    // tells the two apart by its sign.
    if (text.front() == '#') return parseFrameCount(text, e, why);
    for (const CountName& c : runCounts)
        if (text == c.name) {
            e.count = c.count;
            return true;
        }
    why = quoted(text) + " is no count (" + std::string(countList) + ")";
    return false;
}

bool parseOperator(std::string_view text, Expectation& e, std::string& why) {
    for (const OperatorName& o : operators)
        if (text == o.text) {
            e.comparison = o.comparison;
            return true;
        }
    why = quoted(text) + " is no operator (>=, <=, ==, !=, >, <)";
    return false;
}

bool parseValue(std::string_view text, Expectation& e, std::string& why) {
    if (text.empty()) {
        why = "no number after the operator";
        return false;
    }
    const auto value = decimal<std::uint64_t>(text);
    if (!value) {
        why = quoted(text) + " is no whole number from 0 to 18446744073709551615";
        return false;
    }
    e.value = *value;
    return true;
}

// Every frame raises the total and exactly one of the four verdicts, so frames stays the sum of
// ok, bad, notChecked and noCheck.
void countVerdict(VerdictCounts& v, frames::Verdict verdict) {
    ++v.frames;
    switch (verdict) {
    case frames::Verdict::ok:
        ++v.ok;
        return;
    case frames::Verdict::bad:
        ++v.bad;
        return;
    case frames::Verdict::notChecked:
        ++v.notChecked;
        return;
    case frames::Verdict::none:
        ++v.noCheck;
        return;
    }
}

std::string plural(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "12 (ok 6, bad 1, not checked 5, no check 0)".
std::string verdictsText(const VerdictCounts& v) {
    return std::to_string(v.frames) + " (ok " + std::to_string(v.ok) + ", bad " + std::to_string(v.bad) +
           ", not checked " + std::to_string(v.notChecked) + ", no check " + std::to_string(v.noCheck) + ")";
}

void putVerdicts(Json& j, const VerdictCounts& v) {
    j["frames"] = v.frames;
    j["ok"] = v.ok;
    j["bad"] = v.bad;
    j["notChecked"] = v.notChecked;
    j["noCheck"] = v.noCheck;
}

// Tally::of returns a reference, so its answer for a frame out of range needs an object that
// outlives the call.
const VerdictCounts nothingSeen{};

}  // namespace

const char* const expectationHelp =
    "a rule COUNT OPERATOR NUMBER, exit status 1 when one does not hold (repeatable); counts: #N (whole "
    "frames N, 0..63), #N.ok, #N.bad, #N.notchecked, frames, ok, bad, notchecked, unknown (runs of unknown "
    "bytes), unknown.bytes, incomplete; operators >=, <=, ==, !=, >, <; e.g. #3>=10, bad==0";

std::optional<Expectation> parseExpectation(std::string_view text, std::string& why) {
    Expectation e;
    e.text = std::string(text);
    // In "#3 >= 10" the operator starts at 3 and ends at 5, which leaves "#3" and "10" once
    // trimmed.
    const std::size_t op = text.find_first_of(operatorChars);
    if (op == std::string_view::npos) {
        why = "no operator: a rule is COUNT OPERATOR NUMBER, e.g. #3>=10 or bad==0";
        return std::nullopt;
    }
    // The whole run of operator characters is taken, so "=>" is refused as one unknown operator.
    // With "bad==" the search finds no end, min gives the length, and parseValue reports the
    // missing number.
    const std::size_t opEnd = std::min(text.find_first_not_of(operatorChars, op), text.size());
    if (!parseCount(trimmed(text.substr(0, op)), e, why) ||
        !parseOperator(text.substr(op, opEnd - op), e, why) ||
        !parseValue(trimmed(text.substr(opEnd)), e, why))
        return std::nullopt;
    return e;
}

// A negative frame marks a count of the whole run, which needs no frame. Without this check a rule
// like #5==0 could hold merely because frame 5 was not looked for.
std::optional<std::string> refusalFor(const Expectation& e, const frames::FrameSet& lookedFor) {
    if (e.frame < 0) return std::nullopt;
    std::string list;
    for (const frames::FrameWire& f : lookedFor.frames()) {
        if (f.number == e.frame) return std::nullopt;
        list += (list.empty() ? "" : ", ") + ("#" + std::to_string(f.number) + " " + f.name);
    }
    return "frame " + std::to_string(e.frame) + " is not among the frames looked for (" +
           (list.empty() ? std::string("there are none") : list) + ")";
}

Tally::Tally(const frames::FrameSet& lookedFor) {
    for (const frames::FrameWire& f : lookedFor.frames()) lookedFor_.emplace_back(f.number, f.name);
}

void Tally::add(const frames::Item& item) {
    bytes_ += item.length;
    if (item.kind == frames::ItemKind::unknown) {
        // The decoder hands a long run on in pieces: a piece that begins where the one before
        // ended goes on with its run.
        if (unknownEnd_ != item.offset) ++unknownRuns_;
        unknownBytes_ += item.length;
        // Pieces at 100 with 50 bytes and at 150 with 20 make one run of 70 bytes; a next piece at
        // 200 starts a second run.
        unknownEnd_ = item.offset + item.length;
        return;
    }
    // An incomplete item adds its bytes and this count but no verdict, so it is not among the
    // frames.
    if (item.kind == frames::ItemKind::incomplete) {
        ++incomplete_;
        return;
    }
    countVerdict(all_, item.check.verdict);
    // The check keeps the index inside byFrame_. An item with a number outside it still counts in
    // all_, so the totals can exceed the sum over the frames.
    if (item.frame >= 0 && item.frame < frameCountMax) countVerdict(byFrame_[item.frame], item.check.verdict);
}

const VerdictCounts& Tally::of(int frame) const {
    if (frame < 0 || frame >= frameCountMax) return nothingSeen;
    return byFrame_[frame];
}

// The frame matters only to the last four counts; the others ignore it.
std::uint64_t Tally::count(Count c, int frame) const {
    switch (c) {
    case Count::frames:
        return all_.frames;
    case Count::ok:
        return all_.ok;
    case Count::bad:
        return all_.bad;
    case Count::notChecked:
        return all_.notChecked;
    case Count::unknown:
        return unknownRuns_;
    case Count::unknownBytes:
        return unknownBytes_;
    case Count::incomplete:
        return incomplete_;
    case Count::frame:
        return of(frame).frames;
    case Count::frameOk:
        return of(frame).ok;
    case Count::frameBad:
        return of(frame).bad;
    case Count::frameNotChecked:
        return of(frame).notChecked;
    }
    return 0;
}

std::string summaryText(const Tally& t) {
    std::string out = "summary: " + plural(t.bytes(), "byte", "bytes") + "\n";
    out += "frames: " + verdictsText(t.all()) + "\n";
    // Goes by the frames looked for, not those seen, so a frame that never came still gets its
    // line of zeros.
    for (const auto& [number, name] : t.lookedFor())
        out +=
            escapedText("#" + std::to_string(number) + " " + name) + ": " + verdictsText(t.of(number)) + "\n";
    out += "unknown: " + plural(t.unknownRuns(), "run", "runs") + " (" +
           plural(t.unknownBytes(), "byte", "bytes") + ")\n";
    return out + "incomplete: " + std::to_string(t.incomplete()) + "\n";
}

Json summaryJson(const Tally& t) {
    Json j{{"kind", "summary"}, {"bytes", t.bytes()}};
    putVerdicts(j, t.all());
    // The number of runs, not of bytes, as in the rule count of the same name.
    j["unknown"] = t.unknownRuns();
    j["unknownBytes"] = t.unknownBytes();
    j["incomplete"] = t.incomplete();
    Json byFrame = Json::array();
    for (const auto& [number, name] : t.lookedFor()) {
        Json f{{"frame", number}, {"name", bytesToUtf8(name)}};
        putVerdicts(f, t.of(number));
        byFrame.push_back(std::move(f));
    }
    j["byFrame"] = std::move(byFrame);
    return j;
}

bool holds(const Expectation& e, const Tally& t) {
    const std::uint64_t found = t.count(e.count, e.frame);
    switch (e.comparison) {
    case Comparison::atLeast:
        return found >= e.value;
    case Comparison::atMost:
        return found <= e.value;
    case Comparison::equal:
        return found == e.value;
    case Comparison::notEqual:
        return found != e.value;
    case Comparison::greater:
        return found > e.value;
    case Comparison::less:
        return found < e.value;
    }
    return false;
}

// Goes on past the first failure, so one run reports every broken rule, in the order given, e.g.
// "expected #3>=10, found 7".
std::vector<std::string> failingRules(const std::vector<Expectation>& rules, const Tally& t) {
    std::vector<std::string> out;
    for (const Expectation& e : rules)
        if (!holds(e, t))
            out.push_back("expected " + e.text + ", found " + std::to_string(t.count(e.count, e.frame)));
    return out;
}

// A rule alone is enough to ask for the summary, but only the summary option turns the item lines
// off.
Verdicts::Verdicts(const Invocation& inv, const frames::FrameSet& lookedFor)
    : tally_(lookedFor),
      asked_(inv.summary || !inv.expects.empty()),
      linesShown_(!inv.summary),
      json_(inv.json) {}

std::optional<Verdicts> Verdicts::of(const Invocation& inv, const frames::FrameSet& lookedFor,
                                     const Streams& s) {
    Verdicts v(inv, lookedFor);
    for (const std::string& text : inv.expects) {
        std::string why;
        const auto e = parseExpectation(text, why);
        // Either step can refuse: a rule that does not parse brings its reason in why, one that
        // parses may still name a frame not looked for. The first refusal ends the loop.
        const auto refused = e ? refusalFor(*e, lookedFor) : std::optional<std::string>(why);
        if (refused) {
            std::fprintf(s.err, "%s\n", escapedText("vornlink: --expect: " + text + ": " + *refused).c_str());
            return std::nullopt;
        }
        v.rules_.push_back(*e);
    }
    return v;
}

void Verdicts::printSummary(std::FILE* out) const {
    if (!asked_) return;
    const std::string text = json_ ? summaryJson(tally_).dump() + "\n" : summaryText(tally_);
    std::fputs(text.c_str(), out);
    // Flushed so that the summary is out before anything written later to the error stream.
    std::fflush(out);
}

// Without rules nothing can fail and the status is exitOk, even when bad frames were counted.
int Verdicts::judge(const Streams& s) const {
    const std::vector<std::string> failing = failingRules(rules_, tally_);
    for (const std::string& line : failing) std::fprintf(s.err, "vornlink: %s\n", escapedText(line).c_str());
    return failing.empty() ? exitOk : exitFailed;
}

}  // namespace vorn::cli
