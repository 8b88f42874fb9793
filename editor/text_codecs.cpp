#include "editor/text_codecs.h"

#include <cctype>

#include "document/hex_digits.h"

namespace vorn {
namespace {

const Mnemonic* byCode(std::span<const Mnemonic> table, std::uint8_t code) {
    for (const Mnemonic& m : table)
        if (m.code == code) return &m;
    return nullptr;
}

const Mnemonic* byName(std::span<const Mnemonic> table, std::string_view name) {
    for (const Mnemonic& m : table)
        if (name == m.name) return &m;
    return nullptr;
}

}  // namespace

std::string formatControlText(ControlList list, std::span<const Mnemonic> table) {
    std::string text;
    for (const std::uint8_t b : list) {
        if (b == listEnd) break;
        // Printable bytes bypass the table: 0x02, 0x61 becomes "[STX][a]".
        if (b >= 0x20 && b <= 0x7E) {
            text += '[';
            text += static_cast<char>(b);
            text += ']';
            continue;
        }
        if (const Mnemonic* m = byCode(table, b)) {
            text += '[';
            text += m->name;
            text += ']';
        }
    }
    return text;
}

void parseControlText(std::string_view text, std::span<const Mnemonic> table,
                      std::span<std::uint8_t, listBytes> list) {
    std::string token;
    std::size_t stored = 0;
    for (const char c : text) {
        if (c == '[') {
            token.clear();
            continue;
        }
        if (c != ']') {
            token += c;
            continue;
        }
        // Once the list is full, further tokens are dropped. A single character is stored as
        // typed, a longer name is upper-cased and looked up: "[stx][a]" stores 0x02 and 0x61. An
        // empty or unknown token takes no slot.
        if (stored < list.size()) {
            if (token.size() == 1) {
                list[stored++] = static_cast<std::uint8_t>(token[0]);
            } else if (token.size() >= 2) {
                for (char& t : token) t = static_cast<char>(std::toupper(static_cast<unsigned char>(t)));
                if (const Mnemonic* m = byName(table, token)) list[stored++] = m->code;
            }
        }
        token.clear();
    }
}

int parseHexConstant(std::string_view text, std::span<std::uint8_t> out) {
    if (text.empty() || text.size() % 2 != 0 || text.size() / 2 > out.size()) return 0;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(static_cast<std::uint8_t>(text[i]));
        const int low = hexValue(static_cast<std::uint8_t>(text[i + 1]));
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return 0;
        out[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return static_cast<int>(text.size() / 2);
}

std::string formatHexConstant(std::span<const std::uint8_t> bytes) { return hexText(bytes, ""); }

}  // namespace vorn
