// The simulated module rack: takes the bytes the editor writes and answers as a rack of Vorn
// modules would. Plain C++; its coding is its own (sim/coding.h), independent of link/, so the
// two check each other.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

constexpr int slotCount = 12;
constexpr int onlineModeSwitch = 9;
constexpr std::size_t basicParamsSize = 30;
constexpr std::size_t maxBlockData = 60;
constexpr std::size_t maxRequestLength = 160;  // the longest request is 136 characters

// NAK codes the rack answers with.
namespace nak {
constexpr std::uint8_t badRequest = 0x01;   // framing or BCC of the request wrong
constexpr std::uint8_t badSequence = 0x02;  // block number out of order, or no transfer
constexpr std::uint8_t unknownCommand = 0x03;
constexpr std::uint8_t notOnline = 0x4B;    // mode switch not at 9
constexpr std::uint8_t invalidSlot = 0xDC;  // no module in the slot, or no such slot
}  // namespace nak

// Switchable misbehaviour, applied to every answer the rack would give.
struct Faults {
    bool noAnswer = false;       // answer nothing at all (the request is lost, nothing changes)
    bool wrongBcc = false;       // the check digits are off by 0x20
    int nakCode = -1;            // 0..255: refuse every request with NAK and this code
    bool garbage = false;        // answer noise that is neither ACK nor NAK, then EOT
    bool overlong = false;       // the answer runs two characters longer than it announces
    std::uint32_t delayMs = 0;   // the answer starts this long after the request arrived
    int silenceAfterBlock = -1;  // 0..99: block requests with a higher block number get nothing
    bool hangUp = false;         // the line is gone: the in-process port reports a hang-up
};

// One channel of a module: the RS-232C side (0) or the RS-422 side (1).
struct ChannelState {
    std::vector<std::uint8_t> basicParams = std::vector<std::uint8_t>(basicParamsSize, 0);
    std::vector<std::uint8_t> frameData;  // a download image as the editor sent it
    bool basicParamsStored = false;       // a Write has stored basicParams
    // Counts the stores of basicParams and frameData, so that what works with them sees a new
    // Write at once.
    std::uint32_t changes = 0;
    bool running = false;
    // Bytes the channel has received from its outside device and not yet handed to a monitor
    // poll, oldest first.
    std::deque<std::uint8_t> received;
};

// A block transfer in progress (write or read) on one slot.
struct Transfer {
    bool active = false;
    bool writing = false;
    int area = 0;
    int nextBlock = 0;               // 0..99
    std::size_t position = 0;        // read: bytes already sent
    std::vector<std::uint8_t> data;  // write: bytes collected so far; read: bytes to send
    bool flash = false;              // library data, or the answer to a flash or mode request
};

// The operating modes written for one location (0 local, 1 remote).
struct OperatingModes {
    std::uint8_t rs232Mode = 0;    // 0 user defined, 1 dedicated, 2 library, 3 Pavo
    std::uint8_t rs422Mode = 0;    // 0 user defined, 1 dedicated, 2 library
    std::uint8_t channelMode = 1;  // 1 stand alone, 0 interlock
};

// What the flash and mode requests (area-11 blocks carrying a command) make the next area-22
// exchange mean.
enum class FlashNext : std::uint8_t {
    None,         // area 22 is the frame data of the RS-232C side
    LibraryData,  // a library header came: the next area-22 write is the library
    Reply,        // an information or mode read came: the next area-22 read returns flashReply
};

struct SlotState {
    bool present = true;
    int modeSwitch = onlineModeSwitch;  // 9 online, 0..7 offline
    std::array<ChannelState, 2> channels;
    Transfer transfer;

    std::array<OperatingModes, 2> modes;  // by location
    std::vector<std::uint8_t> library;    // the library in flash, the whole file as written
    int libraryCode = -1;                 // -1 while no library was written
    std::string osDescription = "Vorn OS Ver 1.00";
    FlashNext flashNext = FlashNext::None;
    std::size_t libraryLength = 0;  // announced by the library header
    std::vector<std::uint8_t> flashReply;
};

// The flash and mode commands: byte 32 of a command block whose bytes 0..31 are zero.
namespace flash {
constexpr std::uint8_t writeMode = 0xF1;      // 33 location, 34..36 modes, 37 zero: 38 bytes
constexpr std::uint8_t readMode = 0xF2;       // 33 location: 34 bytes
constexpr std::uint8_t libraryHeader = 0xF3;  // 33 code, 34..35 length (low byte first): 36 bytes
constexpr std::uint8_t readInfo = 0xF4;       // 33 kind (1 library, 2 operating system): 34 bytes
constexpr std::size_t infoReplySize = 64;     // the header of the library or of the system
constexpr std::size_t descriptionOffset = 22;
constexpr std::size_t descriptionSize = 42;
// True for a block of exactly the length its command sends, with bytes 0..31 zero.
bool isCommand(std::span<const std::uint8_t> block);
}  // namespace flash

enum class Direction : std::uint8_t { Request, Answer };

class ModuleRack {
public:
    ModuleRack();

    // Start-up state: a module in every slot, switch at 9, no data, no faults, no pacing.
    void reset();

    void setModulePresent(int slot, bool present);
    SlotState& slot(int index);  // index 0..11
    const SlotState& slot(int index) const;

    Faults faults;
    // The command letter of a short positive answer goes back in upper case ('Y', 'Z').
    bool upperCaseEcho = false;

    // Line-rate pacing: each character takes 10 bits at the set rate, in both directions.
    void setLineRate(int baud);
    int lineRate() const { return baud_; }
    void setPacing(bool on) { pacing_ = on; }
    bool pacing() const { return pacing_; }

    // Bytes from the editor, arriving at the given time.
    void receive(std::uint8_t byte, TimePoint now);
    void receive(std::span<const std::uint8_t> bytes, TimePoint now);
    // Answer bytes that have arrived at the editor's side by now; returns how many were taken.
    std::size_t read(std::uint8_t* out, std::size_t max, TimePoint now);
    // Every answer byte queued, whether it has arrived yet or not.
    std::vector<std::uint8_t> takeAll();
    // Drops the answer bytes that have arrived by now (the editor's receive flush).
    void discardArrived(TimePoint now);
    // How many receive flushes the editor made, for a test that counts them.
    std::size_t flushesSeen() const { return flushes_; }
    // When the next answer byte arrives; nothing when no answer is under way.
    std::optional<TimePoint> nextByteAt() const;

    // The module's transmit line as the PC's port sees it (what the send monitor reads): bytes
    // put here wait in the port's receive queue and are read after any answer bytes that have
    // arrived. They are there at once, without pacing.
    void transmitOnLine(std::span<const std::uint8_t> bytes);
    std::size_t lineBytesWaiting() const { return line_.size(); }
    // The port's receive queue overran: the bytes waiting in it are lost, and the next read of
    // the port's error state reports the overflow once.
    void overrunLine();
    bool takeLineOverrun();

    // True between an acknowledged connect and an acknowledged disconnect.
    bool connected() const { return connected_; }
    // Every complete request received (STX to ETX), in order, while logRequests is set.
    const std::vector<std::vector<std::uint8_t>>& requests() const { return requests_; }
    bool logRequests = true;  // a long-running rack (vorn-sim) keeps no log
    // Told about every complete request and every answer, as whole byte runs.
    std::function<void(Direction, std::span<const std::uint8_t>)> trace;
    // Told when a library write has stored a library in the flash of the slot.
    std::function<void(int slot)> libraryStored;

private:
    struct Reply {
        bool silent = false;
        std::uint8_t lead = 0;     // ACK or NAK
        std::string body;          // the characters counted in the check
        bool blockAnswer = false;  // body ends with data bytes (a block-read answer)
        int blockNumber = -1;      // the block a block request named
    };

    void handleRequest(std::string_view body);
    Reply dispatch(std::string_view body);
    Reply handshake(std::string_view body);
    Reply channelCommand(std::string_view body);
    Reply runStop(SlotState& s, char sub, std::string_view fields);
    Reply blockWrite(SlotState& s, std::string_view fields);
    Reply blockRead(SlotState& s, std::string_view fields);
    Reply monitorRead(SlotState& s, int area, int sequence, std::size_t limit);
    Reply flashCommand(SlotState& s, const std::vector<std::uint8_t>& block);
    void abortTransfer(SlotState& s);
    std::vector<std::uint8_t>* areaData(SlotState& s, int area);
    Reply shortAck(char letter) const;
    static Reply negative(std::uint8_t code);
    std::vector<std::uint8_t> encode(Reply reply) const;
    void queueAnswer(const std::vector<std::uint8_t>& bytes);
    Clock::duration charTime() const;

    std::array<SlotState, slotCount> slots_;
    bool connected_ = false;
    int baud_ = 38400;
    bool pacing_ = false;

    bool inRequest_ = false;
    std::string pending_;
    TimePoint inputFree_{};    // when the editor-to-rack line is free again
    TimePoint outputFree_{};   // when the rack-to-editor line is free again
    TimePoint lastArrival_{};  // when the last character of the latest request arrived

    struct Timed {
        std::uint8_t byte;
        TimePoint at;
    };
    std::deque<Timed> output_;
    std::deque<std::uint8_t> line_;
    bool lineOverrun_ = false;
    std::size_t flushes_ = 0;
    std::vector<std::vector<std::uint8_t>> requests_;
};

}  // namespace sim
