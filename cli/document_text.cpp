/*
 * Lays out a frame file as readable lines, taking nearly everything from the JSON made of it; the
 * frame data length and the frame count alone are read from the image itself. documentText first
 * makes the texts fit for a terminal if asked, then goes through the basic parameters and the
 * frames, and the helpers turn one record or value at a time into text. Bytes that have no
 * readable field are counted, not shown, and the reader is pointed to dump --json.
 */
#include "cli/document_text.h"

#include "cli/output.h"

namespace vorn::cli {
namespace {

// A string is taken out with get because dump() would leave it in quotes with JSON escapes;
// numbers, booleans and arrays keep their compact JSON form.
std::string shown(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "none";
    return v.dump();
}

// Asks contains first, because operator[] on a const Json must not be given a key the object
// lacks.
std::string field(const Json& object, const char* name, const char* missing = "") {
    return object.contains(name) ? shown(object[name]) : missing;
}

// Two hex digits stand for one byte, so {"12": "0AFF"} counts as 2; the offsets play no part in
// the sum.
std::size_t rawBytes(const Json& object) {
    std::size_t n = 0;
    if (object.contains("raw"))
        for (const auto& [offset, hex] : object["raw"].items()) n += hex.get<std::string>().size() / 2;
    return n;
}

void line(std::string& out, const std::string& text) { out += text + "\n"; }

std::string serialText(const Json& basic) {
    // A record with "serialSetting" shows that word alone, and "serial" is then not looked at.
    if (basic.contains("serialSetting")) return "serial setting word " + shown(basic["serialSetting"]);
    const Json& s = basic["serial"];
    if (s.is_null()) return "Baud Rate, Data Bit, Parity, Stop Bit: nothing chosen";
    return "Baud Rate: " + shown(s["baudRate"]) + "  Data Bit: " + shown(s["dataBits"]) +
           "  Parity: " + shown(s["parity"]) + "  Stop Bit: " + shown(s["stopBits"]);
}

std::string segmentText(const Json& s) {
    std::string t = "  SG" + shown(s["number"]) + ": " + shown(s["kind"]);
    if (s.contains("text")) t += " \"" + shown(s["text"]) + "\"";
    if (s.contains("data")) t += " " + shown(s["data"]);
    if (s.contains("designator")) t += " " + shown(s["designator"]);
    // The size counts elements when the segment has a designator and bytes otherwise.
    if (s.contains("size"))
        t += " (" + shown(s["size"]) + (s.contains("designator") ? " elements)" : " bytes)");
    return t;
}

std::string bccText(const Json& b) {
    // The range comes either as a readable "range" or as the plain value in "rangeBytes"; one of
    // the two must be there.
    std::string range = b.contains("range") ? shown(b["range"]) : "bytes " + shown(b["rangeBytes"]);
    std::string t = "  BCC: " + shown(b["rule"]) + ", mask " + shown(b["mask"]) + " " +
                    shown(b["maskValue"]) + ", " + shown(b["dataType"]) + ", range " + range +
                    ", complement " + shown(b["complement"]);
    // One value other than 0 among the three brings out the whole part, so a reserved value alone
    // is still seen.
    if (b["countControlChar"] != 0 || b["controlChar"] != 0 || b["reserved"] != 0)
        t += ", control character " + shown(b["controlChar"]) + " (counted " + shown(b["countControlChar"]) +
             ", reserved " + shown(b["reserved"]) + ")";
    return t;
}

// The texts of the document as a terminal is to show them: every byte outside 0x20..0x7E as
// \xNN (the JSON's texts hold one character a byte).
void showBytesVisibly(Json& v) {
    if (v.is_string()) {
        // The text goes back to document bytes first: E9 is held in the JSON as the UTF-8 pair C3
        // A9 and must come out as one \xE9, not as two escapes.
        v = visibleBytes(utf8ToBytes(v.get<std::string>(), ""), true);
        return;
    }
    if (v.is_structured())
        for (Json& member : v) showBytesVisibly(member);
}

}  // namespace

std::string documentText(const FrameFileImage& file, Json doc, bool terminal) {
    // Must run before the first call of shown. It changes this function's own copy of the JSON,
    // and strings only, so the number comparisons in bccText still hold.
    if (terminal) showBytesVisibly(doc);
    const Json& basic = doc["basic"];
    std::string out;
    line(out, "Port: " + shown(basic["port"]) +
                  (basic.contains("firstWord") ? " (first word " + shown(basic["firstWord"]) + ")" : ""));
    line(out, "Channel: " + shown(basic["channelSide"]));
    line(out, "Station: " + shown(basic["station"]) + "  Type: " + shown(basic["type"]) +
                  "  Monitor Entry: " + shown(basic["monitorEntry"]));
    line(out, serialText(basic));
    line(out, "Init Command: " + shown(basic["initCommand"]));
    line(out, "Frame data length: " + std::to_string(file.basic.frameDataLength) +
                  "  Frames in use: " + std::to_string(file.basic.frameCount));
    if (const std::size_t n = rawBytes(basic))
        line(out,
             "(" + std::to_string(n) + " bytes of the basic parameters have no readable form: dump --json)");
    // Frames not in use are listed together: after a Read every one of them differs from a new
    // document's in a byte or two, which would otherwise fill the screen.
    std::string unused;
    for (const Json& f : doc["frames"]) {
        // A frame without "name" counts as not in use: its number is kept for the closing line and
        // none of its other fields is read.
        if (!f.contains("name")) {
            unused += (unused.empty() ? "" : ", ") + shown(f["number"]);
            continue;
        }
        line(out, "");
        line(out, "Frame " + shown(f["number"]) + ": " + shown(f["name"]) + "  Tx/Rx: " + shown(f["txRx"]));
        line(out, "  Header: " + shown(f["header"]) +
                      (f.contains("headerBytes") ? "  (bytes " + shown(f["headerBytes"]) + ")" : ""));
        for (const Json& s : f["segments"]) line(out, segmentText(s));
        line(out, "  Tail: " + shown(f["tail"]) +
                      (f.contains("tailBytes") ? "  (bytes " + shown(f["tailBytes"]) + ")" : ""));
        line(out, bccText(f["bcc"]));
        line(out, "  Immediate response: " + field(f, "immediateResponse", "none"));
        if (const std::size_t n = rawBytes(f))
            line(out, "  (" + std::to_string(n) + " bytes without a readable form: dump --json)");
    }
    if (!unused.empty())
        line(out, "\nFrames not in use that hold other bytes than a new document's (dump --json): " + unused);
    return out;
}

}  // namespace vorn::cli
