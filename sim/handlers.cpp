// The rack's commands: one handler per request, working on the state of the slot addressed.
#include <algorithm>

#include "sim/coding.h"
#include "sim/sim.h"

namespace sim {

using namespace coding;

namespace {

// Data areas: basic parameters and frame data of the RS-232C side, the same of the RS-422 side,
// and the monitor areas of the two channels.
bool isBasicArea(int area) { return area == 11 || area == 33; }
bool isDataArea(int area) { return area == 11 || area == 22 || area == 33 || area == 44; }
bool isMonitorArea(int area) { return area == 55 || area == 66; }

// The two equal digits of an area field ("11" .. "66").
std::optional<int> areaField(std::string_view f) {
    if (f.size() < 2 || f[0] != f[1] || f[0] < '1' || f[0] > '6') return std::nullopt;
    return (f[0] - '0') * 11;
}

// Block numbers run 0..99 and start again at 0: block 0 continues a transfer whose block 99
// came last, and starts a new one otherwise.
bool continues(const Transfer& t, bool writing, int area, int block) {
    return t.active && t.writing == writing && t.area == area && t.nextBlock == block;
}

ChannelState& channelOfArea(SlotState& s, int area) { return s.channels[(area == 11 || area == 22) ? 0 : 1]; }

// A download image without any frame: frameDataLength 2, frameCount 0.
const std::vector<std::uint8_t> emptyFrameData{0x02, 0x00, 0x00, 0x00};

}  // namespace

ModuleRack::Reply ModuleRack::dispatch(std::string_view body) {
    if (body[0] == 'y') return handshake(body);
    if (body[0] == 'z') return channelCommand(body);
    return negative(nak::unknownCommand);
}

// 'y' 'C' 'F' 'F' connects, 'y' 'D' 'F' 'F' disconnects.
ModuleRack::Reply ModuleRack::handshake(std::string_view body) {
    if (body.substr(1) == "CFF") {
        connected_ = true;
        return shortAck('y');
    }
    if (body.substr(1) == "DFF") {
        connected_ = false;
        return shortAck('y');
    }
    return negative(nak::unknownCommand);
}

// 'z', sub-command, slot as two decimal digits, then the command's own fields.
ModuleRack::Reply ModuleRack::channelCommand(std::string_view body) {
    if (body.size() < 4) return negative(nak::badRequest);
    const char sub = body[1];
    const auto slotNo = decimalValue(body[2], body[3]);
    const bool validSlot = slotNo && *slotNo < slotCount;
    // Abort letters end the transfer in progress. Nothing answers them, not even for an empty
    // slot: the editor awaits nothing, and a stray answer would be taken for the next one's.
    if (sub == ')' || sub == '*') {
        if (validSlot) abortTransfer(slots_[static_cast<std::size_t>(*slotNo)]);
        Reply none;
        none.silent = true;
        return none;
    }
    if (!validSlot) return negative(nak::invalidSlot);
    SlotState& s = slots_[static_cast<std::size_t>(*slotNo)];
    if (!s.present) return negative(nak::invalidSlot);
    const std::string_view fields = body.substr(4);
    switch (sub) {
    case '1':
    case '3':
        return runStop(s, sub, fields);
    case '2':
        return blockWrite(s, fields);
    case '4':
        return blockRead(s, fields);
    default:
        return negative(nak::unknownCommand);
    }
}

// Stop ('1') and Run ('3'): channel field '0' then '0' (RS-232C) or '1' (RS-422).
ModuleRack::Reply ModuleRack::runStop(SlotState& s, char sub, std::string_view fields) {
    if (s.modeSwitch != onlineModeSwitch) return negative(nak::notOnline);
    if (fields.size() != 2 || fields[0] != '0' || (fields[1] != '0' && fields[1] != '1'))
        return negative(nak::badRequest);
    s.channels[fields[1] == '0' ? 0 : 1].running = (sub == '3');
    return shortAck('z');
}

std::vector<std::uint8_t>* ModuleRack::areaData(SlotState& s, int area) {
    ChannelState& ch = channelOfArea(s, area);
    return isBasicArea(area) ? &ch.basicParams : &ch.frameData;
}

// Block write: area, more ("11"/"00"), block number, length n, n data bytes (hex digits).
// Blocks must follow in order; the last block stores the whole. An area-11 block that carries
// a flash or mode command is that command, and the library after a library header goes to
// the flash; both work whatever the mode switch says.
ModuleRack::Reply ModuleRack::blockWrite(SlotState& s, std::string_view fields) {
    if (fields.size() < 8) return negative(nak::badRequest);
    const auto area = areaField(fields);
    const auto block = hexValue(fields[4], fields[5]);
    const auto length = hexValue(fields[6], fields[7]);
    const bool more = fields.substr(2, 2) == "11";
    if (!area || !isDataArea(*area) || !block || !length || *length > maxBlockData ||
        (!more && fields.substr(2, 2) != "00") || fields.size() != 8 + 2u * *length)
        return negative(nak::badRequest);
    std::vector<std::uint8_t> data;
    for (std::size_t i = 0; i < *length; ++i) {
        const auto v = hexValue(fields[8 + 2 * i], fields[9 + 2 * i]);
        if (!v) return negative(nak::badRequest);
        data.push_back(*v);
    }
    Transfer& t = s.transfer;
    Reply sequenceError = negative(nak::badSequence);
    sequenceError.blockNumber = *block;
    const bool starts = *block == 0 && !continues(t, true, *area, 0);
    if (starts && *area == 11 && !more && flash::isCommand(data)) {
        t = {};
        Reply r = flashCommand(s, data);
        r.blockNumber = *block;
        return r;
    }
    const bool library = *area == 22 && (starts ? s.flashNext == FlashNext::LibraryData : t.flash);
    if (!library && s.modeSwitch != onlineModeSwitch) return negative(nak::notOnline);
    if (starts) t = Transfer{true, true, *area, 0, 0, {}, library};
    if (!continues(t, true, *area, *block)) {
        t = {};
        return sequenceError;
    }
    t.data.insert(t.data.end(), data.begin(), data.end());
    t.nextBlock = (t.nextBlock + 1) % 100;
    if (!more) {
        if (t.flash) {
            s.flashNext = FlashNext::None;
            if (t.data.size() != s.libraryLength) {
                t = {};
                return sequenceError;  // not the length the header announced: nothing stored
            }
            s.library = std::move(t.data);
            if (libraryStored) libraryStored(static_cast<int>(&s - slots_.data()));
        } else {
            *areaData(s, *area) = std::move(t.data);
            ChannelState& ch = channelOfArea(s, *area);
            ch.basicParamsStored = ch.basicParamsStored || isBasicArea(*area);
            ++ch.changes;
        }
        t = {};
    }
    Reply r = shortAck('z');
    r.blockNumber = *block;
    return r;
}

// Block read: area, block number, largest length wanted. The answer carries the more flag,
// the block number, n and the data; block 0 takes a snapshot of what is to be sent. After a
// flash information or mode read, area 22 returns that request's answer instead.
ModuleRack::Reply ModuleRack::blockRead(SlotState& s, std::string_view fields) {
    if (fields.size() != 6) return negative(nak::badRequest);
    const auto area = areaField(fields);
    const auto block = hexValue(fields[2], fields[3]);
    const auto wanted = hexValue(fields[4], fields[5]);
    if (!area || (!isDataArea(*area) && !isMonitorArea(*area)) || !block || !wanted)
        return negative(nak::badRequest);
    Transfer& t = s.transfer;
    const bool starts = *block == 0 && !continues(t, false, *area, 0);
    const bool flashReply = *area == 22 && (starts ? s.flashNext == FlashNext::Reply : t.flash);
    if (!flashReply && s.modeSwitch != onlineModeSwitch) return negative(nak::notOnline);
    const std::size_t limit = std::min<std::size_t>(*wanted, maxBlockData);
    Reply r;
    r.lead = ACK;
    r.blockAnswer = true;
    r.blockNumber = *block;
    if (isMonitorArea(*area)) return monitorRead(s, *area, *block, limit);
    if (starts) {
        std::vector<std::uint8_t> snapshot;
        if (flashReply) {
            snapshot = std::move(s.flashReply);
            s.flashNext = FlashNext::None;
        } else {
            const std::vector<std::uint8_t>& stored = *areaData(s, *area);
            snapshot = !isBasicArea(*area) && stored.empty() ? emptyFrameData : stored;
        }
        t = Transfer{true, false, *area, 0, 0, std::move(snapshot), flashReply};
    }
    if (!continues(t, false, *area, *block)) {
        t = {};
        Reply nr = negative(nak::badSequence);
        nr.blockNumber = *block;
        return nr;
    }
    const std::size_t n = std::min(limit, t.data.size() - t.position);
    const bool more = t.position + n < t.data.size();
    r.body = "z";
    appendHex(r.body, more ? 1 : 0);
    appendHex(r.body, *block);
    appendHex(r.body, static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i) appendHex(r.body, t.data[t.position + i]);
    t.position += n;
    t.nextBlock = (t.nextBlock + 1) % 100;
    if (!more) t = {};
    return r;
}

// Monitor poll of area 55 (RS-232C channel) or 66 (RS-422 channel): the bytes the channel has
// received since the last poll, at most as many as asked for; the more flag is 0x11 while more
// wait, 0 with the last of them. The sequence number is echoed as the block number.
ModuleRack::Reply ModuleRack::monitorRead(SlotState& s, int area, int sequence, std::size_t limit) {
    std::deque<std::uint8_t>& received = s.channels[area == 55 ? 0 : 1].received;
    const std::size_t n = std::min(limit, received.size());
    Reply r;
    r.lead = ACK;
    r.blockAnswer = true;
    r.blockNumber = sequence;
    r.body = "z";
    appendHex(r.body, received.size() > n ? 0x11 : 0x00);
    appendHex(r.body, static_cast<std::uint8_t>(sequence));
    appendHex(r.body, static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i) appendHex(r.body, received[i]);
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(n));
    return r;
}

void ModuleRack::abortTransfer(SlotState& s) {
    s.transfer = {};
    s.flashNext = FlashNext::None;
}

}  // namespace sim
