#include "cli/frame_items.h"

#include <cstdio>

#include "cli/frame_files.h"
#include "document/segment_kind.h"
#include "frames/item_text.h"

namespace vorn::cli {
namespace {

frames::Direction directionOf(const std::string& text, frames::Direction fallback) {
    if (text == "rx") return frames::Direction::receive;
    if (text == "tx") return frames::Direction::send;
    if (text == "both") return frames::Direction::both;
    return fallback;
}

Json optionalByte(const std::optional<std::uint8_t>& v) {
    if (!v) return nullptr;
    return hexText(std::span(&*v, 1));
}

Json optionalMs(const std::optional<std::uint32_t>& v) { return v ? Json(*v) : Json(nullptr); }

Json segmentJson(const frames::SegmentValue& s) {
    Json j{{"number", s.number}, {"kind", frames::segmentKindText(s.kind)}};
    if (isArrayKind(s.kind)) {
        j["designator"] = bytesToUtf8(s.designator);
        j["value"] = Json(std::vector<int>(s.values.begin(), s.values.end()));
        return j;
    }
    const std::string text(s.values.begin(), s.values.end());
    j["value"] = s.kind == KindConstAscii ? bytesToUtf8(text) : hexText(s.values);
    return j;
}

}  // namespace

std::optional<frames::FrameSet> framesLookedFor(const Invocation& inv, frames::Direction fallback,
                                                const Streams& s) {
    const auto file = readFrameFileBytes(inv.frames, s);
    if (!file) return std::nullopt;
    const frames::Direction direction = directionOf(inv.direction, fallback);
    frames::FrameSet set(*file, direction);
    if (set.empty() && !inv.quiet)
        std::fprintf(s.err, "vornlink: %s defines no frames of that direction (%s): every byte is unknown\n",
                     inv.frames.c_str(), frames::directionText(direction));
    return set;
}

std::string terminalLine(const frames::Item& item) { return escapedText(frames::itemLine(item)); }

std::string escapedText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        }
    }
    return out;
}

Json itemJson(const frames::Item& item) {
    const bool unknown = item.kind == frames::ItemKind::unknown;
    Json segments = Json::array();
    for (const frames::SegmentValue& s : item.segments) segments.push_back(segmentJson(s));
    const frames::CheckOutcome& c = item.check;
    const bool checked = c.verdict != frames::Verdict::none;
    return Json{
        {"offset", item.offset},
        {"length", item.length},
        {"msFirst", optionalMs(item.msFirst)},
        {"msLast", optionalMs(item.msLast)},
        {"kind", frames::kindText(item.kind)},
        {"frame", unknown ? Json(nullptr) : Json(item.frame)},
        {"name", unknown ? Json(nullptr) : Json(bytesToUtf8(item.name))},
        {"hex", hexText(item.bytes)},
        {"segments", segments},
        {"check",
         {{"found", optionalByte(c.found)},
          {"expected", optionalByte(c.expected)},
          {"rule", checked ? Json(c.rule) : Json(nullptr)},
          {"formula", checked ? Json(c.formula) : Json(nullptr)},
          {"verdict", frames::verdictText(c.verdict)}}},
    };
}

}  // namespace vorn::cli
