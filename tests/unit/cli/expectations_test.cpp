// vornlink's verdict for scripts: the rules of --expect as parsed or refused, word for word; a
// rule against the frames looked for; the tally of hand-made items (a long unknown run in two
// pieces counting once), its summary as lines and as JSON, and the rules that fail with the
// counts found. Not covered here: the commands that print them (tests/integration/cli).
#include "cli/expectations.h"

#include <gtest/gtest.h>

#include "support/frame_defs.h"

namespace vorn::cli {
namespace {

using namespace testing_support;

// Follows a rule such as #3>=10 from its typed text to a pass or a failure message. The parsing
// test turns text into an Expectation or an exact refusal, the frame test holds parsed rules
// against a FrameSet, and the tally tests add hand-made items to a Tally and read it back as
// counts, summaries and failing rules. The helpers rule, lookedFor and item build the inputs. The
// TallyOfItems tests start from one list of items, so changing an item means reworking the numbers
// of three tests.
constexpr const char* counts =
    "(#N, #N.ok, #N.bad, #N.notchecked, frames, ok, bad, notchecked, unknown, unknown.bytes, incomplete)";

// The accepted rows show the limits of the grammar: blanks around the count and the number are
// allowed, the leading zero in #07 gives frame 7, and 18446744073709551615 fits while one more is
// refused. In the refused rows the operator is the whole run of operator characters, so bad<<1 is
// refused for '<<' and not read as < with a wrong number after it.
TEST(Expectations, RulesAreParsedOrRefusedWithWhy) {
    // text | count | frame | comparison | value | refusal (empty: parsed)
    const struct {
        std::string text;
        Count count;
        // -1 for counts that name no frame, since 0 is a real frame number.
        int frame;
        Comparison comparison;
        std::uint64_t value;
        std::string refusal;
    } cases[] = {
        {"#3>=10", Count::frame, 3, Comparison::atLeast, 10, ""},
        {"bad==0", Count::bad, -1, Comparison::equal, 0, ""},
        {"unknown==0", Count::unknown, -1, Comparison::equal, 0, ""},
        {"incomplete<=1", Count::incomplete, -1, Comparison::atMost, 1, ""},
        {"#3.ok>=1", Count::frameOk, 3, Comparison::atLeast, 1, ""},
        {"#63.bad!=0", Count::frameBad, 63, Comparison::notEqual, 0, ""},
        {"#0.notchecked<5", Count::frameNotChecked, 0, Comparison::less, 5, ""},
        {"frames>0", Count::frames, -1, Comparison::greater, 0, ""},
        {"ok >= 2", Count::ok, -1, Comparison::atLeast, 2, ""},
        {" notchecked== 7 ", Count::notChecked, -1, Comparison::equal, 7, ""},
        {"unknown.bytes<100", Count::unknownBytes, -1, Comparison::less, 100, ""},
        {"#07>=1", Count::frame, 7, Comparison::atLeast, 1, ""},
        {"frames<=18446744073709551615", Count::frames, -1, Comparison::atMost, 18446744073709551615u, ""},
        {"", Count::frames, -1, Comparison::equal, 0,
         "no operator: a rule is COUNT OPERATOR NUMBER, e.g. #3>=10 or bad==0"},
        {"bad", Count::frames, -1, Comparison::equal, 0,
         "no operator: a rule is COUNT OPERATOR NUMBER, e.g. #3>=10 or bad==0"},
        {"bad=>0", Count::frames, -1, Comparison::equal, 0, "'=>' is no operator (>=, <=, ==, !=, >, <)"},
        {"bad=0", Count::frames, -1, Comparison::equal, 0, "'=' is no operator (>=, <=, ==, !=, >, <)"},
        {"bad<<1", Count::frames, -1, Comparison::equal, 0, "'<<' is no operator (>=, <=, ==, !=, >, <)"},
        {"bad!1", Count::frames, -1, Comparison::equal, 0, "'!' is no operator (>=, <=, ==, !=, >, <)"},
        {">=1", Count::frames, -1, Comparison::equal, 0,
         std::string("no count before the operator ") + counts},
        {"BAD==0", Count::frames, -1, Comparison::equal, 0, std::string("'BAD' is no count ") + counts},
        {"unknown.runs==0", Count::frames, -1, Comparison::equal, 0,
         std::string("'unknown.runs' is no count ") + counts},
        {"#64>=1", Count::frames, -1, Comparison::equal, 0, "frame 64 is outside 0..63"},
        {"#99999999999>=1", Count::frames, -1, Comparison::equal, 0, "frame 99999999999 is outside 0..63"},
        {"#>=1", Count::frames, -1, Comparison::equal, 0, "'#' is no count: #N names frame N (0..63)"},
        {"#x>=1", Count::frames, -1, Comparison::equal, 0, "'#x' is no count: #N names frame N (0..63)"},
        {"#-1>=1", Count::frames, -1, Comparison::equal, 0, "'#-1' is no count: #N names frame N (0..63)"},
        {"#3.OK>=1", Count::frames, -1, Comparison::equal, 0,
         "'#3.OK' is no count: after #3 comes .ok, .bad or .notchecked"},
        {"#3ok>=1", Count::frames, -1, Comparison::equal, 0,
         "'#3ok' is no count: after #3 comes .ok, .bad or .notchecked"},
        {"bad==", Count::frames, -1, Comparison::equal, 0, "no number after the operator"},
        {"bad==-1", Count::frames, -1, Comparison::equal, 0,
         "'-1' is no whole number from 0 to 18446744073709551615"},
        {"bad==1.5", Count::frames, -1, Comparison::equal, 0,
         "'1.5' is no whole number from 0 to 18446744073709551615"},
        {"bad==0x10", Count::frames, -1, Comparison::equal, 0,
         "'0x10' is no whole number from 0 to 18446744073709551615"},
        {"bad==1 2", Count::frames, -1, Comparison::equal, 0,
         "'1 2' is no whole number from 0 to 18446744073709551615"},
        {"frames<=18446744073709551616", Count::frames, -1, Comparison::equal, 0,
         "'18446744073709551616' is no whole number from 0 to 18446744073709551615"},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto e = parseExpectation(c.text, why);
        // Compared for accepted rules too: why has to stay empty when the text parses.
        EXPECT_EQ(why, c.refusal) << c.text;
        // A failed ASSERT ends the whole test, so rows after the first wrong outcome are not
        // tried.
        ASSERT_EQ(e.has_value(), c.refusal.empty()) << c.text;
        // The count, frame, comparison and value in the refused rows are fillers; without a result
        // they are not compared.
        if (!e) continue;
        // The text is kept as typed: " notchecked== 7 " comes back with its blanks, although its
        // count and value are read without them.
        EXPECT_EQ(e->text, c.text);
        EXPECT_EQ(e->count, c.count) << c.text;
        EXPECT_EQ(e->frame, c.frame) << c.text;
        EXPECT_EQ(e->comparison, c.comparison) << c.text;
        EXPECT_EQ(e->value, c.value) << c.text;
    }
}

// For tests that need a valid rule and are not about parsing. A text that does not parse is
// recorded as a failure with its refusal, but the caller goes on with a default Expectation, so
// look at this failure first when others follow it.
Expectation rule(const std::string& text) {
    std::string why;
    const auto e = parseExpectation(text, why);
    EXPECT_TRUE(e) << text << ": " << why;
    return e.value_or(Expectation{});
}

// Receive frames 0 SCALE_RX (SUM 1) and 2 ACK (no check place), send frame 1 POLL.
frames::FrameSet lookedFor(frames::Direction direction) {
    return frames::FrameSet(documentOf({scaleRxFrame(),
                                        frameRecord("POLL", 1, {0x05}, {ascii("P")}, {0x03, vorn::bccMarker},
                                                    Check{BccRule::xor1, BccDataType::hex}),
                                        frameRecord("ACK", 2, {0x06}, {}, {})}),
                            direction);
}

// Only rules that name a frame can be refused here; bad==0 and unknown==0 are judged even when no
// frame is looked for. Frame 1 is in the document but is a send frame, so against the receive set
// it is refused with the same words as frame 5, which does not exist.
TEST(Expectations, FrameRulesNeedAFrameLookedFor) {
    const frames::FrameSet receive = lookedFor(frames::Direction::receive);
    const frames::FrameSet none;
    // rule | frames looked for | refusal (empty: judged)
    const struct {
        const char* rule;
        // A reference, so the sets have to be declared before the table and outlive it.
        const frames::FrameSet& set;
        std::string refusal;
    } cases[] = {
        {"#0>=1", receive, ""},
        {"#2.ok==0", receive, ""},
        {"bad==0", receive, ""},
        {"#1>=1", receive, "frame 1 is not among the frames looked for (#0 SCALE_RX, #2 ACK)"},
        {"#5.bad==0", receive, "frame 5 is not among the frames looked for (#0 SCALE_RX, #2 ACK)"},
        {"#0>=1", none, "frame 0 is not among the frames looked for (there are none)"},
        {"unknown==0", none, ""},
    };
    // No refusal comes back as an empty optional, which value_or turns into the empty string used
    // in the table.
    for (const auto& c : cases) EXPECT_EQ(refusalFor(rule(c.rule), c.set).value_or(""), c.refusal) << c.rule;
}

// The defaults suit unknown runs, which belong to no frame and have no verdict. An incomplete item
// may still carry a frame number, as the last one in SetUp does.
frames::Item item(frames::ItemKind kind, std::uint64_t offset, std::uint64_t length, int frame = -1,
                  frames::Verdict verdict = frames::Verdict::none) {
    frames::Item i;
    i.kind = kind;
    i.offset = offset;
    i.length = length;
    i.frame = frame;
    i.check.verdict = verdict;
    return i;
}

// GoogleTest builds a new fixture for each test, so every test gets its own tally filled with the
// same items.
class TallyOfItems : public ::testing::Test {
protected:
    void SetUp() override {
        using frames::ItemKind;
        using frames::Verdict;
        // kind, offset, length, frame, verdict: 9 + 9 + 4 + 5 + 4096 + 10 + 1 + 3 + 2 = 4139 bytes.
        const frames::Item items[] = {
            item(ItemKind::frame, 0, 9, 0, Verdict::ok),
            item(ItemKind::frame, 9, 9, 0, Verdict::bad),
            item(ItemKind::unknown, 18, 4),  // run 1
            item(ItemKind::frame, 22, 5, 1, Verdict::notChecked),
            item(ItemKind::unknown, 27, 4096),  // run 2, in two pieces
            item(ItemKind::unknown, 4123, 10),
            item(ItemKind::frame, 4133, 1, 2, Verdict::none),
            item(ItemKind::unknown, 4134, 3),  // run 3
            item(ItemKind::incomplete, 4137, 2, 0),
        };
        // The items go in by rising offset and without gaps, each starting where the one before
        // ended. The second piece of run 2 therefore starts at 27 + 4096 = 4123 directly after the
        // first, which is what makes the two pieces one run.
        for (const frames::Item& i : items) tally.add(i);
    }
    // Both directions, so that POLL, the send frame, is counted beside SCALE_RX and ACK.
    Tally tally{lookedFor(frames::Direction::both)};
};

// Four unknown items give three runs, while unknown.bytes adds up all four lengths: 4 + 4096 + 10
// + 3 = 4113. The incomplete item names frame 0 but is not a frame found, so #0 stays at 2 and
// frames at 4. Frame 3 is not in the set and counts as 0.
TEST_F(TallyOfItems, CountsByFrameAndVerdict) {
    // The total covers every item, unknown and incomplete ones included, and not just the frames.
    EXPECT_EQ(tally.bytes(), 4139u);
    // count | frame | found
    const struct {
        Count count;
        int frame;
        std::uint64_t found;
    } cases[] = {
        {Count::frames, -1, 4},
        {Count::ok, -1, 1},
        {Count::bad, -1, 1},
        {Count::notChecked, -1, 1},
        {Count::unknown, -1, 3},
        {Count::unknownBytes, -1, 4 + 4096 + 10 + 3},
        {Count::incomplete, -1, 1},
        {Count::frame, 0, 2},
        {Count::frameOk, 0, 1},
        {Count::frameBad, 0, 1},
        {Count::frameNotChecked, 0, 0},
        {Count::frame, 1, 1},
        {Count::frameNotChecked, 1, 1},
        {Count::frame, 2, 1},
        {Count::frameOk, 2, 0},
        {Count::frame, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tally.count(c.count, c.frame), c.found) << static_cast<int>(c.count) << " #" << c.frame;
    // ok, bad and not checked add up to 3 of the 4 frames. The fourth is ACK, which has no check
    // place; it is reported under noCheck, and this is read from the totals because no rule count
    // exists for it.
    EXPECT_EQ(tally.all().noCheck, 1u);
    EXPECT_EQ(tally.of(2).noCheck, 1u);
}

// Both forms are compared as whole strings, so the order of lines and of JSON keys, the spacing
// and the plurals are fixed here. The lines per frame add up to the total: 2 + 1 + 1 = 4 frames.
TEST_F(TallyOfItems, SummaryAsLinesAndAsJson) {
    EXPECT_EQ(summaryText(tally),
              "summary: 4139 bytes\n"
              "frames: 4 (ok 1, bad 1, not checked 1, no check 1)\n"
              "#0 SCALE_RX: 2 (ok 1, bad 1, not checked 0, no check 0)\n"
              "#1 POLL: 1 (ok 0, bad 0, not checked 1, no check 0)\n"
              "#2 ACK: 1 (ok 0, bad 0, not checked 0, no check 1)\n"
              "unknown: 3 runs (4113 bytes)\n"
              "incomplete: 1\n");
    // The adjacent raw strings join into one line without blanks, the form dump gives when called
    // without an indent.
    EXPECT_EQ(summaryJson(tally).dump(),
              R"({"kind":"summary","bytes":4139,"frames":4,"ok":1,"bad":1,"notChecked":1,"noCheck":1,)"
              R"("unknown":3,"unknownBytes":4113,"incomplete":1,"byFrame":[)"
              R"({"frame":0,"name":"SCALE_RX","frames":2,"ok":1,"bad":1,"notChecked":0,"noCheck":0},)"
              R"({"frame":1,"name":"POLL","frames":1,"ok":0,"bad":0,"notChecked":1,"noCheck":0},)"
              R"({"frame":2,"name":"ACK","frames":1,"ok":0,"bad":0,"notChecked":0,"noCheck":1}]})");
}

// Thirteen rules go in, and the seven that fail come out in the order given; the six that hold
// leave no trace. Several sit right on their limit: #0>=2 holds with 2 found and incomplete<=1
// with 1, while unknown.bytes<4113 fails with exactly 4113.
TEST_F(TallyOfItems, FailingRulesNameTheCountFound) {
    std::vector<Expectation> rules;
    for (const char* text :
         {"#0>=2", "#0>=3", "#0.bad==0", "bad==0", "unknown==3", "unknown.bytes<4113", "incomplete<=1",
          "frames!=4", "#1.notchecked>0", "ok<1", "#2 > 0", "notchecked==1", "#1.ok>=1"})
        rules.push_back(rule(text));
    EXPECT_EQ(failingRules(rules, tally), (std::vector<std::string>{
                                              "expected #0>=3, found 2",
                                              "expected #0.bad==0, found 1",
                                              "expected bad==0, found 1",
                                              "expected unknown.bytes<4113, found 4113",
                                              "expected frames!=4, found 4",
                                              "expected ok<1, found 1",
                                              "expected #1.ok>=1, found 0",
                                          }));
}

// One unknown byte gives "1 byte" and "1 run". The escape character in the frame name is written
// out as \x1B, so it does not reach the output as a control byte.
TEST(Expectations, AShortRunIsSummedInTheSingularAndNamesShowVisibly) {
    Tally tally(
        frames::FrameSet(documentOf({frameRecord("A\x1B", 2, {0x06}, {}, {})}), frames::Direction::both));
    tally.add(item(frames::ItemKind::unknown, 0, 1));
    // A frame that was looked for but never found still gets its line, with zeros.
    EXPECT_EQ(summaryText(tally),
              "summary: 1 byte\n"
              "frames: 0 (ok 0, bad 0, not checked 0, no check 0)\n"
              "#0 A\\x1B: 0 (ok 0, bad 0, not checked 0, no check 0)\n"
              "unknown: 1 run (1 byte)\n"
              "incomplete: 0\n");
    // The rule on unknown counts runs, so a single stray byte is enough to fail unknown==0.
    EXPECT_EQ(failingRules({rule("unknown==0"), rule("#0>=1")}, tally),
              (std::vector<std::string>{"expected unknown==0, found 1", "expected #0>=1, found 0"}));
}

}  // namespace
}  // namespace vorn::cli
