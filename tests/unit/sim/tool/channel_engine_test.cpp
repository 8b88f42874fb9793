// The channel engine with the test's own clock: a receive frame with an immediate response is
// answered with that send frame's exact bytes (made from the SD areas, the check worked out here
// by hand), at once unpaced and one character after the last byte paced; its values land in the
// RD areas; a bad check is neither answered nor kept; Default and MUL frames are answered; Stop
// drops what comes and what waited; a new Write takes effect at once; periodic frames go on
// absolute deadlines; a quiet line flushes a frame cut short; the received bytes are bounded.
// Not here: the pseudo-terminal around it (tests/integration/sim/).
#ifndef _WIN32

#include "sim/tool/channel_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/tool/channel_trace.h"
#include "support/download_image.h"
#include "support/frame_defs.h"
#include "support/frames.h"

namespace sim_tool {
namespace {

using namespace testing_support;
using namespace std::chrono_literals;
using vorn::bccMarker;

constexpr std::uint8_t STX = 0x02, ETX = 0x03;
// A character of 10 bits at 38,400 baud, the line's rate before a Write: 260,416.67 ns.
constexpr auto ct = 260'416ns;

// The engine's document: frame 0 SCALE_RX (STX 'W', RD1 as two elements of two hex digits, ETX,
// SUM 1 over H[1]~T[0]) answered by frame 1 ANSWER (STX 'A', SD1 as two elements, ETX, SUM 1);
// frame 2 with the Default rule and frame 3 with MUL 1, both answered by ANSWER as well.
vorn::FrameFileImage answeringDocument() {
    vorn::FrameRecord scale = scaleRxFrame();
    vorn::setFieldText(scale.immediateResponse, "ANSWER");
    vorn::FrameRecord plain = frameRecord("DEFAULT_RX", 2, {0x06}, {rawArray("RD2", 1)}, {ETX, bccMarker});
    vorn::setFieldText(plain.immediateResponse, "ANSWER");
    vorn::FrameRecord mul =
        frameRecord("MUL_RX", 2, {0x07}, {ascii("M")}, {ETX, bccMarker}, Check{BccRule::mul1});
    vorn::setFieldText(mul.immediateResponse, "ANSWER");
    return documentOf({scale,
                       frameRecord("ANSWER", 1, {STX}, {ascii("A"), convertArray("SD1", 2)}, {ETX, bccMarker},
                                   Check{BccRule::sum1}),
                       plain, mul});
}

// SCALE_RX with the elements 12 and 34: 57 + 31 + 32 + 33 + 34 + 03 = 124, check "24".
const Bytes scaleRx{STX, 'W', '1', '2', '3', '4', ETX, '2', '4'};
// ANSWER with SD1 = 1, 2: 41 + 30 + 31 + 30 + 32 + 03 = 107, check "07".
const Bytes answer12{STX, 'A', '0', '1', '0', '2', ETX, '0', '7'};

Bytes bytesOf(const std::vector<TimedByte>& out) {
    Bytes b;
    for (const TimedByte& t : out) b.push_back(t.byte);
    return b;
}

class ChannelEngineTest : public ::testing::Test {
protected:
    void write(const vorn::FrameFileImage& document) {
        channel.frameData = downloadImageOf(document);
        ++channel.changes;
    }
    void writeSerial(std::uint16_t word) {
        channel.basicParams[4] = static_cast<std::uint8_t>(word);
        channel.basicParams[5] = static_cast<std::uint8_t>(word >> 8);
        channel.basicParamsStored = true;
        ++channel.changes;
    }
    // The events as the trace shows them after "channel S:SIDE ", each with its time from t0.
    std::vector<std::string> events(ChannelEngine& engine) {
        std::vector<std::string> out;
        for (const ChannelEvent& e : engine.takeEvents())
            out.push_back(std::to_string((e.at - t0).count()) + " " + eventText(e));
        return out;
    }
    static std::string at(sim::Clock::duration d) { return std::to_string(d.count()) + " "; }

    sim::ChannelState channel;
    const sim::TimePoint t0 = sim::TimePoint{} + 100s;
};

using Lines = std::vector<std::string>;

TEST_F(ChannelEngineTest, AReceiveFrameIsAnsweredAtOnceWithTheSendFrameItNames) {
    ChannelEngine engine(channel, false, {}, {{"SD1", {1, 2}}});
    write(answeringDocument());
    channel.running = true;
    engine.receive(scaleRx, t0);
    const std::vector<TimedByte> out = engine.takeOutput(t0);
    EXPECT_EQ(bytesOf(out), answer12);
    for (const TimedByte& b : out) EXPECT_EQ(b.at, t0);
    EXPECT_EQ(events(engine), (Lines{"0 rx #0 SCALE_RX ok", "0 tx #1 ANSWER ok response 0.000 ms"}));
    // What the receive monitor polls, and the values of the frame.
    EXPECT_EQ(Bytes(channel.received.begin(), channel.received.end()), scaleRx);
    EXPECT_EQ(engine.areas().at("RD1"), (Bytes{0x12, 0x34}));
    EXPECT_EQ(engine.nextDue(), std::nullopt);
}

TEST_F(ChannelEngineTest, PacedTheAnswerStartsOneCharacterAfterTheLastByte) {
    ChannelEngine engine(channel, true, {}, {{"SD1", {1, 2}}});
    write(answeringDocument());
    // 9600 baud, 7 data bits, even parity, 2 stop bits: 11 bits, 1,145,833.33 ns a character.
    writeSerial(0xE5);
    constexpr auto c = 1'145'833ns;
    channel.running = true;
    engine.receive(scaleRx, t0);
    // The bytes arrive one character apart, the last at 9 characters: only then is there
    // something to do.
    EXPECT_EQ(engine.nextDue(), t0 + 9 * c);
    engine.advance(t0 + 9 * c - 1ns);
    EXPECT_EQ(channel.received.size(), 8u);
    EXPECT_TRUE(events(engine).empty());
    engine.advance(t0 + 9 * c);
    EXPECT_EQ(events(engine),
              (Lines{at(c) + "rx #0 SCALE_RX ok", at(10 * c) + "tx #1 ANSWER ok response 1.146 ms"}));
    EXPECT_TRUE(engine.takeOutput(t0 + 10 * c - 1ns).empty());
    const std::vector<TimedByte> out = engine.takeOutput(t0 + 18 * c);
    ASSERT_EQ(bytesOf(out), answer12);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i].at, t0 + (10 + static_cast<int>(i)) * c) << i;
}

TEST_F(ChannelEngineTest, VerdictsDecideTheAnswer) {
    // capture | what the trace shows | answered
    const struct {
        Bytes capture;
        const char* shown;
        bool answered;
    } cases[] = {
        {scaleRx, "rx #0 SCALE_RX ok", true},
        {{STX, 'W', '1', '2', '3', '4', ETX, '2', '5'}, "rx #0 SCALE_RX bad: not answered", false},
        {{0x06, 0xFF, ETX, '0', '0'}, "rx #2 DEFAULT_RX not checked", true},  // the Default rule
        {{0x07, 'M', ETX, '9', '9'}, "rx #3 MUL_RX not checked", true},       // MUL 1
    };
    for (const auto& c : cases) {
        sim::ChannelState fresh;
        channel = fresh;
        ChannelEngine engine(channel, false, {}, {{"SD1", {1, 2}}});
        write(answeringDocument());
        channel.running = true;
        engine.receive(c.capture, t0);
        const Lines shown = events(engine);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0], std::string("0 ") + c.shown);
        EXPECT_EQ(bytesOf(engine.takeOutput(t0)), c.answered ? answer12 : Bytes{}) << c.shown;
        // A bad frame's values are not kept.
        EXPECT_EQ(engine.areas().count("RD1"), c.capture == scaleRx ? 1u : 0u) << c.shown;
    }
}

TEST_F(ChannelEngineTest, AnAnswerTakesTheSdValuesOfTheMoment) {
    // Without --sd the elements are 0: 41 + 30 + 30 + 30 + 30 + 03 = 104.
    ChannelEngine engine(channel, false);
    write(answeringDocument());
    channel.running = true;
    engine.receive(scaleRx, t0);
    EXPECT_EQ(bytesOf(engine.takeOutput(t0)), (Bytes{STX, 'A', '0', '0', '0', '0', ETX, '0', '4'}));
}

TEST_F(ChannelEngineTest, StopDropsWhatArrivesWhatWaitedAndWhatWasToGo) {
    ChannelEngine engine(channel, true, {}, {{"SD1", {1, 2}}});
    write(answeringDocument());
    engine.receive(scaleRx, t0);
    EXPECT_EQ(events(engine), (Lines{at(ct) + "stopped: 9 bytes dropped"}));
    EXPECT_TRUE(channel.received.empty());

    // Half a frame in Run, Stop, Run, the rest: what the decoder held went at Stop, so the rest
    // is no frame.
    channel.running = true;
    const sim::TimePoint t1 = t0 + 1s;
    engine.receive(Bytes(scaleRx.begin(), scaleRx.begin() + 4), t1);
    engine.advance(t1 + 4 * ct);
    channel.running = false;
    engine.advance(t1 + 4 * ct);
    channel.running = true;
    const sim::TimePoint t2 = t1 + 5 * ct;
    engine.receive(Bytes(scaleRx.begin() + 4, scaleRx.end()), t2);
    engine.advance(t2 + 1s);
    EXPECT_EQ(events(engine), (Lines{at(1s + 6 * ct) + "rx unknown 5 bytes"}));
    EXPECT_TRUE(engine.takeOutput(t2 + 1s).empty());

    // An answer on its way when Stop comes does not go.
    const sim::TimePoint t3 = t2 + 2s;
    engine.receive(scaleRx, t3);
    engine.advance(t3 + 9 * ct);
    EXPECT_EQ(events(engine).size(), 2u);  // received and answered
    channel.running = false;
    engine.advance(t3 + 9 * ct);
    EXPECT_TRUE(engine.takeOutput(t3 + 1s).empty());
    EXPECT_EQ(engine.nextDue(), std::nullopt);
}

TEST_F(ChannelEngineTest, ANewWriteTakesEffectAtOnceWithFramesNumberedByTheirPlace) {
    ChannelEngine engine(channel, false, {}, {{"SD1", {1, 2}}});
    channel.running = true;
    engine.receive(scaleRx, t0);  // no frame data yet
    engine.advance(t0 + 1s);
    EXPECT_EQ(events(engine), (Lines{"0 rx unknown 9 bytes"}));

    // The document's frames 2 and 5 are the frame data's 0 and 1.
    const vorn::FrameFileImage base = answeringDocument();
    vorn::FrameFileImage gaps = documentOf({});
    gaps.frames[2] = base.frames[1];
    gaps.frames[5] = base.frames[0];
    write(gaps);
    engine.receive(scaleRx, t0 + 2s);
    EXPECT_EQ(events(engine),
              (Lines{at(2s) + "rx #1 SCALE_RX ok", at(2s) + "tx #0 ANSWER ok response 0.000 ms"}));
    EXPECT_EQ(bytesOf(engine.takeOutput(t0 + 2s)), answer12);
}

TEST_F(ChannelEngineTest, PeriodicFramesGoOnAbsoluteDeadlines) {
    // By number, by name, a receive frame (no send frame: skipped), a name the data lacks.
    ChannelEngine engine(channel, true,
                         {PeriodicFrame{1, "", 50ms}, PeriodicFrame{std::nullopt, "ANSWER", 80ms},
                          PeriodicFrame{0, "", 10ms}, PeriodicFrame{std::nullopt, "LATER", 30ms}},
                         {{"SD1", {1, 2}}});
    write(answeringDocument());
    engine.advance(t0);
    EXPECT_EQ(engine.nextDue(), std::nullopt);  // nothing goes in Stop
    channel.running = true;
    engine.advance(t0);
    EXPECT_EQ(engine.nextDue(), t0 + 10ms);
    engine.advance(t0 + 50ms);
    EXPECT_EQ(events(engine),
              (Lines{at(10ms) + "send-every 0 skipped: the frame data holds no send frame 0",
                     at(30ms) + "send-every LATER skipped: the frame data holds no send frame LATER",
                     at(50ms + ct) + "tx #1 ANSWER ok"}));
    const std::vector<TimedByte> first = engine.takeOutput(t0 + 1s);
    ASSERT_EQ(bytesOf(first), answer12);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].at, t0 + 50ms + (1 + static_cast<int>(i)) * ct) << i;
    EXPECT_EQ(engine.nextDue(), t0 + 80ms);

    // Late by more than a period: the missed one is not made up, the next keeps the grid.
    engine.advance(t0 + 170ms);
    EXPECT_EQ(events(engine), (Lines{at(80ms + ct) + "tx #1 ANSWER ok", at(100ms + ct) + "tx #1 ANSWER ok"}));
    engine.takeOutput(t0 + 1s);
    EXPECT_EQ(engine.nextDue(), t0 + 200ms);

    // A Write that holds LATER as a send frame: it goes on its grid from now on; frame 0 is
    // still no send frame, which is noted once more for this Write.
    vorn::FrameFileImage more = answeringDocument();
    more.frames[4] = more.frames[1];
    vorn::setFieldText(more.frames[4].frameName, "LATER");
    write(more);
    engine.advance(t0 + 171ms);
    EXPECT_EQ(engine.nextDue(), t0 + 180ms);
    engine.advance(t0 + 180ms);
    EXPECT_EQ(events(engine), (Lines{at(180ms) + "send-every 0 skipped: the frame data holds no send frame 0",
                                     at(180ms + ct) + "tx #4 LATER ok"}));
}

TEST_F(ChannelEngineTest, AQuietLineFlushesAFrameCutShort) {
    // serial setting (0: none written) | the quiet time: 10 characters, at least 2 ms
    const struct {
        std::optional<std::uint16_t> serial;
        sim::Clock::duration quiet;
    } cases[] = {
        {std::nullopt, 2'604'160ns},  // 38,400 baud, 8N1: 10 x 260,416 ns
        {0x18, 2ms},                  // 76,800 baud, 8N1: 10 x 130,208 ns, less than 2 ms
        {0x00, 300ms},                // 300 baud, 7N1: 10 x 9 bits of 3,333,333 ns
    };
    for (const auto& c : cases) {
        sim::ChannelState fresh;
        channel = fresh;
        ChannelEngine engine(channel, false);
        write(answeringDocument());
        if (c.serial) writeSerial(*c.serial);
        channel.running = true;
        engine.receive(Bytes(scaleRx.begin(), scaleRx.begin() + 4), t0);
        EXPECT_EQ(engine.nextDue(), t0 + c.quiet);
        engine.advance(t0 + c.quiet - 1ns);
        EXPECT_TRUE(events(engine).empty());
        engine.advance(t0 + c.quiet);
        EXPECT_EQ(events(engine), (Lines{"0 rx incomplete #0 SCALE_RX 4 bytes"}));
        EXPECT_EQ(engine.nextDue(), std::nullopt);
        // Decoding starts afresh.
        engine.receive(scaleRx, t0 + 1s);
        EXPECT_EQ(events(engine),
                  (Lines{at(1s) + "rx #0 SCALE_RX ok", at(1s) + "tx #1 ANSWER ok response 0.000 ms"}));
    }
}

TEST_F(ChannelEngineTest, AtMostAMillionReceivedBytesWaitForTheMonitor) {
    ChannelEngine engine(channel, false);
    channel.running = true;
    Bytes chunk(4096);
    std::size_t sent = 0;
    while (sent < ChannelEngine::receivedLimit + 5) {
        const std::size_t n = std::min(chunk.size(), ChannelEngine::receivedLimit + 5 - sent);
        for (std::size_t k = 0; k < n; ++k) chunk[k] = static_cast<std::uint8_t>((sent + k) % 251);
        engine.receive(std::span(chunk.data(), n), t0);
        sent += n;
    }
    EXPECT_EQ(channel.received.size(), ChannelEngine::receivedLimit);
    EXPECT_EQ(engine.droppedReceived(), 5u);
    EXPECT_EQ(channel.received.front(), 5);
    EXPECT_EQ(channel.received.back(), (ChannelEngine::receivedLimit + 4) % 251);
    // Noise without end is flushed as it goes, in runs of at most the decoder's bound.
    std::uint64_t unknown = 0;
    for (const ChannelEvent& e : engine.takeEvents()) {
        EXPECT_EQ(e.kind, ChannelEvent::Kind::unknown);
        EXPECT_LE(e.bytes, ChannelEngine::decoderLimit + chunk.size());
        unknown += e.bytes;
    }
    engine.advance(t0 + 1s);
    for (const ChannelEvent& e : engine.takeEvents()) unknown += e.bytes;
    EXPECT_EQ(unknown, sent);
}

}  // namespace
}  // namespace sim_tool

#endif
