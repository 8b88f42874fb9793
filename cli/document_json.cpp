/*
 * Converts the image of a frame document to JSON and back. Reading writes the fields that have a
 * readable form, builds an image from that JSON alone and adds the bytes that differ as raw
 * patches. Building starts from a new document, writes the given fields over it, lays the image
 * out and applies raw last. A Builder carries the image through these steps together with a map of
 * the bytes that the readable fields have settled, which applyRaw gets along with the patches.
 * Input that cannot be taken ends in a Refusal that names the field's path.
 */
#include "cli/document_json.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

#include "document/download_layout.h"
#include "document/segment_kind.h"
#include "editor/input_rules.h"
#include "editor/text_codecs.h"

namespace vorn::cli {
namespace {

constexpr const char* formatName = "vorn-frame-document";
constexpr int formatVersion = 1;
constexpr std::size_t nameMax = 15;  // what the editor's name and immediate-response edits take
// Like nameMax, this limit holds only when the editor's rules are asked for; otherwise limitedText
// goes by the size of the field.
constexpr std::size_t initCommandMax = 23;
constexpr std::size_t constantMax = 31;

// A value and its name in the JSON; a value without a name is written as its number.
struct Named {
    int value;
    const char* name;
};

constexpr Named txRxNames[] = {{1, "Tx"}, {2, "Rx"}};
// Untyped constants and arrays have no entry here, so they are written as numbers and readNamed
// takes them back as numbers.
constexpr Named kindNames[] = {{KindConstAscii, "const-ascii"},
                               {KindConstHex, "const-hex"},
                               {KindArrayConvert, "array-convert"},
                               {KindArrayNoConvert, "array-no-convert"}};
constexpr Named ruleNames[] = {{1, "Default"}, {2, "SUM 1"}, {3, "SUM 2"}, {4, "XOR 1"},
                               {5, "XOR 2"},   {6, "MUL 1"}, {7, "MUL 2"}};
constexpr Named maskNames[] = {{1, "&"}, {2, "|"}, {3, "^"}};
constexpr Named dataTypeNames[] = {{1, "ASCII"}, {2, "Hex"}};
constexpr Named complementNames[] = {{0, "none"}, {1, "one's"}, {2, "two's"}};
constexpr Named sideNames[] = {{232, "RS232 side"}, {422, "RS422 side"}};
constexpr Named monitorEntryNames[] = {{0, "4x32"}, {1, "16x20"}};
constexpr Named type232Names[] = {{1, "Null Modem"}, {2, "Dial-Up Modem"}, {3, "Dedicated Modem"}};
constexpr Named type422Names[] = {{1, "RS 422"}, {2, "RS 485"}};
// The values are the parity bits as they sit in the packed serial word, so they are or-ed in
// without a shift. 0x40 has no entry, and serialJson gives up on a word that holds it.
constexpr Named parityNames[] = {{0, "None"}, {0x20, "Odd"}, {0x60, "Even"}};
// The packed serial word stores the position in this list, not the rate: 9600 is 5 and 76800 is 8.
// Reordering the list would change the meaning of stored words.
constexpr int baudRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 76800};

template <std::size_t N>
Json named(const Named (&table)[N], int value) {
    for (const Named& n : table)
        if (n.value == value) return n.name;
    // A value outside the table is not an error: its number goes out, and readNamed accepts a
    // number as well as a name.
    return value;
}

std::string namesOf(std::span<const Named> table) {
    std::string out;
    // Only the first name goes without a comma: the table of Tx and Rx gives "Tx", "Rx", quotes
    // included.
    for (const Named& n : table) out += (out.empty() ? "\"" : ", \"") + std::string(n.name) + "\"";
    return out;
}

// A named value: one of the names, or a number from 0 to max.
template <std::size_t N>
int readNamed(const Fields& f, const char* field, const Named (&table)[N], long long max) {
    // The field must be present, since the result of find is used without a test; callers check
    // has first.
    const Json& v = *f.find(field);
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        for (const Named& n : table)
            if (s == n.name) return n.value;
        throw Refusal(f.path(field), "one of " + namesOf(table) + " or a number is expected");
    }
    // The number is held only to max, not to the table, so a value without a name can be read
    // back.
    return static_cast<int>(f.number(field, 0, max));
}

// --- Reading a document into JSON ------------------------------------------------------------

template <std::size_t N>
Json textJson(const char (&field)[N]) {
    // JSON strings are UTF-8 while the field holds plain bytes, hence the conversion.
    return bytesToUtf8(fieldText(field));
}

std::span<const std::uint8_t> bytesOf(const void* p, std::size_t n) {
    return {static_cast<const std::uint8_t*>(p), n};
}

// The bytes of a header or tail list before its end byte.
std::vector<std::uint8_t> listBefore(const std::uint8_t (&list)[8]) {
    // A full list has no end byte; find then returns the end of the array and all eight bytes
    // count.
    const auto end = std::find(std::begin(list), std::end(list), listEnd);
    return {std::begin(list), end};
}

std::vector<std::uint8_t> parsedList(std::string_view text, std::span<const Mnemonic> table) {
    std::uint8_t list[8];
    // Filling with the end byte first means that whatever the parser leaves unwritten ends the
    // list.
    std::memset(list, listEnd, sizeof list);
    parseControlText(text, table, list);
    return listBefore(list);
}

// The list in the editor's control text; the bytes too when the text does not give them back
// (a byte of 0x80 and above has no token, "[" and "]" cannot be typed).
void listJson(Json& out, const char* name, const std::uint8_t (&list)[8], std::span<const Mnemonic> table) {
    const std::string text = formatControlText(list, table);
    out[name] = bytesToUtf8(text);
    const std::vector<std::uint8_t> bytes = listBefore(list);
    // Parsing the text again is the test for whether it is enough. When it is not, the bytes go
    // into a second field, such as headerBytes, which buildList prefers to the text.
    if (parsedList(text, table) != bytes) out[std::string(name) + "Bytes"] = hexText(bytes);
}

// "H[1]~T[0]" when the nine bytes have that shape, with the indexes as decimal numbers.
std::optional<std::string> rangeText(const std::uint8_t (&r)[9]) {
    const auto letter = [](std::uint8_t c) { return c == 'H' || c == 'T'; };
    if (!letter(r[0]) || r[1] != '[' || r[3] != ']' || r[4] != '~' || !letter(r[5]) || r[6] != '[' ||
        r[8] != ']')
        return std::nullopt;
    // The indexes are single binary bytes, not digits: the bytes H [ 1 ] ~ T [ 0 ], with 1 and 0
    // as values, become "H[1]~T[0]". buildRange does the reverse.
    return std::string(1, static_cast<char>(r[0])) + "[" + std::to_string(r[2]) + "]~" +
           static_cast<char>(r[5]) + "[" + std::to_string(r[7]) + "]";
}

Json bccJson(const BccSpec& b) {
    Json out;
    out["rule"] = named(ruleNames, b.bccRule);
    out["mask"] = named(maskNames, b.maskOp);
    out["maskValue"] = b.maskValue;
    out["dataType"] = named(dataTypeNames, b.bccDataType);
    // The range appears in one form only: as text when it has the usual shape, else as the hex of
    // its nine bytes.
    if (const auto range = rangeText(b.bccRange))
        out["range"] = *range;
    else
        out["rangeBytes"] = hexText(b.bccRange);
    // One byte holds two settings, the complement in the low four bits and the count in the high
    // four: 0x21 gives "one's" and 2.
    out["complement"] = named(complementNames, b.bccOptions & 0x0F);
    out["countControlChar"] = b.bccOptions >> 4;
    out["controlChar"] = b.controlChar;
    out["reserved"] = b.reserved;
    return out;
}

Json segmentJson(const SegmentDef& s, int n) {
    Json out;
    out["number"] = n;
    out["kind"] = named(kindNames, s.segKind);
    switch (s.segKind) {
    case KindConstAscii:
        out["text"] = textJson(s.segData);
        break;
    case KindConstHex: {
        // The stored size comes from the file and may be larger than the data field, so it is
        // limited before the bytes are read. The size itself is still written in full below: 40
        // gives 32 bytes of data and a size of 40.
        const std::size_t count = std::min<std::size_t>(s.segSize, sizeof s.segData);
        out["data"] = hexText(bytesOf(s.segData, count));
        break;
    }
    case KindArrayConvert:
    case KindArrayNoConvert:
        out["designator"] = textJson(s.segData);
        break;
    default:
        // Returning here also leaves out the size, which buildSegment refuses for such a kind.
        // Both reach the JSON through the raw patches of documentToJson.
        return out;  // a kind of no known form: its data and size are raw bytes
    }
    out["size"] = static_cast<int>(s.segSize);
    return out;
}

Json frameJson(const FrameRecord& f, int k) {
    Json out;
    out["number"] = k + 1;
    out["name"] = textJson(f.frameName);
    out["txRx"] = named(txRxNames, f.txRx);
    listJson(out, "header", f.header, headerMnemonics);
    Json segments = Json::array();
    // The number is the slot, not the position in the array: with slots 1 and 3 in use the JSON
    // has two entries, numbered 1 and 3, and the gap survives the way back.
    for (int i = 0; i < segmentsPerFrame; ++i)
        if (f.segments[i].segKind != KindNone) segments.push_back(segmentJson(f.segments[i], i + 1));
    out["segments"] = segments;
    listJson(out, "tail", f.tail, tailMnemonics);
    out["bcc"] = bccJson(f.bcc);
    // An empty response is left out; buildUsedFrame stores an empty text when the field is
    // missing.
    if (f.immediateResponse[0] != '\0') out["immediateResponse"] = textJson(f.immediateResponse);
    return out;
}

// The packed serial settings as the four lists show them, when they read back as they are.
std::optional<Json> serialJson(std::uint16_t w) {
    // The low four bits are the position in baudRates, 0x10 means 8 data bits, 0x60 holds the
    // parity and 0x80 means 2 stop bits. So 0x35 is 9600 baud, 8 data bits, Odd and 1 stop bit.
    const int baud = w & 0x0F;
    const int parity = w & 0x60;
    // These are the words that the four lists cannot show: a bit set in the high byte, a position
    // past the last rate, or the parity value without a name. basicJson then writes the whole word
    // as serialSetting.
    if ((w & 0xFF00) != 0 || baud >= static_cast<int>(std::size(baudRates)) || parity == 0x40)
        return std::nullopt;
    Json out;
    out["baudRate"] = baudRates[baud];
    out["dataBits"] = (w & 0x10) ? 8 : 7;
    out["parity"] = named(parityNames, parity);
    out["stopBits"] = (w & 0x80) ? 2 : 1;
    return out;
}

Json basicJson(const BasicParams& b) {
    Json out;
    const DecodedChannelSide decoded = decodeChannelSide(b.channelSide);
    out["port"] = "COM" + std::to_string(decoded.comPortIndex + 1);
    out["channelSide"] = named(sideNames, decoded.channelSide);
    // The word is encoded again from the decoded side and port. If that does not give the same
    // word, the word itself is written too, so that buildBasic can restore it.
    if (encodeChannelSide(decoded.channelSide, decoded.comPortIndex) != b.channelSide)
        out["firstWord"] = static_cast<int>(b.channelSide);
    out["station"] = b.stationNo;
    out["monitorEntry"] = named(monitorEntryNames, b.monitorEntry);
    // The same number has a different name on each side: 1 is "RS 422" on the RS422 side and "Null
    // Modem" otherwise. buildBasic picks its table in the same way.
    out["type"] =
        decoded.channelSide == 422 ? named(type422Names, b.linkType) : named(type232Names, b.linkType);
    if (b.serialSetting == noSerialSetting)
        out["serial"] = nullptr;
    else if (const auto serial = serialJson(b.serialSetting))
        out["serial"] = *serial;
    else
        out["serialSetting"] = static_cast<int>(b.serialSetting);
    out["initCommand"] = textJson(b.initCommand);
    return out;
}

Json readableJson(const FrameFileImage& file) {
    Json out;
    out["format"] = formatName;
    out["version"] = formatVersion;
    out["basic"] = basicJson(file.basic);
    Json frames = Json::array();
    // An empty name marks a frame not in use. Such frames are skipped here, and documentToJson
    // adds those whose bytes differ from a new document's.
    for (int k = 0; k < frameCountMax; ++k)
        if (file.frames[k].frameName[0] != '\0') frames.push_back(frameJson(file.frames[k], k));
    out["frames"] = frames;
    return out;
}

// --- Building a document from JSON -------------------------------------------------------------

class Builder {
public:
    // The image begins as a new document, so a field that the JSON leaves out keeps its default.
    // No byte counts as settled until cover is called for it.
    explicit Builder(bool editorRules) : rules(editorRules) {
        image = std::make_unique<FrameFileImage>();
        applyNewDocument(*image);
        covered.fill(false);
    }

    // Marks n bytes as settled by a readable field. The pointer must lie inside this Builder's own
    // image, because its distance from the start is the index into covered; neither the pointer
    // nor the length is checked.
    void cover(const void* p, std::size_t n) {
        const auto offset = static_cast<std::size_t>(static_cast<const std::uint8_t*>(p) -
                                                     reinterpret_cast<const std::uint8_t*>(image.get()));
        std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(offset), n, true);
    }
    void word(le16& w, std::uint16_t v) {
        w = v;
        cover(&w, sizeof w);
    }
    void byte(std::uint8_t& b, std::uint8_t v) {
        b = v;
        cover(&b, 1);
    }
    // The text's bytes and its terminator when there is room for one; the bytes after it are
    // those of the default (zero) or of raw.
    template <std::size_t N>
    void text(char (&field)[N], const std::string& bytes) {
        // Callers refuse a text longer than the field beforehand, so nothing is cut here. In a
        // field of 16 bytes a text of 5 covers 6 bytes with its terminator, while one of 16 covers
        // them all and has no terminator.
        const std::size_t n = std::min(bytes.size(), N);
        std::memcpy(field, bytes.data(), n);
        if (n < N) field[n] = '\0';
        cover(field, std::min(n + 1, N));
    }
    std::span<const bool> coveredOf(const void* p, std::size_t n) const {
        const auto offset = static_cast<std::size_t>(static_cast<const std::uint8_t*>(p) -
                                                     reinterpret_cast<const std::uint8_t*>(image.get()));
        // This is a view of the Builder's own array, so the Builder must outlive it.
        return std::span(covered).subspan(offset, n);
    }

    bool rules;
    std::unique_ptr<FrameFileImage> image;
    // One flag for each byte of the image, in the same order.
    std::array<bool, sizeof(FrameFileImage)> covered{};
};

// Reads a text under two limits. The editor's limit, max, counts only under the rules and is
// tested first so that its message wins; the field size N holds in both cases, and Builder::text
// relies on it.
template <std::size_t N>
std::string limitedText(const Fields& f, const char* field, bool rules, std::size_t max) {
    std::string t = f.text(field);
    if (rules && t.size() > max)
        throw Refusal(f.path(field), "at most " + std::to_string(max) + " characters are allowed");
    if (t.size() > N) throw Refusal(f.path(field), "at most " + std::to_string(N) + " characters fit");
    return t;
}

// A control text in which every token stores its byte: the editor drops a token it cannot read
// without a word, which a file under review must not do.
void checkControlText(std::string_view text, std::span<const Mnemonic> table, const std::string& path) {
    std::size_t i = 0;
    int tokens = 0;
    // Each round takes one token and moves i past its bracket. In "[STX][A]" the first token
    // closes at 4, so the second round starts at 5.
    while (i < text.size()) {
        if (text[i] != '[') throw Refusal(path, "every byte is a bracketed token such as [STX] or [A]");
        const std::size_t close = text.find(']', i + 1);
        if (close == std::string_view::npos) throw Refusal(path, "a token is not closed with ]");
        const std::string_view token = text.substr(i + 1, close - i - 1);
        const std::string shown = "[" + bytesToUtf8(token) + "]";
        // A second opening bracket inside a token, as in "[[A]", is refused along with the empty
        // "[]".
        if (token.empty() || token.find('[') != std::string_view::npos)
            throw Refusal(path, shown + " stores no byte");
        // A token of one character stands for that byte itself, so this one would cut the list
        // short.
        if (token.size() == 1 && static_cast<std::uint8_t>(token[0]) == listEnd)
            throw Refusal(path, shown + " is the byte that ends the list");
        if (token.size() > 1) {
            // Names are compared in upper case, so "[stx]" is taken wherever the table has "STX".
            std::string upper(token);
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            const bool known =
                std::any_of(table.begin(), table.end(), [&](const Mnemonic& m) { return upper == m.name; });
            if (!known) throw Refusal(path, shown + " names no control character of this list");
        }
        if (++tokens > listBytes) throw Refusal(path, "a list holds at most 8 bytes");
        i = close + 1;
    }
}

void buildList(Builder& b, const Fields& f, const char* name, std::uint8_t (&list)[8],
               std::span<const Mnemonic> table) {
    const std::string bytesField = std::string(name) + "Bytes";
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> text;
    if (f.has(name)) text = f.text(name);
    // When the bytes are given they are what is stored, and the text, if present too, must show
    // exactly those bytes. Editing only one of the two fields is therefore refused instead of
    // being silently ignored.
    if (f.has(bytesField.c_str())) {
        bytes = hexBytes(f.text(bytesField.c_str()), f.path(bytesField.c_str()));
        if (bytes.size() > listBytes)
            throw Refusal(f.path(bytesField.c_str()), "a list holds at most 8 bytes");
        if (std::find(bytes.begin(), bytes.end(), listEnd) != bytes.end())
            throw Refusal(f.path(bytesField.c_str()), "FD is the byte that ends the list");
        std::uint8_t shown[8];
        std::memset(shown, listEnd, sizeof shown);
        std::copy(bytes.begin(), bytes.end(), shown);
        if (text && *text != formatControlText(shown, table))
            throw Refusal(f.path(name), "the text does not show the bytes of " + bytesField + " (they show " +
                                            bytesToUtf8(formatControlText(shown, table)) + ")");
    } else if (text) {
        // This check must come before parsedList, which would drop unreadable tokens without a
        // word.
        checkControlText(*text, table, f.path(name));
        bytes = parsedList(*text, table);
    }
    std::copy(bytes.begin(), bytes.end(), list);
    // With neither field given the list becomes empty, its end byte first. Three bytes settle four
    // positions, and eight settle all eight without an end byte. What follows the end byte is left
    // for raw.
    if (bytes.size() < listBytes) list[bytes.size()] = listEnd;
    b.cover(list, std::min<std::size_t>(bytes.size() + 1, listBytes));
}

void buildRange(Builder& b, const Fields& f, std::uint8_t (&range)[9]) {
    // The bytes come first: if they are given, a range text is not read. With neither, the new
    // document's range stays and is covered all the same.
    if (f.has("rangeBytes")) {
        const auto bytes = hexBytes(f.text("rangeBytes"), f.path("rangeBytes"));
        if (bytes.size() != sizeof range) throw Refusal(f.path("rangeBytes"), "nine bytes are expected");
        std::copy(bytes.begin(), bytes.end(), range);
    } else if (f.has("range")) {
        const std::string t = f.text("range");
        unsigned from = 0, to = 0;
        char a = 0, z = 0;
        char rest = 0;
        // The last %c is there to catch text after the range: "H[1]~T[0]x" fills five fields
        // instead of four and is refused. The indexes must fit in one byte, hence the limit of
        // 255.
        const int n = std::sscanf(t.c_str(), "%c[%u]~%c[%u]%c", &a, &from, &z, &to, &rest);
        const auto letter = [](char c) { return c == 'H' || c == 'T'; };
        if (n != 4 || !letter(a) || !letter(z) || from > 255 || to > 255)
            throw Refusal(f.path("range"), "a range such as H[1]~T[0] is expected (indexes 0 to 255)");
        const std::uint8_t bytes[9] = {
            static_cast<std::uint8_t>(a), '[', static_cast<std::uint8_t>(from), ']', '~',
            static_cast<std::uint8_t>(z), '[', static_cast<std::uint8_t>(to),   ']'};
        std::memcpy(range, bytes, sizeof bytes);
    }
    b.cover(range, sizeof range);
}

void buildBcc(Builder& b, const Json& j, const std::string& path, BccSpec& bcc) {
    const Fields f(j, path,
                   {"rule", "mask", "maskValue", "dataType", "range", "rangeBytes", "complement",
                    "countControlChar", "controlChar", "reserved"});
    if (f.has("rule")) bcc.bccRule = static_cast<std::uint8_t>(readNamed(f, "rule", ruleNames, 255));
    if (f.has("mask")) bcc.maskOp = static_cast<std::uint8_t>(readNamed(f, "mask", maskNames, 255));
    if (f.has("maskValue")) bcc.maskValue = static_cast<std::uint8_t>(f.number("maskValue", 0, 255));
    if (f.has("dataType"))
        bcc.bccDataType = static_cast<std::uint8_t>(readNamed(f, "dataType", dataTypeNames, 255));
    buildRange(b, f, bcc.bccRange);
    // Both halves of the options byte are taken apart first, so giving one leaves the other at its
    // default. A count of 1 with "two's" is packed as 0x12.
    int complement = bcc.bccOptions & 0x0F;
    int count = bcc.bccOptions >> 4;
    if (f.has("complement")) complement = readNamed(f, "complement", complementNames, 15);
    if (f.has("countControlChar")) count = static_cast<int>(f.number("countControlChar", 0, 15));
    bcc.bccOptions = static_cast<std::uint8_t>(count << 4 | complement);
    if (f.has("controlChar")) bcc.controlChar = static_cast<std::uint8_t>(f.number("controlChar", 0, 255));
    if (f.has("reserved")) bcc.reserved = static_cast<std::uint8_t>(f.number("reserved", 0, 255));
    b.cover(&bcc, sizeof bcc);
}

// Where a refusal of the editor's rules points: the field of the segment it names.
std::string ruleField(const char* text) {
    const std::string t = text ? text : "";
    if (t.rfind("Data Type is not selected", 0) == 0) return ".kind";
    if (t == "Invalid Array Size") return ".size";
    return ".designator";
}

// Ties a segment's slot number to its place in the JSON, since the entries may come in any order.
// checkFrameRules uses it to turn a slot number into a path.
struct SegmentEntry {
    int number = 0;
    std::string path;
};

// Step 5 of the segment editor's commit on the segment's own texts, then the size that the
// JSON gives set against the size the commit stores.
void checkSegmentText(const Fields& f, int n, unsigned kind, const std::string& text, long long size) {
    // The commit writes into a scratch segment, so the frame's record stays untouched by the
    // check.
    SegmentDef scratch{};
    // A size of 300 goes into the commit as 255, which lets faults of the text be reported first.
    // The test below then looks at the unclamped size and refuses 300.
    const auto arraySize = static_cast<std::uint16_t>(std::min<long long>(size, 255));
    if (const auto refused = storeSegmentText(n, kind, text, arraySize, scratch)) {
        const char* field = kind == KindConstAscii ? "text" : kind == KindConstHex ? "data" : "designator";
        // A refusal without a text of its own gets the designator message, and then no caption
        // either.
        const std::string message =
            refused->text ? refused->text : "an array designator has at most 31 characters";
        throw Refusal(f.path(field), message, refused->text ? inputErrorCaption(*refused) : "");
    }
    if (isArrayKind(kind) && size > 255) throw Refusal(f.path("size"), "an array has at most 255 elements");
    if (isConstKind(kind) && size != scratch.segSize)
        throw Refusal(f.path("size"), "the size of a constant is the number of its bytes, " +
                                          std::to_string(scratch.segSize));
}

// Writes one segment into the slot that its number names and returns that number, with which the
// caller finds duplicates. Values may be written before a later check refuses them; that does no
// harm, as a Refusal abandons the whole Builder.
int buildSegment(Builder& b, const Json& j, const std::string& path, FrameRecord& frame) {
    const Fields f(j, path, {"number", "kind", "text", "data", "designator", "size"});
    if (!f.has("number")) throw Refusal(path + ".number", "the segment's number (1 to 8) is missing");
    const int n = static_cast<int>(f.number("number", 1, segmentsPerFrame));
    if (!f.has("kind")) throw Refusal(f.path("kind"), "the segment's kind is missing");
    const auto kind = static_cast<unsigned>(readNamed(f, "kind", kindNames, 0xFFFF));
    SegmentDef& s = frame.segments[n - 1];
    b.word(s.segKind, static_cast<std::uint16_t>(kind));
    if (b.rules && !isConstKind(kind) && !isArrayKind(kind) && kind != KindArrayNoType &&
        kind != KindConstNoType)
        throw Refusal(f.path("kind"), "one of " + namesOf(kindNames) + " is expected");
    const char* field = kind == KindConstAscii ? "text" : kind == KindConstHex ? "data" : "designator";
    // A constant or an array without its type keeps no data (the commit stores none): whatever
    // text it carries, the rules refuse it for the missing type.
    const bool untyped = kind == KindArrayNoType || kind == KindConstNoType;
    // A known kind may carry only its own data field, so "text" in a hex constant is refused
    // instead of being dropped. A kind of no known form may carry none of the three.
    for (const char* other : {"text", "data", "designator"})
        if (f.has(other) && !untyped &&
            (!(isConstKind(kind) || isArrayKind(kind)) || std::strcmp(other, field) != 0))
            throw Refusal(f.path(other), "a segment of this kind has no such field");
    if (!isConstKind(kind) && !isArrayKind(kind)) {
        if (f.has("size") && !untyped)
            throw Refusal(f.path("size"), "a segment of this kind has no such field");
        return n;
    }
    const std::string text = f.has(field) ? f.text(field) : std::string();
    std::vector<std::uint8_t> hex;
    if (kind == KindConstHex) hex = hexBytes(text, f.path(field));
    const std::size_t natural = kind == KindConstHex ? hex.size() : text.size();
    // The number of elements cannot be derived from a designator, so an array must state it. A
    // constant may leave its size out.
    if (isArrayKind(kind) && !f.has("size"))
        throw Refusal(f.path("size"), "the number of elements is missing");
    // Without a size the length of the data counts: the text "ABC" stores 3. Without the rules a
    // size that differs from the length is stored as given.
    const long long size = f.has("size") ? f.number("size", 0, 0xFFFF) : static_cast<long long>(natural);
    // The editor's checks run before the limit of the field, so a text that breaks both is refused
    // with the editor's message.
    if (b.rules) checkSegmentText(f, n, kind, text, size);
    // The copy of the hex bytes below has no bound of its own and depends on this test.
    if (natural > sizeof s.segData) throw Refusal(f.path(field), "at most 32 bytes fit");
    b.word(s.segSize, static_cast<std::uint16_t>(size));
    if (kind != KindConstHex) {
        b.text(s.segData, text);
        return n;
    }
    std::copy(hex.begin(), hex.end(), reinterpret_cast<std::uint8_t*>(s.segData));
    // Hex data has no terminator, so only its own bytes are settled; the rest of the field is open
    // to raw.
    b.cover(s.segData, hex.size());
    return n;
}

void checkFrameRules(const FrameRecord& frame, const std::string& path,
                     const std::vector<SegmentEntry>& entries) {
    const auto broken = checkFrameRecord(frame);
    if (!broken) return;
    const std::string caption = inputErrorCaption(*broken);
    // Segment 0 means that the refusal concerns the frame itself. The message then decides between
    // the name, the direction and the segments as a whole.
    if (broken->segment == 0) {
        const std::string t = broken->text;
        const char* field = t == "Frame Name is not defined." ? ".name"
                            : t == "Tx/Rx is not selected."   ? ".txRx"
                                                              : ".segments";
        throw Refusal(path + field, broken->text, caption);
    }
    for (const SegmentEntry& e : entries)
        if (e.number == broken->segment)
            throw Refusal(e.path + ruleField(broken->text), broken->text, caption);
    // The slot at fault may have no entry in the JSON, so the path falls back to the whole list.
    throw Refusal(path + ".segments", broken->text, caption);
}

// A frame in use from its readable fields; the segment editor's rules when asked.
void buildUsedFrame(Builder& b, const Fields& f, FrameRecord& frame) {
    // With the rules an empty name is refused as the editor refuses it, after the checks of the
    // segments' texts.
    b.text(frame.frameName, limitedText<sizeof frame.frameName>(f, "name", b.rules, nameMax));
    if (!b.rules && frame.frameName[0] == '\0')
        throw Refusal(f.path("name"), "a frame in use has a name; leave the name out for a frame not in use");
    // 1 is Tx, which a frame gets when the JSON names no direction.
    b.word(frame.txRx,
           f.has("txRx") ? static_cast<std::uint16_t>(readNamed(f, "txRx", txRxNames, 0xFFFF)) : 1);
    buildList(b, f, "header", frame.header, headerMnemonics);
    // The kinds of all slots count as settled, including those the JSON does not list, so raw
    // cannot bring in a segment that the readable fields do not show.
    for (SegmentDef& s : frame.segments) b.cover(&s.segKind, sizeof s.segKind);
    std::vector<SegmentEntry> entries;
    if (f.has("segments")) {
        const Json& list = f.array("segments");
        std::set<int> seen;
        for (std::size_t j = 0; j < list.size(); ++j) {
            const std::string path = f.path("segments") + "[" + std::to_string(j) + "]";
            const int n = buildSegment(b, list[j], path, frame);
            if (!seen.insert(n).second)
                throw Refusal(path + ".number", "segment " + std::to_string(n) + " is given twice");
            entries.push_back({n, path});
        }
    }
    buildList(b, f, "tail", frame.tail, tailMnemonics);
    if (f.has("bcc")) buildBcc(b, f.object("bcc"), f.path("bcc"), frame.bcc);
    // The check settings are settled even without a "bcc" field; the new document's values then
    // stand.
    b.cover(&frame.bcc, sizeof frame.bcc);
    std::string response;
    if (f.has("immediateResponse"))
        response = limitedText<sizeof frame.immediateResponse>(f, "immediateResponse", b.rules, nameMax);
    b.text(frame.immediateResponse, response);
    // The frame's own rules look at the finished record, so they come after the last field has
    // been stored.
    if (b.rules) checkFrameRules(frame, f.path(), entries);
}

// What is remembered of a frame until the layout is done: its index from 0, its path for messages
// and its raw patches, null if it has none.
struct FrameEntry {
    int k;
    std::string path;
    const Json* raw;
};

// Fills the frames from their readable fields and only collects their raw patches; build applies
// those after the layout.
std::vector<FrameEntry> buildFrames(Builder& b, const Json& list, const std::string& path) {
    std::vector<FrameEntry> entries;
    std::set<int> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = path + "[" + std::to_string(i) + "]";
        const Fields f(list[i], where,
                       {"number", "name", "txRx", "header", "headerBytes", "segments", "tail", "tailBytes",
                        "bcc", "immediateResponse", "raw"});
        if (!f.has("number")) throw Refusal(where + ".number", "the frame's number (1 to 64) is missing");
        // Frames are numbered from 1 in the JSON and from 0 in the image: number 64 is index 63.
        const int k = static_cast<int>(f.number("number", 1, frameCountMax)) - 1;
        if (!seen.insert(k).second)
            throw Refusal(f.path("number"), "frame " + std::to_string(k + 1) + " is given twice");
        FrameRecord& frame = b.image->frames[k];
        if (f.has("name")) {
            buildUsedFrame(b, f, frame);
        } else {
            // Refusing these fields keeps a forgotten name from silently discarding the rest of
            // the frame.
            for (const char* field : {"txRx", "header", "headerBytes", "segments", "tail", "tailBytes", "bcc",
                                      "immediateResponse"})
                if (f.has(field))
                    throw Refusal(f.path(field), "a frame not in use (without a name) has only raw bytes");
            b.cover(frame.frameName, 1);  // stays empty: raw cannot put a frame into use
        }
        entries.push_back({k, where, f.find("raw")});
    }
    return entries;
}

void buildSerial(Builder& b, const Fields& f, BasicParams& basic) {
    // The setting comes from one of four sources: the whole word, the new document's default when
    // nothing is given, null for no setting, or the four separate values packed below.
    if (f.has("serialSetting")) {
        if (f.has("serial")) throw Refusal(f.path("serialSetting"), "give either serial or serialSetting");
        b.word(basic.serialSetting, static_cast<std::uint16_t>(f.number("serialSetting", 0, 0xFFFF)));
        return;
    }
    if (!f.has("serial")) {
        b.cover(&basic.serialSetting, sizeof basic.serialSetting);
        return;
    }
    if (f.find("serial")->is_null()) {
        b.word(basic.serialSetting, noSerialSetting);
        return;
    }
    const Fields s(f.object("serial"), f.path("serial"), {"baudRate", "dataBits", "parity", "stopBits"});
    // Starting from zero, a missing rate means position 0 (300), a missing parity None and missing
    // stop bits 1. Data bits differ: left out, they mean 8.
    std::uint16_t w = 0;
    if (s.has("baudRate")) {
        const long long rate = s.number("baudRate", 0, 1'000'000);
        const auto it = std::find(std::begin(baudRates), std::end(baudRates), rate);
        if (it == std::end(baudRates))
            throw Refusal(s.path("baudRate"), "a rate of the Baud Rate list is expected");
        w = static_cast<std::uint16_t>(it - std::begin(baudRates));
    }
    if (!s.has("dataBits") || s.number("dataBits", 7, 8) == 8) w |= 0x10;
    // A max of 0 allows None as the number 0, while Odd and Even have to be given by name.
    if (s.has("parity")) w |= static_cast<std::uint16_t>(readNamed(s, "parity", parityNames, 0) & 0x60);
    if (s.has("stopBits") && s.number("stopBits", 1, 2) == 2) w |= 0x80;
    // With 9600, 8 data bits, Even and 2 stop bits the parts are 0x05, 0x10, 0x60 and 0x80,
    // together 0xF5.
    b.word(basic.serialSetting, w);
}

// The basic parameters from their readable fields; their "raw", if any.
const Json* buildBasic(Builder& b, const Json& j, const std::string& path) {
    const Fields f(j, path,
                   {"port", "channelSide", "firstWord", "station", "monitorEntry", "type", "serial",
                    "serialSetting", "initCommand", "raw"});
    BasicParams& basic = b.image->basic;
    int port = 0;
    if (f.has("port")) {
        const std::string name = f.text("port");
        if (name.size() != 4 || name.compare(0, 3, "COM") != 0 || name[3] < '1' || name[3] > '4')
            throw Refusal(f.path("port"), "one of \"COM1\" to \"COM4\" is expected");
        // The name is exactly four characters at this point, so "COM3" gives index 2.
        port = name[3] - '1';
    }
    const auto side = static_cast<std::uint16_t>(
        f.has("channelSide") ? readNamed(f, "channelSide", sideNames, 0xFFFF) : 232);
    std::uint16_t first = encodeChannelSide(side, port);
    if (f.has("firstWord")) {
        first = static_cast<std::uint16_t>(f.number("firstWord", 0, 0xFFFF));
        // The full word may add bits that port and side do not show, but it must decode to the
        // same two values. Otherwise the JSON would contradict itself.
        const DecodedChannelSide d = decodeChannelSide(first);
        if (d.channelSide != side || d.comPortIndex != port)
            throw Refusal(f.path("firstWord"), "the word does not hold the port and channel side given");
    }
    b.word(basic.channelSide, first);
    if (f.has("station")) basic.stationNo = static_cast<std::uint8_t>(f.number("station", 0, 255));
    b.cover(&basic.stationNo, 1);
    if (f.has("monitorEntry"))
        basic.monitorEntry = static_cast<std::uint8_t>(readNamed(f, "monitorEntry", monitorEntryNames, 255));
    b.cover(&basic.monitorEntry, 1);
    // The side chosen above picks the table: "RS 485" is refused unless channelSide is 422, and a
    // missing channelSide counts as 232.
    if (f.has("type"))
        basic.linkType = static_cast<std::uint16_t>(side == 422 ? readNamed(f, "type", type422Names, 0xFFFF)
                                                                : readNamed(f, "type", type232Names, 0xFFFF));
    b.cover(&basic.linkType, sizeof basic.linkType);
    buildSerial(b, f, basic);
    if (f.has("initCommand"))
        b.text(basic.initCommand,
               limitedText<sizeof basic.initCommand>(f, "initCommand", b.rules, initCommandMax));
    else
        b.cover(basic.initCommand, 4);  // "ATZ" of a new document
    return f.find("raw");
}

void checkImmediateResponses(const Builder& b, const std::vector<FrameEntry>& entries) {
    const auto broken = findImmediateResponseError(*b.image);
    if (!broken) return;
    char caption[40];
    // The frame index counts from 0 and the caption from 1.
    std::snprintf(caption, sizeof caption, "Input Error:%dth Frame", broken->frame + 1);
    for (const FrameEntry& e : entries)
        if (e.k == broken->frame) throw Refusal(e.path + ".immediateResponse", broken->text, caption);
    // The frame at fault need not have an entry in the JSON, so the whole list is named instead.
    throw Refusal("frames", broken->text, caption);
}

FrameFileImage build(const Json& doc, bool rules) {
    const Fields top(doc, "", {"format", "version", "basic", "frames"});
    if (!top.has("format") || top.text("format") != formatName)
        throw Refusal("format", std::string("\"") + formatName + "\" is expected");
    // A missing version is accepted; a missing format is not.
    if (top.has("version") && top.number("version", 0, 1'000'000) != formatVersion)
        throw Refusal("version", "version " + std::to_string(formatVersion) + " is expected");
    Builder b(rules);
    const Json* basicRaw = top.has("basic") ? buildBasic(b, top.object("basic"), "basic") : nullptr;
    std::vector<FrameEntry> entries;
    if (top.has("frames")) entries = buildFrames(b, top.array("frames"), "frames");
    if (rules) checkImmediateResponses(b, entries);
    // The layout must come before raw. The patches were taken against an image already laid out,
    // and a later layout could overwrite words that a patch has set.
    layoutDownloadImage(*b.image);
    if (basicRaw)
        applyRaw(*basicRaw, "basic.raw",
                 std::span(reinterpret_cast<std::uint8_t*>(&b.image->basic), sizeof(BasicParams)),
                 b.coveredOf(&b.image->basic, sizeof(BasicParams)));
    // Only frames listed in the JSON can carry patches; the covered map of each record goes along
    // with them.
    for (const FrameEntry& e : entries) {
        if (!e.raw) continue;
        FrameRecord& frame = b.image->frames[e.k];
        applyRaw(*e.raw, e.path + ".raw", std::span(reinterpret_cast<std::uint8_t*>(&frame), sizeof frame),
                 b.coveredOf(&frame, sizeof frame));
    }
    return *b.image;
}

// The top object has an empty path, so a path made for one of its fields can begin with a dot:
// ".version" becomes "version".
std::string stripLeadingDot(std::string path) {
    if (!path.empty() && path[0] == '.') path.erase(0, 1);
    return path;
}

}  // namespace

Json documentToJson(const FrameFileImage& file) {
    Json doc = readableJson(file);
    // The rules are off because a file that breaks them must still be dumped. Building from the
    // readable fields alone shows what they fail to restore.
    const auto built = std::make_unique<FrameFileImage>(build(doc, false));
    const RawPatches basicRaw =
        differences(bytesOf(&file.basic, sizeof file.basic), bytesOf(&built->basic, sizeof built->basic));
    if (!basicRaw.empty()) doc["basic"]["raw"] = rawToJson(basicRaw);
    Json frames = Json::array();
    // doc["frames"] holds only frames in use, in slot order, so this advances once per used frame.
    // With frames 1 and 3 in use, k is 0 and 2 while next is 0 and 1.
    std::size_t next = 0;  // the next frame in use in doc["frames"]
    for (int k = 0; k < frameCountMax; ++k) {
        const RawPatches raw = differences(bytesOf(&file.frames[k], sizeof(FrameRecord)),
                                           bytesOf(&built->frames[k], sizeof(FrameRecord)));
        const bool used = file.frames[k].frameName[0] != '\0';
        // An unused frame is left out when it equals a new document's. With other bytes in it, it
        // gets an entry of just its number and raw.
        if (!used && raw.empty()) continue;
        Json entry = used ? doc["frames"][next++] : Json{{"number", k + 1}};
        if (!raw.empty()) entry["raw"] = rawToJson(raw);
        frames.push_back(entry);
    }
    doc["frames"] = frames;
    return doc;
}

FrameFileImage documentFromJson(const Json& doc, bool editorRules) {
    try {
        return build(doc, editorRules);
    } catch (Refusal& r) {
        // The exception is caught by reference and thrown on with a bare throw, so the caller
        // receives the same object with the corrected path.
        r.path = stripLeadingDot(r.path);
        throw;
    }
}

}  // namespace vorn::cli
