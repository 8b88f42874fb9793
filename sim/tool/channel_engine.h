// A channel of the module at work with its frame data: in Run it takes the bytes that arrive on
// its channel line into the receive monitor's buffer, recognises its receive frames, keeps their
// array values in its RD areas, answers a frame that names an immediate response with that send
// frame made from its SD areas, and sends the frames asked for periodically. In Stop it takes
// nothing in and sends nothing. No file descriptors here: bytes come in with the time they were
// read and go out with the time their last bit has left, so that tests drive it with their own
// clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/frame_image.h"
#include "frames/array_values.h"
#include "frames/block_check.h"
#include "frames/frame_decoder.h"
#include "sim/sim.h"
#include "sim/tool/channel_line.h"

namespace sim_tool {

// A byte on the channel line and the time its last bit has passed.
struct TimedByte {
    std::uint8_t byte = 0;
    sim::TimePoint at{};

    bool operator==(const TimedByte&) const = default;
};

// A send frame that goes every period while the channel runs (as a PLC program asking for it
// would): the frame at a place of the frame data (0..63) or the first frame of a name.
struct PeriodicFrame {
    std::optional<int> number;
    std::string name;  // when no number is given
    std::chrono::milliseconds period{1000};
};

// What the channel did, as the trace shows it.
struct ChannelEvent {
    enum class Kind : std::uint8_t {
        received,     // a receive frame: frame, name, verdict
        notAnswered,  // a bad receive frame that names an immediate response
        unknown,      // bytes that are no frame: bytes
        incomplete,   // a frame cut short: frame, name, bytes
        sent,         // a send frame: frame, name, verdict, response (for an immediate response)
        stopped,      // bytes dropped while the channel stands: bytes
        note,         // text
    };
    Kind kind = Kind::note;
    // The arrival of the first byte; for a sent frame the moment its first character has gone.
    sim::TimePoint at{};
    int frame = -1;
    std::string name;
    vorn::frames::Verdict verdict = vorn::frames::Verdict::none;
    std::uint64_t bytes = 0;
    // From the arrival of the received frame's last byte to the answer's first character gone.
    std::optional<sim::Clock::duration> response;
    std::string text;
};

class ChannelEngine {
public:
    // What the monitor's polls have not taken waits in the channel's received buffer up to this
    // many bytes; beyond, the oldest go.
    static constexpr std::size_t receivedLimit = 1'000'000;
    // Bytes read from the line that wait for their arrival (paced): beyond this the reader holds
    // back, as the device's port waits for the line.
    static constexpr std::size_t inputLimit = 4096;
    // Bytes queued to go out: a frame that would go beyond is not sent.
    static constexpr std::size_t outputLimit = 65'536;
    // Bytes the decoder may hold while a frame may still be completing; beyond, they are flushed
    // as a quiet line flushes them, so that endless noise cannot grow it.
    static constexpr std::size_t decoderLimit = 65'536;

    // paced: every character takes the time its serial parameters give, in both directions.
    ChannelEngine(sim::ChannelState& channel, bool paced, std::vector<PeriodicFrame> periodic = {},
                  vorn::frames::AreaValues areas = {});
    ChannelEngine(const ChannelEngine&) = delete;
    ChannelEngine& operator=(const ChannelEngine&) = delete;

    // Bytes the outside device wrote, read at `now`. Unpaced they arrive at once; paced each
    // arrives one character time after the one before, or after `now` on an idle line.
    void receive(std::span<const std::uint8_t> bytes, sim::TimePoint now);
    // Does everything due by now in time order: arrivals, the quiet-line flush, periodic frames.
    // A new Write or a change of Run/Stop takes effect here.
    void advance(sim::TimePoint now);
    // The bytes that have gone out by upTo, in order, with the time each one's last bit left.
    std::vector<TimedByte> takeOutput(sim::TimePoint upTo);
    // When something falls due next; nothing while nothing will without new input.
    std::optional<sim::TimePoint> nextDue() const;
    // False while read bytes wait for their arrival up to inputLimit.
    bool wantsInput() const;
    std::vector<ChannelEvent> takeEvents();

    const vorn::frames::AreaValues& areas() const { return areas_; }
    const SerialParams& serial() const { return serial_; }
    std::uint64_t droppedReceived() const { return droppedReceived_; }
    std::uint64_t framesNotSent() const { return framesNotSent_; }

private:
    struct Periodic {
        PeriodicFrame frame;
        bool armed = false;
        bool noted = false;  // the skip was noted since the last Write
        sim::TimePoint next{};
    };
    struct Arrival {
        std::uint64_t offset;
        sim::TimePoint at;
    };
    // An item the decoder made of bytes on their way in, to take effect at due: when the byte
    // that completed it has arrived, or at the flush.
    struct Decoded {
        vorn::frames::Item item;
        sim::TimePoint due;
        sim::TimePoint first;  // the arrival of its first byte
        sim::TimePoint last;   // and of its last
    };

    void sync(sim::TimePoint now);
    void load(sim::TimePoint now);
    void start(sim::TimePoint now);
    void stop(sim::TimePoint now);
    void resetDecoder();
    void arm(Periodic& p, sim::TimePoint now);
    sim::Clock::duration charTime() const;
    sim::Clock::duration quietTime() const;
    bool decoderWaits() const { return fed_ > delivered_; }

    void arrive();
    void feed(std::span<const std::uint8_t> bytes, sim::TimePoint at);
    void flush(sim::TimePoint at);
    void collect(sim::TimePoint due);
    void apply();
    void handleFrame(const Decoded& d);
    void fire(Periodic& p, sim::TimePoint now);
    sim::TimePoint arrivalOf(std::uint64_t offset) const;
    void send(const vorn::frames::FrameWire& f, sim::TimePoint at, std::optional<sim::TimePoint> answering);
    std::optional<vorn::frames::FrameWire> sendFrame(int k) const;
    std::optional<int> firstNamed(std::string_view name) const;
    void note(sim::TimePoint at, std::string text);

    sim::ChannelState& channel_;
    bool paced_;
    std::vector<Periodic> periodic_;
    vorn::frames::AreaValues areas_;
    SerialParams serial_;
    std::optional<std::uint32_t> loaded_;  // the channel's change count of what is loaded
    bool running_ = false;
    sim::TimePoint runStart_{};

    std::unique_ptr<vorn::FrameFileImage> image_;
    std::unique_ptr<vorn::frames::FrameSet> receiveFrames_;
    std::unique_ptr<vorn::frames::Decoder> decoder_;
    std::uint64_t fed_ = 0;        // bytes fed to the decoder
    std::uint64_t delivered_ = 0;  // bytes the decoder has made items of
    std::deque<Arrival> arrivals_;
    sim::TimePoint lastFed_{};  // the arrival of the last byte fed
    std::deque<Decoded> decoded_;

    std::deque<TimedByte> inbox_;  // read, not yet arrived
    sim::TimePoint inputFree_{};
    std::deque<TimedByte> output_;
    sim::TimePoint outputFree_{};
    std::vector<ChannelEvent> events_;
    std::uint64_t droppedReceived_ = 0;
    std::uint64_t framesNotSent_ = 0;
};

}  // namespace sim_tool
