// A verdict for scripts (--expect and --summary of decode, monitor and listen): rules that
// compare a count of the items with a whole number ("#3>=10", "bad==0"), the tally of the items a
// run gives, its summary as lines or as one JSON object, and the rules that do not hold.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/invocation.h"
#include "cli/json_fields.h"
#include "frames/frame_decoder.h"

namespace vorn::cli {

// What a rule counts. frames, ok, bad and notChecked count whole frames (an incomplete one counts
// under incomplete only); unknown counts runs of unknown bytes, unknownBytes their bytes; the
// frame... counts are those of one frame number.
enum class Count : std::uint8_t {
    frames,
    ok,
    bad,
    notChecked,
    unknown,
    unknownBytes,
    incomplete,
    frame,
    frameOk,
    frameBad,
    frameNotChecked,
};

enum class Comparison : std::uint8_t { atLeast, atMost, equal, notEqual, greater, less };

struct Expectation {
    std::string text;  // as given, for the messages
    Count count = Count::frames;
    int frame = -1;  // 0..63 for the counts of one frame, else -1
    Comparison comparison = Comparison::equal;
    std::uint64_t value = 0;
};

// The counts and operators a rule may name, as --help lists them.
extern const char* const expectationHelp;

// A rule as --expect takes it: COUNT OPERATOR NUMBER, blanks allowed around the operator. Nothing
// when it is none, with why in `why` ("'=>' is no operator (>=, <=, ==, !=, >, <)").
std::optional<Expectation> parseExpectation(std::string_view text, std::string& why);
// Why the rule cannot be judged on these frames (it counts a frame number that none of them
// has); nothing when it can.
std::optional<std::string> refusalFor(const Expectation& e, const frames::FrameSet& lookedFor);

// How the frames of one number, or all frames, were judged.
struct VerdictCounts {
    std::uint64_t frames = 0;
    std::uint64_t ok = 0;
    std::uint64_t bad = 0;
    std::uint64_t notChecked = 0;
    std::uint64_t noCheck = 0;  // verdict none: the definition has no check place
};

// The counts of the items of one run, in any number of items.
class Tally {
public:
    // The frames looked for, whose counts the summary shows even when none was seen.
    explicit Tally(const frames::FrameSet& lookedFor);

    void add(const frames::Item& item);

    std::uint64_t count(Count c, int frame = -1) const;
    const VerdictCounts& all() const { return all_; }
    // Of a frame number 0..63 (nothing seen for another number).
    const VerdictCounts& of(int frame) const;
    std::uint64_t unknownRuns() const { return unknownRuns_; }
    std::uint64_t unknownBytes() const { return unknownBytes_; }
    std::uint64_t incomplete() const { return incomplete_; }
    std::uint64_t bytes() const { return bytes_; }
    // The numbers and names of the frames looked for, in frame-list order.
    const std::vector<std::pair<int, std::string>>& lookedFor() const { return lookedFor_; }

private:
    std::vector<std::pair<int, std::string>> lookedFor_;
    std::array<VerdictCounts, frameCountMax> byFrame_{};
    VerdictCounts all_;
    std::uint64_t unknownRuns_ = 0;
    std::uint64_t unknownBytes_ = 0;
    std::uint64_t incomplete_ = 0;
    std::uint64_t bytes_ = 0;
    std::optional<std::uint64_t> unknownEnd_;  // where the last unknown item ended
};

// The summary as lines, each with its line end:
//   summary: 57 bytes
//   frames: 12 (ok 6, bad 1, not checked 5, no check 0)
//   #0 SCALE_RX: 7 (ok 6, bad 1, not checked 0, no check 0)      one line a frame looked for
//   unknown: 2 runs (7 bytes)
//   incomplete: 1
// A byte outside 0x20..0x7E of a name is shown as \xHH.
std::string summaryText(const Tally& t);
// {"kind": "summary", "bytes", "frames", "ok", "bad", "notChecked", "noCheck", "unknown" (runs),
// "unknownBytes", "incomplete", "byFrame": [{"frame", "name", "frames", "ok", "bad",
// "notChecked", "noCheck"}]}.
Json summaryJson(const Tally& t);
bool holds(const Expectation& e, const Tally& t);
// "expected #3>=10, found 4" for each rule that does not hold, in the order given.
std::vector<std::string> failingRules(const std::vector<Expectation>& rules, const Tally& t);

// What --expect and --summary ask of a command that gives items: its rules, judged at the end on
// the tally of the items.
class Verdicts {
public:
    // The rules of the invocation checked against the frames looked for; nothing after
    // "vornlink: --expect: RULE: why" has been printed (exit status 2).
    static std::optional<Verdicts> of(const Invocation& inv, const frames::FrameSet& lookedFor,
                                      const Streams& s);

    // --expect or --summary was given: the summary is printed at the end.
    bool asked() const { return asked_; }
    // The item lines are printed (not with --summary).
    bool linesShown() const { return linesShown_; }
    void add(const frames::Item& item) { tally_.add(item); }
    // The summary, as lines or as one JSON object a line, when it was asked for.
    void printSummary(std::FILE* out) const;
    // exitOk when every rule holds; else exitFailed, after "vornlink: expected RULE, found N" on
    // standard error for each rule that does not.
    int judge(const Streams& s) const;

private:
    Verdicts(const Invocation& inv, const frames::FrameSet& lookedFor);

    std::vector<Expectation> rules_;
    Tally tally_;
    bool asked_ = false;
    bool linesShown_ = true;
    bool json_ = false;
};

}  // namespace vorn::cli
