// vornlink build: the frame file that a JSON form describes, with the editor's rules (its
// controls' values, the input rules, the immediate-response references) except in a record
// that dump marked and that is as dump gave it.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "cli/document_fields.h"
#include "cli/document_json.h"
#include "document/download_layout.h"
#include "editor/input_rules.h"
#include "editor/text_codecs.h"

namespace vorn::cli {
namespace {

// A named value: one of the names, or a number from 0 to max. With namesOnly (the editor's
// rules: its lists and buttons give only the values that have a name) a number is refused.
template <std::size_t N>
int readNamed(const Fields& f, const char* field, const Named (&table)[N], long long max,
              bool namesOnly = false) {
    // The field must be present: callers test has() first, since the result of find is used here
    // without a check.
    const Json& v = *f.find(field);
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        for (const Named& n : table)
            if (s == n.name) return n.value;
    }
    // A string that matched no name ends up here and is refused even where numbers are allowed; a
    // number gets here only with namesOnly.
    if (v.is_string() || namesOnly)
        throw Refusal(f.path(field),
                      "one of " + namesOf(table) + (namesOnly ? "" : " or a number") + " is expected");
    return static_cast<int>(f.number(field, 0, max));
}

// The image being built and, beside it, one flag for each of its bytes. Writing a readable field
// sets the flags of its bytes, and the raw patches applied later are checked against those flags,
// so one byte cannot be given twice in two different ways. Code that writes to the image directly
// has to call cover itself.
class Builder {
public:
    // The image starts as a new document, so a field that the JSON leaves out keeps its default
    // there. No byte counts as given yet.
    Builder() {
        image = std::make_unique<FrameFileImage>();
        applyNewDocument(*image);
        covered.fill(false);
    }

    // The flags of the n bytes at p, a place in the image.
    std::span<bool> coveredOf(const void* p, std::size_t n) {
        // The distance of p from the start of the image is the index of its first flag. p must
        // therefore point into the image itself; a copy of a record has no flags of its own.
        const auto offset = static_cast<std::size_t>(static_cast<const std::uint8_t*>(p) -
                                                     reinterpret_cast<const std::uint8_t*>(image.get()));
        return std::span(covered).subspan(offset, n);
    }
    void cover(const void* p, std::size_t n) { std::ranges::fill(coveredOf(p, n), true); }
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
        // A longer text would be cut here without a word, so callers check the length first. "ATZ"
        // covers four bytes, its three letters and the terminator; a text of exactly N bytes
        // covers N and is stored without a terminator.
        const std::size_t n = std::min(bytes.size(), N);
        std::memcpy(field, bytes.data(), n);
        if (n < N) field[n] = '\0';
        cover(field, std::min(n + 1, N));
    }
    // Applies raw to into, the record itself or a copy of it, refusing a patch on a byte that a
    // readable field of the record gives.
    template <typename Record>
    void applyRawTo(Record& into, const Record& record, const Json& raw, const std::string& path) {
        // The bytes go to into, but the flags are those of record, because a copy lies outside the
        // image. This lets buildRecord try raw on a copy and leave the record as it is.
        applyRaw(raw, path, std::span(reinterpret_cast<std::uint8_t*>(&into), sizeof into),
                 coveredOf(&record, sizeof record));
    }

    bool rules = false;  // whether the record being built follows them: buildRecord decides
    std::unique_ptr<FrameFileImage> image;
    // One flag a byte of the image, at the same offset: true where a readable field decides the
    // byte.
    std::array<bool, sizeof(FrameFileImage)> covered{};
};

// The text of a field, checked against two limits: max, which counts only under the rules, and N,
// the room in the record, which holds with or without them.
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
    // One token a turn: for "[STX][A]" the first close is at 4 and the token is STX, then i moves
    // to 5, the next token is A, and i becomes 8, the end of the text.
    std::size_t i = 0;
    int tokens = 0;
    while (i < text.size()) {
        if (text[i] != '[') throw Refusal(path, "every byte is a bracketed token such as [STX] or [A]");
        const std::size_t close = text.find(']', i + 1);
        if (close == std::string_view::npos) throw Refusal(path, "a token is not closed with ]");
        const std::string_view token = text.substr(i + 1, close - i - 1);
        const std::string shown = "[" + bytesToUtf8(token) + "]";
        // The search for the closing bracket steps over an opening one, so "[A[B]" gives the token
        // "A[B", which is caught here along with the empty "[]".
        if (token.empty() || token.find('[') != std::string_view::npos)
            throw Refusal(path, shown + " stores no byte");
        // A token of one character stands for that very byte, so it needs no name in the table,
        // but the end byte would cut the stored list short.
        if (token.size() == 1 && static_cast<std::uint8_t>(token[0]) == listEnd)
            throw Refusal(path, shown + " is the byte that ends the list");
        if (token.size() > 1) {
            std::string upper(token);
            // Small letters are accepted, "[stx]" as "[STX]". Just the token is turned into
            // capitals, so a name in the table has to be in capitals to be found.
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

// Stores a header or tail list, given as control text under name, as hex under name with "Bytes"
// added, or as both. With both, the hex is what is stored and the text has to agree with it. With
// neither, the list is stored empty: the end byte in first place.
void buildList(Builder& b, const Fields& f, const char* name, std::uint8_t (&list)[8],
               std::span<const Mnemonic> table) {
    const std::string bytesField = std::string(name) + "Bytes";
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> text;
    if (f.has(name)) text = f.text(name);
    if (f.has(bytesField.c_str())) {
        bytes = hexBytes(f.text(bytesField.c_str()), f.path(bytesField.c_str()));
        if (bytes.size() > listBytes)
            throw Refusal(f.path(bytesField.c_str()), "a list holds at most 8 bytes");
        // An end byte among the given ones would hide those after it from whoever reads the list
        // up to its end.
        if (std::find(bytes.begin(), bytes.end(), listEnd) != bytes.end())
            throw Refusal(f.path(bytesField.c_str()), "FD is the byte that ends the list");
        // The formatter takes a whole array of eight, so the places after the given bytes are
        // filled with the end byte before the text is compared.
        std::uint8_t shown[8];
        std::memset(shown, listEnd, sizeof shown);
        std::copy(bytes.begin(), bytes.end(), shown);
        if (text && *text != formatControlText(shown, table))
            throw Refusal(f.path(name), "the text does not show the bytes of " + bytesField + " (they show " +
                                            bytesToUtf8(formatControlText(shown, table)) + ")");
    } else if (text) {
        checkControlText(*text, table, f.path(name));
        bytes = parsedList(*text, table);
    }
    std::copy(bytes.begin(), bytes.end(), list);
    // The end byte is written when there is room for it. Three bytes store and cover four places;
    // eight bytes fill the list, which then has no end byte, and cover all eight.
    if (bytes.size() < listBytes) list[bytes.size()] = listEnd;
    b.cover(list, std::min<std::size_t>(bytes.size() + 1, listBytes));
}

// Sets the nine bytes of a range from rangeBytes or from its text form. With neither field the
// bytes already in the record stay, and they are covered all the same, so raw cannot change them.
void buildRange(Builder& b, const Fields& f, std::uint8_t (&range)[9]) {
    if (f.has("rangeBytes")) {
        const auto bytes = hexBytes(f.text("rangeBytes"), f.path("rangeBytes"));
        if (bytes.size() != sizeof range) throw Refusal(f.path("rangeBytes"), "nine bytes are expected");
        std::copy(bytes.begin(), bytes.end(), range);
    } else if (f.has("range")) {
        const std::string t = f.text("range");
        unsigned from = 0, to = 0;
        char a = 0, z = 0;
        char rest = 0;
        // The last %c is there to catch text after the range: "H[1]~T[0]" converts four items,
        // "H[1]~T[0]x" five, and any count but four is refused.
        const int n = std::sscanf(t.c_str(), "%c[%u]~%c[%u]%c", &a, &from, &z, &to, &rest);
        const auto letter = [](char c) { return c == 'H' || c == 'T'; };
        if (n != 4 || !letter(a) || !letter(z) || from > 255 || to > 255)
            throw Refusal(f.path("range"), "a range such as H[1]~T[0] is expected (indexes 0 to 255)");
        // The indexes are stored as byte values, not as digits: H[1]~T[0] has the value 1 in its
        // third byte and 0 in its eighth, so an index of 255 still takes one byte.
        const std::uint8_t bytes[9] = {
            static_cast<std::uint8_t>(a), '[', static_cast<std::uint8_t>(from), ']', '~',
            static_cast<std::uint8_t>(z), '[', static_cast<std::uint8_t>(to),   ']'};
        std::memcpy(range, bytes, sizeof bytes);
    }
    b.cover(range, sizeof range);
}

// Fills the check specification of a frame. A field that is left out keeps the value the record
// already has, and b.rules decides whether the named values may also be given as numbers.
void buildBcc(Builder& b, const Json& j, const std::string& path, BccSpec& bcc) {
    const Fields f(j, path,
                   {"rule", "mask", "maskValue", "dataType", "range", "rangeBytes", "complement",
                    "countControlChar", "controlChar", "reserved"});
    if (f.has("rule")) bcc.bccRule = static_cast<std::uint8_t>(readNamed(f, "rule", ruleNames, 255, b.rules));
    if (f.has("mask")) bcc.maskOp = static_cast<std::uint8_t>(readNamed(f, "mask", maskNames, 255, b.rules));
    if (f.has("maskValue")) bcc.maskValue = static_cast<std::uint8_t>(f.number("maskValue", 0, 255));
    if (f.has("dataType"))
        bcc.bccDataType = static_cast<std::uint8_t>(readNamed(f, "dataType", dataTypeNames, 255, b.rules));
    buildRange(b, f, bcc.bccRange);
    // The complement and the count share one byte. Both are read out of it first and packed again
    // together, so that giving one of the two in the JSON does not reset the other.
    int complement = complementCode(bcc.bccOptions);
    int count = countDoubledCode(bcc.bccOptions);
    if (f.has("complement"))
        complement = readNamed(f, "complement", complementNames, complementBits, b.rules);
    // The largest count allowed is what decoding a byte of all ones gives, so the limit follows
    // the width that the count has in the packed byte.
    if (f.has("countControlChar"))
        count = static_cast<int>(f.number("countControlChar", 0, countDoubledCode(0xFF)));
    bcc.bccOptions = bccOptionsOf(count, complement);
    if (f.has("controlChar")) bcc.controlChar = static_cast<std::uint8_t>(f.number("controlChar", 0, 255));
    if (f.has("reserved")) bcc.reserved = static_cast<std::uint8_t>(f.number("reserved", 0, 255));
    b.cover(&bcc, sizeof bcc);
}

// The JSON field of what a broken rule is about; a segment's text is its designator here, as the
// rules on the whole frame concern only arrays' texts.
const char* jsonField(RuleField field) {
    switch (field) {
    case RuleField::name:
        return ".name";
    case RuleField::txRx:
        return ".txRx";
    case RuleField::kind:
        return ".kind";
    case RuleField::size:
        return ".size";
    case RuleField::text:
        return ".designator";
    case RuleField::segments:
        break;
    }
    return ".segments";
}

// Ties a segment's number to its place in the JSON list. The list may be in any order and leave
// segments out, so a rule broken by segment 5 may have to be reported at segments[0].
struct SegmentEntry {
    int number = 0;
    std::string path;
};

// Step 5 of the segment editor's commit on the segment's own texts, then the size that the
// JSON gives set against the size the commit stores.
void checkSegmentText(const Fields& f, int n, unsigned kind, const std::string& text, long long size) {
    // The commit is tried on a scratch segment to learn whether it refuses the text and what size
    // it would store. The frame's own segment is not touched here; buildSegment writes it
    // afterwards.
    SegmentDef scratch{};
    // The size can be as large as 65535 here. It is held to 255 for the trial, so a fault in the
    // text is reported first and an array that is too large is refused further down.
    const auto arraySize = static_cast<std::uint16_t>(std::min<long long>(size, 255));
    if (const auto refused = storeSegmentText(n, kind, text, arraySize, scratch)) {
        const char* field = kind == KindConstAscii ? "text" : kind == KindConstHex ? "data" : "designator";
        // A refusal without a text of its own is taken as a designator that is too long, and is
        // worded here, without a caption.
        const std::string message = refused->text ? refused->text
                                                  : "an array designator has at most " +
                                                        std::to_string(segmentTextMax) + " characters";
        throw Refusal(f.path(field), message, refused->text ? inputErrorCaption(*refused) : "");
    }
    if (isArrayKind(kind) && size > 255) throw Refusal(f.path("size"), "an array has at most 255 elements");
    if (isConstKind(kind) && size != scratch.segSize)
        throw Refusal(f.path("size"), "the size of a constant is the number of its bytes, " +
                                          std::to_string(scratch.segSize));
}

// Builds one segment and returns its number, 1 to 8, with which the caller finds duplicates and
// later places a broken rule. Segment n is stored at index n - 1.
int buildSegment(Builder& b, const Json& j, const std::string& path, FrameRecord& frame) {
    const Fields f(j, path, {"number", "kind", "text", "data", "designator", "size"});
    if (!f.has("number")) throw Refusal(path + ".number", "the segment's number (1 to 8) is missing");
    const int n = static_cast<int>(f.number("number", 1, segmentsPerFrame));
    if (!f.has("kind")) throw Refusal(f.path("kind"), "the segment's kind is missing");
    const auto kind = static_cast<unsigned>(readNamed(f, "kind", kindNames, 0xFFFF));
    SegmentDef& s = frame.segments[n - 1];
    b.word(s.segKind, static_cast<std::uint16_t>(kind));
    // Numbers pass readNamed here even under the rules, so a kind that is neither a constant, an
    // array nor one of the two without a type is refused at this point.
    if (b.rules && !isConstKind(kind) && !isArrayKind(kind) && kind != KindArrayNoType &&
        kind != KindConstNoType)
        throw Refusal(f.path("kind"), "one of " + namesOf(kindNames) + " is expected");
    // The kind decides which field carries the segment's text; the other two are refused below, so
    // a hex constant with a "text" field does not pass.
    const char* field = kind == KindConstAscii ? "text" : kind == KindConstHex ? "data" : "designator";
    // A constant or an array without its type keeps no data (the commit stores none): whatever
    // text it carries, the rules refuse it for the missing type.
    const bool untyped = kind == KindArrayNoType || kind == KindConstNoType;
    for (const char* other : {"text", "data", "designator"})
        if (f.has(other) && !untyped &&
            (!(isConstKind(kind) || isArrayKind(kind)) || std::strcmp(other, field) != 0))
            throw Refusal(f.path(other), "a segment of this kind has no such field");
    // A kind without data ends here with just its kind covered. Its size and data bytes keep their
    // defaults and stay open to a raw patch.
    if (!isConstKind(kind) && !isArrayKind(kind)) {
        if (f.has("size") && !untyped)
            throw Refusal(f.path("size"), "a segment of this kind has no such field");
        return n;
    }
    const std::string text = f.has(field) ? f.text(field) : std::string();
    std::vector<std::uint8_t> hex;
    if (kind == KindConstHex) hex = hexBytes(text, f.path(field));
    // The number of bytes that will be stored: the decoded bytes for a hex constant, the
    // characters' bytes otherwise. A constant whose size is left out gets this number; an array
    // must state its size, as its designator does not tell the number of elements.
    const std::size_t natural = kind == KindConstHex ? hex.size() : text.size();
    if (isArrayKind(kind) && !f.has("size"))
        throw Refusal(f.path("size"), "the number of elements is missing");
    const long long size = f.has("size") ? f.number("size", 0, 0xFFFF) : static_cast<long long>(natural);
    // The rules come before the check of the room in the record, so that a text breaking both is
    // refused with the rules' own message.
    if (b.rules) checkSegmentText(f, n, kind, text, size);
    if (natural > sizeof s.segData) throw Refusal(f.path(field), "at most 32 bytes fit");
    b.word(s.segSize, static_cast<std::uint16_t>(size));
    if (kind != KindConstHex) {
        b.text(s.segData, text);
        return n;
    }
    std::copy(hex.begin(), hex.end(), reinterpret_cast<std::uint8_t*>(s.segData));
    // Hex data has no terminator, so exactly its own bytes are covered. Two bytes of data leave
    // the other thirty open to raw, while a text also covers the zero after it.
    b.cover(s.segData, hex.size());
    return n;
}

// Runs the rules on the finished frame and turns the first one broken into a refusal at the JSON
// field it concerns. Segment 0 means the frame itself; a segment that the JSON does not list is
// reported at the frame's segments field.
void checkFrameRules(const FrameRecord& frame, const std::string& path,
                     const std::vector<SegmentEntry>& entries) {
    const auto broken = checkFrameRecord(frame);
    if (!broken) return;
    const std::string caption = inputErrorCaption(*broken);
    if (broken->segment == 0) throw Refusal(path + jsonField(broken->field), broken->text, caption);
    for (const SegmentEntry& e : entries)
        if (e.number == broken->segment)
            throw Refusal(e.path + jsonField(broken->field), broken->text, caption);
    throw Refusal(path + ".segments", broken->text, caption);
}

// A frame in use from its readable fields; the segment editor's rules when asked.
void buildUsedFrame(Builder& b, const Fields& f, FrameRecord& frame) {
    // With the rules an empty name is refused as the editor refuses it, after the checks of the
    // segments' texts.
    b.text(frame.frameName, limitedText<sizeof frame.frameName>(f, "name", b.rules, frameNameLimit));
    // An empty first byte of the name marks a frame not in use, so without the rules an empty name
    // is refused here; it would otherwise store a frame that counts as unused.
    if (!b.rules && frame.frameName[0] == '\0')
        throw Refusal(f.path("name"), "a frame in use has a name; leave the name out for a frame not in use");
    // 0 is left to the editor's own rule ("Tx/Rx is not selected.").
    const bool noTxRx = f.has("txRx") && *f.find("txRx") == 0;
    // Without the field the frame gets 1. Under the rules any number but 0 is refused at once,
    // while 0 is stored and left for checkFrameRules at the end.
    b.word(frame.txRx, f.has("txRx") ? static_cast<std::uint16_t>(
                                           readNamed(f, "txRx", txRxNames, 0xFFFF, b.rules && !noTxRx))
                                     : 1);
    buildList(b, f, "header", frame.header, headerMnemonics);
    // The kinds of all the segments are covered, listed or not, so raw cannot give a kind to a
    // segment that the JSON leaves out.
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
    // Covered even when the JSON has no bcc: the defaults then stand and raw cannot change them.
    b.cover(&frame.bcc, sizeof frame.bcc);
    std::string response;
    if (f.has("immediateResponse"))
        response =
            limitedText<sizeof frame.immediateResponse>(f, "immediateResponse", b.rules, frameNameLimit);
    // With no response given an empty text is stored, which covers its first byte, so raw cannot
    // put a name there.
    b.text(frame.immediateResponse, response);
    if (b.rules) checkFrameRules(frame, f.path(), entries);
}

// Reads the mark with its first digits as the highest byte: "0000002A" is 42. Without a mark there
// is no value, and buildRecord goes straight to the rules.
std::optional<std::uint32_t> readMark(const Fields& f) {
    if (!f.has(markField)) return std::nullopt;
    const std::vector<std::uint8_t> bytes = hexBytes(f.text(markField), f.path(markField));
    if (bytes.size() != 4) throw Refusal(f.path(markField), "the mark that dump gives: 8 hex digits");
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           bytes[3];
}

// How buildRecord took a record.
enum class Taken {
    withRules,     // it passed every rule
    asItStands,    // without rules: the document is built without them, or dump's mark holds
    outsideRules,  // in a survey: it broke a rule, noted there, and was built again without them
};

// Builds one record from its fields with the rules that apply to it: none when the document is
// built without them; none when it carries dump's mark and still gives the bytes it had then
// (its raw applied to a copy); every rule otherwise. In a survey a record that breaks a rule is
// noted and built again without them.
template <typename Record>
Taken buildRecord(Builder& b, bool rules, Record& record, const Fields& f, Survey* survey,
                  const std::function<void()>& fields) {
    b.rules = false;
    if (!rules) {
        fields();
        return Taken::asItStands;
    }
    // The bytes and their flags are both kept, because fields changes both and may run up to three
    // times: for the mark, with the rules, and again without them. Each run has to start from the
    // same state.
    const Record before = record;
    const std::span<bool> covered = b.coveredOf(&record, sizeof record);
    const std::vector<bool> coveredBefore(covered.begin(), covered.end());
    const auto restore = [&] {
        record = before;
        std::copy(coveredBefore.begin(), coveredBefore.end(), covered.begin());
    };
    // The mark is tried without the rules and on a copy with raw applied, because the record's own
    // raw is applied after the layout. A refusal thrown during this trial is not about the rules
    // and ends the build, even in a survey.
    if (const auto mark = readMark(f)) {
        fields();
        Record patched = record;
        if (const Json* raw = f.find("raw")) b.applyRawTo(patched, record, *raw, f.path("raw"));
        if (markOf(patched) == *mark) return Taken::asItStands;
        restore();
    }
    b.rules = true;
    // Without a survey the first broken rule leaves as an exception and no document is returned.
    if (!survey) {
        fields();
        return Taken::withRules;
    }
    try {
        fields();
        return Taken::withRules;
    } catch (const Refusal& r) {
        survey->refusals.push_back(r);
    }
    // The refusal may have come halfway through the fields, so what was written and covered up to
    // then is undone before the record is built again.
    restore();
    b.rules = false;
    fields();
    return Taken::outsideRules;
}

// --- The document as a whole -------------------------------------------------------------------

struct FrameEntry {
    // The index in the image, counted from 0 whatever the first number of the version is.
    int k;
    std::string path;
    // Points into the JSON document, which must outlive the entry; null when the frame has no raw.
    const Json* raw;
    bool asItStands;  // built without the rules
};

// The frames of the list, numbered from first (1 in version 1, 0 in version 2).
std::vector<FrameEntry> buildFrames(Builder& b, bool rules, const Json& list, const std::string& path,
                                    int first, Survey* survey) {
    std::vector<FrameEntry> entries;
    std::set<int> seen;
    const int last = first + frameCountMax - 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = path + "[" + std::to_string(i) + "]";
        const Fields f(list[i], where,
                       {"number", "name", "txRx", "header", "headerBytes", "segments", "tail", "tailBytes",
                        "bcc", "immediateResponse", "raw", markField});
        if (!f.has("number"))
            throw Refusal(where + ".number", "the frame's number (" + std::to_string(first) + " to " +
                                                 std::to_string(last) + ") is missing");
        // The number is turned into an index from 0: frame 5 is index 4 when the numbers start at
        // 1, and index 5 when they start at 0.
        const int k = static_cast<int>(f.number("number", first, last)) - first;
        if (!seen.insert(k).second)
            throw Refusal(f.path("number"), "frame " + std::to_string(k + first) + " is given twice");
        FrameRecord& frame = b.image->frames[k];
        // A frame without a name keeps this value, so the check of the immediate responses passes
        // over it.
        bool asItStands = true;
        if (f.has("name")) {
            const Taken taken = buildRecord(b, rules, frame, f, survey, [&] { buildUsedFrame(b, f, frame); });
            asItStands = taken != Taken::withRules;
            // The survey records the position in the JSON list, not the frame's number. The
            // pointer is not null here, since buildRecord returns outsideRules just when it was
            // given a survey.
            if (taken == Taken::outsideRules) survey->frames.insert(i);
        } else {
            for (const char* field : {"txRx", "header", "headerBytes", "segments", "tail", "tailBytes", "bcc",
                                      "immediateResponse"})
                if (f.has(field))
                    throw Refusal(f.path(field), "a frame not in use (without a name) has only raw bytes");
            b.cover(frame.frameName, 1);  // stays empty: raw cannot put a frame into use
        }
        entries.push_back({k, where, f.find("raw"), asItStands});
    }
    return entries;
}

// Sets the serial word in one of three ways: the whole word as serialSetting, which the rules
// refuse; null, for no setting; or an object whose parts are packed here. With neither field the
// default stays and is covered.
void buildSerial(Builder& b, const Fields& f, BasicParams& basic, std::uint16_t side) {
    if (f.has("serialSetting")) {
        if (f.has("serial")) throw Refusal(f.path("serialSetting"), "give either serial or serialSetting");
        if (b.rules)
            throw Refusal(f.path("serialSetting"),
                          "the editor packs the serial settings from its lists: give them as serial");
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
    // The rate's index in baudRates goes in the low bits, 0x10 stands for 8 data bits, 0x60 holds
    // the parity and 0x80 stands for 2 stop bits. Index 3 with 7 data bits and 2 stop bits gives
    // 0x83; index 3 alone gives 0x13, as 8 data bits are the default.
    std::uint16_t w = 0;
    if (s.has("baudRate")) {
        const long long rate = s.number("baudRate", 0, 1'000'000);
        const auto it = std::find(std::begin(baudRates), std::end(baudRates), rate);
        if (it == std::end(baudRates))
            throw Refusal(s.path("baudRate"), "a rate of the Baud Rate list is expected");
        if (b.rules && rate == rs422OnlyBaudRate && side != 422)
            throw Refusal(s.path("baudRate"), "76800 is on the Baud Rate list of the RS422 side only");
        w = static_cast<std::uint16_t>(it - std::begin(baudRates));
    }
    if (!s.has("dataBits") || s.number("dataBits", 7, 8) == 8) w |= 0x10;
    if (s.has("parity"))
        w |= static_cast<std::uint16_t>(readNamed(s, "parity", parityNames, 0, b.rules) & 0x60);
    if (s.has("stopBits") && s.number("stopBits", 1, 2) == 2) w |= 0x80;
    b.word(basic.serialSetting, w);
}

// The basic parameters from their readable fields.
void buildBasic(Builder& b, const Fields& f) {
    BasicParams& basic = b.image->basic;
    int port = 0;
    if (f.has("port")) {
        const std::string name = f.text("port");
        if (name.size() != 4 || name.compare(0, 3, "COM") != 0 || name[3] < '1' || name[3] > '4')
            throw Refusal(f.path("port"), "one of \"COM1\" to \"COM4\" is expected");
        // "COM1" to "COM4" become 0 to 3; without the field the port is 0, that is COM1.
        port = name[3] - '1';
    }
    // The side is settled before the type and the serial settings, because the type's names and
    // the rates allowed depend on it.
    const auto side = static_cast<std::uint16_t>(
        f.has("channelSide") ? readNamed(f, "channelSide", sideNames, 0xFFFF, b.rules) : 232);
    std::uint16_t first = encodeChannelSide(side, port);
    if (f.has("firstWord") && b.rules)
        throw Refusal(f.path("firstWord"),
                      "the editor writes the port and the channel side into the first word: "
                      "give them as port and channelSide");
    if (f.has("firstWord")) {
        first = static_cast<std::uint16_t>(f.number("firstWord", 0, 0xFFFF));
        const DecodedChannelSide d = decodeChannelSide(first);
        // A word given directly may differ from the encoded one just in what decoding ignores. The
        // comparison includes defaults: with port and channelSide left out, the word has to decode
        // to COM1 and 232.
        if (d.channelSide != side || d.comPortIndex != port)
            throw Refusal(f.path("firstWord"), "the word does not hold the port and channel side given");
    }
    b.word(basic.channelSide, first);
    if (f.has("station"))
        basic.stationNo = static_cast<std::uint8_t>(f.number("station", 0, b.rules ? stationMax : 255));
    b.cover(&basic.stationNo, 1);
    if (f.has("monitorEntry"))
        basic.monitorEntry =
            static_cast<std::uint8_t>(readNamed(f, "monitorEntry", monitorEntryNames, 255, b.rules));
    b.cover(&basic.monitorEntry, 1);
    if (f.has("type"))
        basic.linkType =
            static_cast<std::uint16_t>(side == 422 ? readNamed(f, "type", type422Names, 0xFFFF, b.rules)
                                                   : readNamed(f, "type", type232Names, 0xFFFF, b.rules));
    b.cover(&basic.linkType, sizeof basic.linkType);
    buildSerial(b, f, basic, side);
    if (f.has("initCommand"))
        b.text(basic.initCommand,
               limitedText<sizeof basic.initCommand>(f, "initCommand", b.rules, initCommandMax));
    else
        b.cover(basic.initCommand, 4);  // "ATZ" of a new document
}

// Save's check of the immediate-response references, on the frames built with the rules.
void checkImmediateResponses(const Builder& b, const std::vector<FrameEntry>& entries, Survey* survey) {
    // Goes through every place in the image, not just the listed frames. A problem in a frame that
    // the JSON does not list has no field to point at, so it is thrown at "frames" even in a
    // survey; one in a listed frame is collected there and the loop goes on.
    for (int k = 0; k < frameCountMax; ++k) {
        const auto entry =
            std::find_if(entries.begin(), entries.end(), [k](const FrameEntry& e) { return e.k == k; });
        if (entry != entries.end() && entry->asItStands) continue;
        const char* problem = immediateResponseProblem(*b.image, k);
        if (!problem) continue;
        const std::string caption = immediateResponseCaption(k);
        if (entry == entries.end()) throw Refusal("frames", problem, caption);
        Refusal refusal(entry->path + ".immediateResponse", problem, caption);
        if (!survey) throw refusal;
        survey->refusals.push_back(refusal);
        survey->frames.insert(static_cast<std::size_t>(entry - entries.begin()));
    }
}

}  // namespace

// Builds the basic parameters, then the frames, checks the references between the frames, lays out
// the image and applies the raw patches last. Any refusal that is not collected in a survey leaves
// as an exception, so an image is returned only when the whole document was built.
FrameFileImage documentFromJson(const Json& doc, bool rules, Survey* survey) {
    const Fields top(doc, "", {"format", "version", "basic", "frames"});
    if (!top.has("format") || top.text("format") != formatName)
        throw Refusal("format", std::string("\"") + formatName + "\" is expected");
    // A document without a version is read as the first version, which also decides the number its
    // frames start from.
    const long long version = top.has("version") ? top.number("version", 0, 1'000'000) : firstFormatVersion;
    if (version < firstFormatVersion || version > formatVersion)
        throw Refusal("version", "version " + std::to_string(firstFormatVersion) + " or " +
                                     std::to_string(formatVersion) + " is expected");
    Builder b;
    const Json* basicRaw = nullptr;
    if (top.has("basic")) {
        const Fields f(top.object("basic"), "basic",
                       {"port", "channelSide", "firstWord", "station", "monitorEntry", "type", "serial",
                        "serialSetting", "initCommand", "raw", markField});
        if (buildRecord(b, rules, b.image->basic, f, survey, [&] { buildBasic(b, f); }) ==
            Taken::outsideRules)
            survey->basic = true;
        basicRaw = f.find("raw");
    }
    std::vector<FrameEntry> entries;
    if (top.has("frames"))
        entries = buildFrames(b, rules, top.array("frames"), "frames", firstFrameNumber(version), survey);
    // A reference is judged against the whole image, so this waits until all the frames are in
    // place.
    if (rules) checkImmediateResponses(b, entries, survey);
    layoutDownloadImage(*b.image);
    // The raw patches come after the layout, so that their bytes stand in the result as given. The
    // covered flags set while the fields were built still refuse a patch on a byte that a field
    // decides.
    if (basicRaw) b.applyRawTo(b.image->basic, b.image->basic, *basicRaw, "basic.raw");
    for (const FrameEntry& e : entries) {
        if (!e.raw) continue;
        FrameRecord& frame = b.image->frames[e.k];
        b.applyRawTo(frame, frame, *e.raw, e.path + ".raw");
    }
    return *b.image;
}

FrameFileImage frameFileFromJsonText(const std::string& text) {
    // The parsed document is a temporary that lives until the call returns, long enough for the
    // pointers to raw kept while building.
    return documentFromJson(parseJsonText(text));
}

}  // namespace vorn::cli
