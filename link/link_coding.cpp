#include "link/link_coding.h"

#include <algorithm>
#include <cstdio>

#include "link/connection.h"
#include "platform/comm/comm.h"

namespace vorn {
namespace {

// The limit is measured on ui::currentTimeMs while the port waits in real time; waiting in
// short slices keeps the limit on that clock (and lets a test's clock end a wait promptly)
// at the cost of a few wake-ups a second.
constexpr std::uint32_t waitSliceMs = 20;

int nibble(std::uint8_t c) {
    const int v = static_cast<std::int8_t>(c);  // the module's rule compares signed characters
    return v >= 0x40 ? v - 0x37 : v - 0x30;
}

int nibbleAnyCase(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 0;
}

}  // namespace

void inform(ui::Window& owner, std::string_view text, std::string_view caption) {
    ui::messageBox(&owner, text, caption, ui::Icon::Information, ui::Buttons::Ok);
}

void sendByte(std::uint8_t byte) { comm::writeComm(commId, &byte, 1); }

void sendHexByte(std::uint8_t byte) {
    const auto digits = hexDigitPair(byte);
    sendByte(static_cast<std::uint8_t>(digits[0]));
    sendByte(static_cast<std::uint8_t>(digits[1]));
}

std::array<char, 2> hexDigitPair(std::uint8_t byte) {
    const auto digit = [](int n) { return static_cast<char>(n < 10 ? '0' + n : 'A' + n - 10); };
    return {digit(byte >> 4), digit(byte & 0x0F)};
}

std::uint8_t hexPairValue(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint8_t>((nibble(high) << 4) | nibble(low));
}

std::uint8_t hexPairValueAnyCase(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint8_t>(nibbleAnyCase(high) * 16 + nibbleAnyCase(low));
}

std::uint16_t wordFromBytes(std::uint8_t low, std::uint8_t high) {
    return static_cast<std::uint16_t>(low + 256 * high);
}

std::array<char, 2> slotField(int slot) {
    char text[12];
    std::snprintf(text, sizeof text, "%02d", slot);
    return {text[0], text[1]};
}

void sendRequest(std::string_view body) {
    std::uint8_t bcc = 0;
    sendByte(STX);
    for (char c : body) {
        sendByte(static_cast<std::uint8_t>(c));
        bcc = static_cast<std::uint8_t>(bcc + static_cast<std::uint8_t>(c));
    }
    sendHexByte(bcc);
    sendByte(ETX);
}

ResponseBuffer::ResponseBuffer(std::size_t cap) : capacity(std::min(cap, blockCapacity)) {}

void ResponseBuffer::clear() {
    bytes.fill(0);
    count = 0;
}

bool awaitResponse(ResponseBuffer& buffer, std::uint32_t limitMs, WhileWaiting whileWaiting) {
    const std::uint32_t start = ui::currentTimeMs();
    buffer.clear();
    std::uint8_t last = 0;
    while (true) {
        std::uint8_t byte = 0;
        const bool got = comm::readComm(commId, &byte, 1) == 1;
        if (got) {
            last = byte;
            if (buffer.count < buffer.capacity) buffer.bytes[buffer.count++] = byte;
        } else if (whileWaiting == WhileWaiting::ClearErrors) {
            comm::getCommError(commId);
        }
        const std::uint32_t elapsed = ui::currentTimeMs() - start;
        if (elapsed > limitMs) return false;
        if (got && last == EOT) return true;
        if (!got) comm::waitReadable(commId, std::min(limitMs - elapsed + 1, waitSliceMs));
    }
}

bool checkAck(ui::Window& owner, const ResponseBuffer& buffer, char letter) {
    const char upper = static_cast<char>(letter - 'a' + 'A');
    if (buffer[1] != static_cast<std::uint8_t>(letter) && buffer[1] != static_cast<std::uint8_t>(upper)) {
        inform(owner, letter == 'z' ? "'Z(z)': no response!!" : "'Y(y)': No response!!", "Response ACK");
        return false;
    }
    if (hexPairValue(buffer[2], buffer[3]) != buffer[1]) {
        inform(owner, "BCC isn't coincident!!", "Response ACK");
        return false;
    }
    if (buffer[4] != EOT) {
        inform(owner, "EOT : No response!!", "Response ACK");
        return false;
    }
    return true;
}

bool reportNak(ui::Window& owner, const ResponseBuffer& buffer) {
    if (buffer[0] != NAK) {
        inform(owner, "Unknown Response !!", "Response Error");
        return false;
    }
    const char* text = nullptr;
    switch (hexPairValue(buffer[1], buffer[2])) {
        case 0x01:
            text = "Error Message 0x01 occured ";
            break;
        case 0x02:
            text = "Error Message 0x02 occured ";
            break;
        case 0x03:
            text = "Error Message 0x03 occured ";
            break;
        case 0x49:
            text = "Vorn is not in flash mode!";
            break;
        case 0x4A:
            text = "No Response!";
            break;
        case 0x4B:
            text = "Vorn is not in online mode!";
            break;
        case 0xDC:
            text = "Invalid Slot Number!";
            break;
        default:
            text = buffer[5] == EOT ? "NAK occured !!" : "EOT : No response !!";
            break;
    }
    inform(owner, text, "Response NAK");
    return false;
}

bool finishShortExchange(ui::Window& owner, const ResponseBuffer& buffer, char letter) {
    if (buffer[0] == ACK) return checkAck(owner, buffer, letter);
    return reportNak(owner, buffer);
}

void reportTimeOut(ui::Window& owner) { inform(owner, "Time Out Error.", "No Response"); }

}  // namespace vorn
