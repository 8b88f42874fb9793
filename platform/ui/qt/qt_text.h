// Text between the window model and Qt. The model's texts are bytes, one a character, and the
// screen shows each byte as the old platform's code page (Windows-1252) shows it. Where that code
// page has no visible glyph (control bytes other than tab and the line ends, DEL, its five
// unassigned bytes, the no-break space and the soft hyphen) a visible stand-in takes the byte's
// one character cell: for the control bytes and DEL the glyphs the old text screens gave them
// (arrows, triangles, suits), for the others shades and blocks. Every byte has a character of
// its own, all present in the templates' fonts (Liberation Sans and Mono), so that a text typed
// into an edit comes back as the same bytes.
#pragma once

#include <QString>
#include <array>
#include <string>
#include <string_view>

namespace ui::qt {

namespace codepage {

// Windows-1252 at 0x80..0x9F; the unassigned bytes have their stand-ins.
constexpr char16_t high[32] = {
    0x20AC, 0x2591, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x2592, 0x017D, 0x2593,  // 88..8F
    0x2588, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x258C, 0x017E, 0x0178,  // 98..9F
};

// The stand-ins of 0x00..0x1F; tab, line feed and carriage return stay themselves.
constexpr char16_t control[32] = {
    0x25CB, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x25D9,  // 00..07
    0x25D8, 0x0009, 0x000A, 0x2642, 0x2640, 0x000D, 0x266B, 0x263C,  // 08..0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x266A, 0x2310, 0x25AC, 0x21A8,  // 10..17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18..1F
};

constexpr char16_t del = 0x2302;
constexpr char16_t noBreakSpace = 0x25AB;
constexpr char16_t softHyphen = 0x25AA;

constexpr char16_t glyph(unsigned char b) {
    if (b < 0x20) return control[b];
    if (b == 0x7F) return del;
    if (b >= 0x80 && b < 0xA0) return high[b - 0x80];
    if (b == 0xA0) return noBreakSpace;
    if (b == 0xAD) return softHyphen;
    return b;  // ASCII and the rest of Latin-1, which Windows-1252 shares
}

constexpr std::array<char16_t, 256> glyphs = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = glyph(static_cast<unsigned char>(b));
    return t;
}();

// Every character below U+0100 either stands for its own byte or for none: the stand-ins all
// lie above, so byteOf looks one up directly and scans the table only for those above.
static_assert([] {
    for (int b = 0; b < 256; ++b)
        if (glyphs[b] != b && glyphs[b] < 0x100) return false;
    return true;
}());

// The byte a character stands for; '?' for a character that stands for none.
inline char byteOf(char16_t c) {
    if (c < 0x100) return glyphs[c] == c ? static_cast<char>(c) : '?';
    for (int b = 0; b < 256; ++b)
        if (glyphs[b] == c) return static_cast<char>(b);
    return '?';
}

}  // namespace codepage

inline QString toQt(std::string_view s) {
    QString out(static_cast<qsizetype>(s.size()), Qt::Uninitialized);
    QChar* p = out.data();
    for (char c : s) *p++ = QChar(codepage::glyphs[static_cast<unsigned char>(c)]);
    return out;
}

inline std::string fromQt(const QString& s) {
    std::string out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (QChar c : s) out += codepage::byteOf(c.unicode());
    return out;
}

}  // namespace ui::qt
