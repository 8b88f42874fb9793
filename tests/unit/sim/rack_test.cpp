// The simulated rack's answers byte for byte: handshakes, faults, empty slots and offline
// modules, Run and Stop, block writes and reads with their numbers and aborts, the flash library
// and the operating modes, pacing, monitor polls and the transmit line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/sim.h"

namespace sim {
namespace {

constexpr std::uint8_t STX = 0x02, ETX = 0x03, EOT = 0x04, ACK = 0x06, NAK = 0x15;

using Bytes = std::vector<std::uint8_t>;

// The test's own framing: STX, the body, its 8-bit sum as two upper-case digits, ETX.
Bytes request(const std::string& body) {
    unsigned sum = 0;
    for (char c : body) sum += static_cast<unsigned char>(c);
    char check[3];
    std::snprintf(check, sizeof check, "%02X", sum & 0xFF);
    Bytes out{STX};
    out.insert(out.end(), body.begin(), body.end());
    out.push_back(static_cast<std::uint8_t>(check[0]));
    out.push_back(static_cast<std::uint8_t>(check[1]));
    out.push_back(ETX);
    return out;
}

// A lead byte, the characters, EOT.
Bytes answer(std::uint8_t lead, const std::string& chars) {
    Bytes out{lead};
    out.insert(out.end(), chars.begin(), chars.end());
    out.push_back(EOT);
    return out;
}

std::string hex(const Bytes& data) {
    std::string out;
    char d[3];
    for (std::uint8_t b : data) {
        std::snprintf(d, sizeof d, "%02X", b);
        out += d;
    }
    return out;
}

class Rack : public ::testing::Test {
protected:
    Bytes exchange(const Bytes& req) {
        rack.receive(req, TimePoint{});
        return rack.takeAll();
    }
    Bytes exchange(const std::string& body) { return exchange(request(body)); }
    ModuleRack rack;
};

TEST_F(Rack, HandshakesAndShortCommands) {
    // request body | upper-case echo | answer (lead byte, characters; EOT follows)
    const struct {
        const char* body;
        bool upper;
        std::uint8_t lead;
        const char* chars;
    } cases[] = {
        {"yCFF", false, ACK, "y79"},     // connect: echo 'y', digits of 0x79
        {"yCFF", true, ACK, "Y59"},      // connect: echo 'Y', digits of 0x59
        {"yDFF", false, ACK, "y79"},     // disconnect
        {"yXFF", false, NAK, "0363"},    // unknown handshake: NAK 0x03, check of "03"
        {"z10000", false, ACK, "z7A"},   // Stop, slot 0, RS-232C side
        {"z30201", false, ACK, "z7A"},   // Run, slot 2, RS-422 side
        {"z31201", false, NAK, "DC87"},  // slot 12 does not exist
        {"z10003", false, NAK, "0161"},  // channel field neither "00" nor "01"
        {"z90000", false, NAK, "0363"},  // unknown sub-command
        {"q", false, NAK, "0161"},       // too short to be a request
    };
    for (const auto& c : cases) {
        rack.upperCaseEcho = c.upper;
        EXPECT_EQ(exchange(c.body), answer(c.lead, c.chars)) << c.body;
    }
}

TEST_F(Rack, ExactWireBytesOfTheHandshakes) {
    // STX 'y' 'C' 'F' 'F' '4' '8' ETX -> ACK 'y' '7' '9' EOT
    EXPECT_EQ(exchange(Bytes{STX, 'y', 'C', 'F', 'F', '4', '8', ETX}), (Bytes{ACK, 'y', '7', '9', EOT}));
    EXPECT_TRUE(rack.connected());
    // STX 'y' 'D' 'F' 'F' '4' '9' ETX -> ACK 'y' '7' '9' EOT
    EXPECT_EQ(exchange(Bytes{STX, 'y', 'D', 'F', 'F', '4', '9', ETX}), (Bytes{ACK, 'y', '7', '9', EOT}));
    EXPECT_FALSE(rack.connected());
    // A wrong check digit: NAK 0x01
    EXPECT_EQ(exchange(Bytes{STX, 'y', 'C', 'F', 'F', '4', '9', ETX}), answer(NAK, "0161"));
    // Noise before STX is ignored; a new STX starts the request afresh.
    EXPECT_EQ(exchange(Bytes{'x', 0x00, STX, 'z', STX, 'y', 'C', 'F', 'F', '4', '8', ETX}),
              answer(ACK, "y79"));
    ASSERT_EQ(rack.requests().size(), 4u);
    EXPECT_EQ(rack.requests()[3], (Bytes{STX, 'y', 'C', 'F', 'F', '4', '8', ETX}));
}

TEST_F(Rack, FaultsChangeEveryAnswer) {
    // fault set | answer to the connect request (nothing for "no answer")
    const struct {
        const char* name;
        Faults faults;
        bool upper;
        Bytes expected;
    } cases[] = {
        {"none", {}, false, answer(ACK, "y79")},
        {"no answer", {.noAnswer = true}, false, {}},
        {"wrong BCC", {.wrongBcc = true}, false, answer(ACK, "y59")},
        {"wrong BCC, upper case", {.wrongBcc = true}, true, answer(ACK, "Y79")},
        {"NAK 4B", {.nakCode = 0x4B}, false, answer(NAK, "4B76")},
        {"garbage", {.garbage = true}, false, Bytes{0xFF, 0x13, 0x55, EOT}},
        {"overlong", {.overlong = true}, false, answer(ACK, "y7900")},
    };
    for (const auto& c : cases) {
        rack.faults = c.faults;
        rack.upperCaseEcho = c.upper;
        EXPECT_EQ(exchange("yCFF"), c.expected) << c.name;
    }
    // A refusing module leaves its state alone and still answers no abort.
    rack.faults = {.nakCode = 0x4B};
    EXPECT_EQ(exchange("z30000"), answer(NAK, "4B76"));
    EXPECT_FALSE(rack.slot(0).channels[0].running);
    EXPECT_EQ(exchange("z*002200000000"), Bytes{});
}

TEST_F(Rack, EmptySlotsAndOfflineModules) {
    rack.setModulePresent(3, false);
    rack.slot(4).modeSwitch = 2;
    // request body | answer
    const struct {
        const char* body;
        const char* chars;
        std::uint8_t lead;
    } cases[] = {
        {"z10300", "DC87", NAK},          // Stop on the empty slot 3
        {"z2031100000100", "DC87", NAK},  // block write to the empty slot 3
        {"z40311003C", "DC87", NAK},      // block read from the empty slot 3
        {"z10400", "4B76", NAK},          // Stop on slot 4, switch at 2
        {"z40411003C", "4B76", NAK},      // block read on slot 4
        {"z10500", "z7A", ACK},           // slot 5 is online
        {"y"
         "CFF",
         "y79", ACK},  // the handshake knows no slots
    };
    for (const auto& c : cases) EXPECT_EQ(exchange(c.body), answer(c.lead, c.chars)) << c.body;
    // Aborts go unanswered everywhere, even to an empty slot or one that does not exist.
    for (const char* abort : {"z*031100003C", "z)041100003C", "z*991100003C"})
        EXPECT_EQ(exchange(abort), Bytes{}) << abort;
}

TEST_F(Rack, RunAndStopSetTheChannelState) {
    exchange("z30700");  // Run, slot 7, RS-232C
    exchange("z30701");  // Run, slot 7, RS-422
    exchange("z10701");  // Stop, slot 7, RS-422
    EXPECT_TRUE(rack.slot(7).channels[0].running);
    EXPECT_FALSE(rack.slot(7).channels[1].running);
    EXPECT_FALSE(rack.slot(6).channels[0].running);
}

// Block write fields after the slot: area, more, block number, length, data.
std::string writeBlock(int slot, int area, bool more, int block, const Bytes& data, char sub = '2') {
    char head[32];
    std::snprintf(head, sizeof head, "z%c%02d%02d%s%02X%02X", sub, slot, area, more ? "11" : "00", block,
                  static_cast<unsigned>(data.size()));
    return head + hex(data);
}

std::string readBlock(int slot, int area, int block, char sub = '4') {
    char text[32];
    std::snprintf(text, sizeof text, "z%c%02d%02d%02X3C", sub, slot, area, block);
    return text;
}

// The data bytes of a block-read answer: ACK, 'z', more(2), block(2), n(2), data(2n), check(2), EOT.
struct BlockAnswer {
    bool more;
    int block;
    Bytes data;
    bool checkOk;
};
BlockAnswer parseBlock(const Bytes& a) {
    BlockAnswer out{};
    EXPECT_GE(a.size(), 11u);
    if (a.size() < 11) return out;
    const std::string s(a.begin() + 1, a.end() - 3);
    const auto value = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
    out.more = value(1) != 0;
    out.block = value(3);
    const int n = value(5);
    EXPECT_EQ(s.size(), 7u + 2u * static_cast<unsigned>(n));
    for (int i = 0; i < n; ++i)
        out.data.push_back(static_cast<std::uint8_t>(value(7 + 2 * static_cast<std::size_t>(i))));
    unsigned sum = 0;
    for (char c : s) sum += static_cast<unsigned char>(c);
    out.checkOk =
        std::stoi(std::string(a.end() - 3, a.end() - 1), nullptr, 16) == static_cast<int>(sum & 0xFF);
    return out;
}

TEST_F(Rack, BlockWriteThenReadGivesTheBytesBack) {
    // 130 bytes of frame data for area 44 of slot 10: blocks of 60, 60 and 10
    Bytes image(130);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes ackZ = answer(ACK, "z7A");
    EXPECT_EQ(exchange(writeBlock(10, 44, true, 0, Bytes(image.begin(), image.begin() + 60))), ackZ);
    EXPECT_EQ(exchange(writeBlock(10, 44, true, 1, Bytes(image.begin() + 60, image.begin() + 120))), ackZ);
    EXPECT_TRUE(rack.slot(10).channels[1].frameData.empty()) << "stored only with the last block";
    EXPECT_EQ(exchange(writeBlock(10, 44, false, 2, Bytes(image.begin() + 120, image.end()))), ackZ);
    EXPECT_EQ(rack.slot(10).channels[1].frameData, image);

    Bytes back;
    for (int block = 0; block < 3; ++block) {
        const BlockAnswer b = parseBlock(exchange(readBlock(10, 44, block)));
        EXPECT_EQ(b.block, block);
        EXPECT_EQ(b.more, block < 2);
        EXPECT_TRUE(b.checkOk);
        back.insert(back.end(), b.data.begin(), b.data.end());
    }
    EXPECT_EQ(back, image);
}

TEST_F(Rack, BasicParametersAndEmptyAreasReadBack) {
    const Bytes params(30, 0x5A);
    exchange(writeBlock(1, 33, false, 0, params));
    // area | expected data of the single block
    const struct {
        int area;
        Bytes data;
    } cases[] = {
        {33, params},
        {11, Bytes(30, 0x00)},
        {22, Bytes{0x02, 0x00, 0x00, 0x00}},  // no frames: frameDataLength 2, frameCount 0
    };
    for (const auto& c : cases) {
        const BlockAnswer b = parseBlock(exchange(readBlock(1, c.area, 0)));
        EXPECT_FALSE(b.more) << c.area;
        EXPECT_EQ(b.data, c.data) << c.area;
    }
}

TEST_F(Rack, BlocksOutOfOrderAndAbortsEndTheTransfer) {
    const Bytes some(60, 0x01);
    EXPECT_EQ(exchange(writeBlock(0, 22, true, 0, some)), answer(ACK, "z7A"));
    EXPECT_EQ(exchange(writeBlock(0, 22, true, 2, some)), answer(NAK, "0262")) << "block 1 skipped";
    EXPECT_EQ(exchange(writeBlock(0, 22, false, 1, some)), answer(NAK, "0262")) << "the transfer is gone";

    EXPECT_EQ(exchange(writeBlock(0, 22, true, 0, some)), answer(ACK, "z7A"));
    EXPECT_EQ(exchange(writeBlock(0, 22, true, 1, some, '*')), Bytes{}) << "an abort is not answered";
    EXPECT_EQ(exchange(writeBlock(0, 22, false, 2, some)), answer(NAK, "0262"));
    EXPECT_TRUE(rack.slot(0).channels[0].frameData.empty());

    exchange(writeBlock(0, 11, false, 0, Bytes(30, 0x22)));
    EXPECT_EQ(exchange(readBlock(0, 11, 1)), answer(NAK, "0262")) << "a read starts at block 0";
    EXPECT_EQ(exchange(readBlock(0, 11, 0, ')')), Bytes{});
    // A length that does not match the data digits is malformed.
    EXPECT_EQ(exchange(std::string("z2001100000200")), answer(NAK, "0161"));
}

TEST_F(Rack, BlockNumbersRunTo99ThenStartAgain) {
    const Bytes one{0x42};
    for (int i = 0; i < 101; ++i)
        ASSERT_EQ(exchange(writeBlock(0, 22, i < 100, i % 100, one)), answer(ACK, "z7A")) << i;
    EXPECT_EQ(rack.slot(0).channels[0].frameData, Bytes(101, 0x42));
}

TEST_F(Rack, SilenceAfterBlockAndOverlongBlockAnswers) {
    rack.faults.silenceAfterBlock = 1;
    const Bytes some(60, 0x07);
    EXPECT_FALSE(exchange(writeBlock(0, 22, true, 0, some)).empty());
    EXPECT_FALSE(exchange(writeBlock(0, 22, true, 1, some)).empty());
    EXPECT_TRUE(exchange(writeBlock(0, 22, true, 2, some)).empty());
    EXPECT_FALSE(exchange("yCFF").empty()) << "short requests are still answered";

    rack.reset();
    rack.faults.overlong = true;
    exchange(writeBlock(0, 11, false, 0, Bytes(30, 0x33)));
    const Bytes a = exchange(readBlock(0, 11, 0));
    // ACK, 'z', "00", "00", "1E", 30 bytes + one more, check, EOT
    EXPECT_EQ(a.size(), 11u + 2u * 31u);
    EXPECT_EQ(std::string(a.begin() + 6, a.begin() + 8), "1E");
}

// A flash or mode command block: 32 zero bytes, the function, its own bytes.
Bytes commandBlock(std::uint8_t function, const Bytes& rest) {
    Bytes block(32, 0);
    block.push_back(function);
    block.insert(block.end(), rest.begin(), rest.end());
    return block;
}

TEST_F(Rack, LibraryGoesToTheFlashAndItsHeaderComesBack) {
    Bytes library(130);
    for (std::size_t i = 0; i < library.size(); ++i) library[i] = static_cast<std::uint8_t>(0x30 + i % 40);
    const Bytes ackZ = answer(ACK, "z7A");
    rack.slot(3).modeSwitch = 5;  // flash commands work offline too
    // header: function 0xF3, library code 0x21, length 130 = 0x0082 low byte first
    EXPECT_EQ(exchange(writeBlock(3, 11, false, 0, commandBlock(flash::libraryHeader, {0x21, 0x82, 0x00}))),
              ackZ);
    EXPECT_EQ(exchange(writeBlock(3, 22, true, 0, Bytes(library.begin(), library.begin() + 60))), ackZ);
    EXPECT_EQ(exchange(writeBlock(3, 22, true, 1, Bytes(library.begin() + 60, library.begin() + 120))), ackZ);
    EXPECT_EQ(exchange(writeBlock(3, 22, false, 2, Bytes(library.begin() + 120, library.end()))), ackZ);
    EXPECT_EQ(rack.slot(3).library, library);
    EXPECT_EQ(rack.slot(3).libraryCode, 0x21);
    EXPECT_TRUE(rack.slot(3).channels[0].frameData.empty());
    EXPECT_EQ(rack.slot(3).channels[0].basicParams, Bytes(30, 0)) << "a command block is no basic parameters";

    // information request, kind 1: the answer is the library's first 64 bytes, in two blocks
    EXPECT_EQ(exchange(writeBlock(3, 11, false, 0, commandBlock(flash::readInfo, {0x01}))), ackZ);
    const BlockAnswer first = parseBlock(exchange(readBlock(3, 22, 0)));
    const BlockAnswer second = parseBlock(exchange(readBlock(3, 22, 1)));
    EXPECT_TRUE(first.more);
    EXPECT_FALSE(second.more);
    Bytes header = first.data;
    header.insert(header.end(), second.data.begin(), second.data.end());
    EXPECT_EQ(header, Bytes(library.begin(), library.begin() + 64));
    // Afterwards area 22 means frame data again, which an offline module does not give.
    EXPECT_EQ(exchange(readBlock(3, 22, 0)), answer(NAK, "4B76"));
}

TEST_F(Rack, LibraryOfAnotherLengthThanAnnouncedIsRefused) {
    exchange(
        writeBlock(0, 11, false, 0, commandBlock(flash::libraryHeader, {0x01, 0x10, 0x00})));  // 16 bytes
    EXPECT_EQ(exchange(writeBlock(0, 22, false, 0, Bytes(15, 0xAA))), answer(NAK, "0262"));
    EXPECT_TRUE(rack.slot(0).library.empty());
    EXPECT_TRUE(rack.slot(0).channels[0].frameData.empty());
}

TEST_F(Rack, EveryStoreOfAWriteIsCountedOnItsChannel) {
    const ChannelState& rs422 = rack.slot(10).channels[1];
    exchange(writeBlock(10, 44, true, 0, Bytes(60, 0x11)));
    EXPECT_EQ(rs422.changes, 0u) << "nothing stored before the last block";
    exchange(writeBlock(10, 44, false, 1, Bytes(5, 0x11)));
    EXPECT_EQ(rs422.changes, 1u);
    EXPECT_FALSE(rs422.basicParamsStored);
    exchange(writeBlock(10, 33, false, 0, Bytes(30, 0x5A)));
    EXPECT_EQ(rs422.changes, 2u);
    EXPECT_TRUE(rs422.basicParamsStored);
    EXPECT_EQ(rack.slot(10).channels[0].changes, 0u);
    // A library goes to the flash: no channel's data changed.
    exchange(writeBlock(3, 11, false, 0, commandBlock(flash::libraryHeader, {0x01, 0x02, 0x00})));
    exchange(writeBlock(3, 22, false, 0, Bytes(2, 0xAA)));
    EXPECT_EQ(rack.slot(3).library, Bytes(2, 0xAA));
    EXPECT_EQ(rack.slot(3).channels[0].changes, 0u);
    EXPECT_FALSE(rack.slot(3).channels[0].basicParamsStored);
}

TEST_F(Rack, SystemDescriptionAndOperatingModes) {
    const Bytes ackZ = answer(ACK, "z7A");
    EXPECT_EQ(exchange(writeBlock(2, 11, false, 0, commandBlock(flash::readInfo, {0x02}))), ackZ);
    const BlockAnswer info = parseBlock(exchange(readBlock(2, 22, 0)));
    ASSERT_EQ(info.data.size(), 60u);
    EXPECT_EQ(std::string(info.data.begin() + 22, info.data.begin() + 22 + 16), "Vorn OS Ver 1.00");
    EXPECT_EQ(info.data[38], 0);

    // write: location remote, Pavo mode, library mode, stand alone, zero
    EXPECT_EQ(exchange(writeBlock(2, 11, false, 0, commandBlock(flash::writeMode, {1, 3, 2, 1, 0}))), ackZ);
    // location | mode switch | reply: RS-232C mode, RS-422 mode, channel mode, switch
    const struct {
        std::uint8_t location;
        int modeSwitch;
        Bytes reply;
    } cases[] = {
        {1, 9, {3, 2, 1, 9}},
        {0, 9, {0, 0, 1, 9}},  // the local location keeps its start-up modes
        {1, 6, {3, 2, 1, 6}},  // read back offline too
    };
    for (const auto& c : cases) {
        rack.slot(2).modeSwitch = c.modeSwitch;
        EXPECT_EQ(exchange(writeBlock(2, 11, false, 0, commandBlock(flash::readMode, {c.location}))), ackZ);
        const BlockAnswer b = parseBlock(exchange(readBlock(2, 22, 0)));
        EXPECT_FALSE(b.more);
        EXPECT_EQ(b.data, c.reply) << int(c.location) << " " << c.modeSwitch;
    }
    // A location other than local or remote is refused.
    EXPECT_EQ(exchange(writeBlock(2, 11, false, 0, commandBlock(flash::readMode, {2}))), answer(NAK, "0161"));
}

TEST_F(Rack, PacingTimesBothDirections) {
    rack.setPacing(true);
    rack.setLineRate(38400);
    const auto charTime = std::chrono::nanoseconds(10'000'000'000LL / 38400);
    const TimePoint t0 = TimePoint{} + std::chrono::seconds(100);
    rack.receive(request("yCFF"), t0);  // 8 characters, all written at t0
    std::uint8_t out[8];
    // The request has arrived after 8 characters; the 5 answer characters follow one by one.
    EXPECT_EQ(rack.read(out, 8, t0 + 9 * charTime - std::chrono::nanoseconds(1)), 0u);
    EXPECT_EQ(rack.read(out, 8, t0 + 9 * charTime), 1u);
    EXPECT_EQ(rack.read(out, 8, t0 + 12 * charTime), 3u);
    EXPECT_EQ(rack.read(out, 8, t0 + 13 * charTime), 1u);
    EXPECT_EQ(out[0], EOT);
    // After an idle gap the line starts afresh; a delay comes on top.
    rack.faults.delayMs = 5;
    const TimePoint t1 = t0 + std::chrono::seconds(1);
    rack.receive(request("yCFF"), t1);
    EXPECT_EQ(rack.nextByteAt(), t1 + 8 * charTime + std::chrono::milliseconds(5) + charTime);
}

}  // namespace
}  // namespace sim

namespace sim {
namespace {

TEST_F(Rack, MonitorPollsHandOutWhatTheChannelReceived) {
    auto& received = rack.slot(2).channels[1].received;
    for (int k = 0; k < 70; ++k) received.push_back(static_cast<std::uint8_t>(k));
    // Area 66 of slot 2, sequence 07, at most 60: more flag 11 while bytes remain.
    std::string first = "z";
    first += "11";
    first += "07";
    first += "3C";
    for (int k = 0; k < 60; ++k) first += hex({static_cast<std::uint8_t>(k)});
    unsigned sum = 0;
    for (char c : first) sum += static_cast<unsigned char>(c);
    char check[3];
    std::snprintf(check, sizeof check, "%02X", sum & 0xFF);
    EXPECT_EQ(exchange("z40266073C"), answer(ACK, first + check));
    // The last 10 with more flag 00; then nothing, and area 55 of the other channel is empty.
    EXPECT_EQ(exchange("z40266083C"), answer(ACK,
                                             "z0008"
                                             "0A"
                                             "3C3D3E3F404142434445"
                                             "F8"));
    EXPECT_EQ(exchange("z40266093C"), answer(ACK,
                                             "z000900"
                                             "A3"));
    EXPECT_EQ(exchange("z40255003C"), answer(ACK,
                                             "z000000"
                                             "9A"));
}

TEST_F(Rack, LineBytesFollowAnswersAndAFlushDropsThem) {
    const Bytes line{0x41, 0x42, 0x43};
    rack.transmitOnLine(line);
    rack.receive(request("yCFF"), TimePoint{});
    std::uint8_t out[16];
    // The answer first, whole; then the line's bytes.
    ASSERT_EQ(rack.read(out, sizeof out, TimePoint{}), 5u + 3u);
    EXPECT_EQ(Bytes(out, out + 5), answer(ACK, "y79"));
    EXPECT_EQ(Bytes(out + 5, out + 8), line);
    rack.transmitOnLine(line);
    rack.discardArrived(TimePoint{});
    EXPECT_EQ(rack.read(out, sizeof out, TimePoint{}), 0u);
    rack.transmitOnLine(line);
    rack.overrunLine();
    EXPECT_EQ(rack.lineBytesWaiting(), 0u);
    EXPECT_TRUE(rack.takeLineOverrun());
    EXPECT_FALSE(rack.takeLineOverrun());
}

}  // namespace
}  // namespace sim
