// vornlink's JSON form of a frame document: what the editor saves goes through dump --json and
// build byte for byte, any bytes at all come back without the editor's rules, a value that the
// editor's input rules refuse is refused with the editor's message, its caption and the JSON
// path, and the frames' numbers of versions 1 and 2. Not covered here: the files and the command
// line (tests/integration/cli).
#include "cli/document_json.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "support/documents.h"

namespace vorn::cli {
namespace {

using testing_support::layOut;

// A new document with the port packed into the channelSide word beside the side: port counts from
// 0, so 0 reads back as COM1 and 2 as COM3. The image is kept on the heap because 64 frame records
// of 376 bytes each make about 24 kB.
std::unique_ptr<FrameFileImage> newDocument(int port = 0) {
    auto image = std::make_unique<FrameFileImage>();
    applyNewDocument(*image);
    image->basic.channelSide = encodeChannelSide(image->basic.channelSide, port);
    return image;
}

// The file's bytes through the JSON text and back.
FrameFileImage roundTrip(const FrameFileImage& file, bool rules = true) {
    // The document is dumped to text and parsed again, not handed over as a Json value, so that
    // escapes and number forms are put to the test too. With rules false the reading leaves out
    // the editor's input checks.
    return documentFromJson(Json::parse(documentToJson(file).dump(2)), rules);
}

// Compares the whole image as memory, so leftovers behind the end of a text and layout words count
// as well as the fields that show. A difference in bytes that no editor control displays still
// fails a test.
bool sameBytes(const FrameFileImage& a, const FrameFileImage& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each case is dumped and built with the editor's rules on: a document the editor can make must
// pass its own rules and lose no byte on the way.
TEST(DocumentJson, EditorDocumentsComeBackByteForByte) {
    // name | how the document is made (on a new document, before the port factor)
    const struct {
        const char* name;
        std::function<void(FrameFileImage&)> fill;
        // Counted from 0, so 2 stands for COM3.
        int port;
    } documents[] = {
        {"new document", [](FrameFileImage&) {}, 0},
        {"three frames, RS422 side, COM3", testing_support::fillThreeFrames, 2},
        {"edited, renamed and deleted frames", testing_support::fillEditedDocument, 1},
        {"largest", testing_support::fillLargestDocument, 3},
    };
    // The order of the steps matters: fill sets the fields, layOut then works out the layout from
    // them, and the port is packed last because encodeChannelSide starts from the side that fill
    // left in the word.
    for (const auto& d : documents) {
        auto file = std::make_unique<FrameFileImage>();
        applyNewDocument(*file);
        d.fill(*file);
        layOut(*file);
        file->basic.channelSide = encodeChannelSide(file->basic.channelSide, d.port);
        const auto back = std::make_unique<FrameFileImage>(roundTrip(*file));
        EXPECT_TRUE(sameBytes(*file, *back)) << d.name;
    }
}

// A file of random bytes; every other one with frames not in use and short texts, as documents
// hold them.
std::unique_ptr<FrameFileImage> randomFile(std::mt19937& random, int round) {
    // Each byte takes the low 8 bits of one draw, so the fields get values that no list of the
    // editor holds, and texts may run to the end of their field without a zero byte.
    auto file = std::make_unique<FrameFileImage>();
    auto* bytes = reinterpret_cast<std::uint8_t*>(file.get());
    for (std::size_t i = 0; i < sizeof *file; ++i) bytes[i] = static_cast<std::uint8_t>(random());
    // In even rounds frames 0, 3, 6 and so on get a zero at one of the first four bytes of their
    // name. At byte 0 the name is empty with random bytes left behind it; at byte 2 it is a name
    // of two bytes at most, again with leftovers that the raw part has to carry.
    if (round % 2 == 0)
        for (int k = 0; k < frameCountMax; k += 3) file->frames[k].frameName[random() % 4] = '\0';
    return file;
}

// The generator is seeded with a constant, so a failing round number names the same file on the
// next run. Of the 40 rounds, half have the shortened names.
TEST(DocumentJson, AnyBytesComeBackWithoutTheRules) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 40; ++round) {
        const auto file = randomFile(random, round);
        // The rules are off here: random bytes break them nearly everywhere, and this test is
        // about the bytes alone. AnyFileComesBackThroughBuildWithTheEditorsRules does the same
        // with them on.
        const auto back = std::make_unique<FrameFileImage>(roundTrip(*file, false));
        ASSERT_TRUE(sameBytes(*file, *back)) << "round " << round;
    }
}

// Compares pieces of the dump as text, so the order of the keys and the form of the values are
// fixed along with the values. A change of either changes what users find in their saved JSON and
// shows up here.
TEST(DocumentJson, ReadableFieldsCarryWhatTheEditorShows) {
    auto file = newDocument();
    testing_support::fillEditedDocument(*file);
    layOut(*file);
    const Json doc = documentToJson(*file);
    // A raw key is a byte offset in the record, in decimal, and its value the bytes from there in
    // hex. The command starts at byte 8: "ATDT1" takes bytes 8 to 12 and its zero byte 13, so what
    // is left of the longer text starts at 14.
    EXPECT_EQ(
        doc["basic"].dump(),
        R"({"port":"COM1","channelSide":"RS232 side","station":0,"monitorEntry":"4x32","type":"Dial-Up Modem",)"
        R"("serial":{"baudRate":38400,"dataBits":8,"parity":"None","stopBits":1},"initCommand":"ATDT1",)"
        R"("raw":{"14":"3233343536373839"}})");  // behind "ATDT1": the rest of "ATDT0123456789"
    // The segments are numbered 1, 3, 4 and 5: an empty slot is left out, and the number, not the
    // place in the array, tells which slot an entry belongs to.
    const Json& f = doc["frames"][0];
    EXPECT_EQ(f["header"], "[STX][A][ ]");
    EXPECT_EQ(f["tail"], "[ETX][BCC][CR][LF]");
    EXPECT_EQ(f["segments"].dump(), R"([{"number":1,"kind":"const-ascii","text":"READ","size":4},)"
                                    R"({"number":3,"kind":"const-hex","data":"7E41A00B","size":4},)"
                                    R"({"number":4,"kind":"array-convert","designator":"SD1","size":20},)"
                                    R"({"number":5,"kind":"array-no-convert","designator":"SD2","size":7}])");
    // The rule, data type and complement go out by name, while the mask appears both as its
    // character and as its value: "^" beside 127.
    EXPECT_EQ(f["bcc"].dump(),
              R"({"rule":"XOR 1","mask":"^","maskValue":127,"dataType":"Hex","range":"H[2]~T[0]",)"
              R"("complement":"one's","countControlChar":2,"controlChar":144,"reserved":0})");
    // The name starts at byte 4: "REQ" takes bytes 4 to 6 and its zero byte 7, so the leftovers
    // start at 8.
    EXPECT_EQ(f["raw"].dump(), R"({"8":"4553545F4C4F4E47"})");  // behind "REQ": "EST_LONG"
    // A deleted frame has no name and no readable field, but it is still written because bytes
    // remain in its record: those from byte 5 on spell "LDFRAME", behind the zero that now starts
    // the name. It is third in the array yet has number 5, since frames with nothing to carry are
    // left out.
    EXPECT_EQ(doc["frames"][2].dump(),
              R"({"number":5,"raw":{"5":"4C444652414D45","21":"06","37":"4C44","346":"0F"}})");
}

// The readable text drops a byte that it has no token for, so it cannot rebuild the header by
// itself. The hex beside it holds the complete header, and the reading must prefer it.
TEST(DocumentJson, BytesWithoutATokenGoAsHexBesideTheText) {
    auto file = newDocument();
    FrameRecord& f = file->frames[0];
    setFieldText(f.frameName, "F");
    // 0x02 has the token [STX] and the bracket is written as [[], but 0x85 has none: the text
    // gives two of the three bytes, the hex 02855B all three.
    const std::uint8_t header[] = {0x02, 0x85, '['};
    std::copy(std::begin(header), std::end(header), f.header);
    layOut(*file);
    const Json doc = documentToJson(*file);
    EXPECT_EQ(doc["frames"][0]["header"], "[STX][[]");
    EXPECT_EQ(doc["frames"][0]["headerBytes"], "02855B");
    EXPECT_TRUE(sameBytes(*file, roundTrip(*file)));
}

// The starting point of the refusal cases. It is version 1, so its frames are numbered from 1, and
// it leaves out fields such as the size of the constant, which cases then add or spoil one at a
// time.
Json smallDocument() {
    return Json::parse(R"({"format":"vorn-frame-document","version":1,"frames":[
        {"number":1,"name":"POLL","txRx":"Tx","header":"[STX]","segments":[
          {"number":1,"kind":"const-ascii","text":"AB"},
          {"number":2,"kind":"array-convert","designator":"SD1","size":4}],"tail":"[ETX][BCC]"},
        {"number":2,"name":"ANSWER","txRx":"Rx"}]})");
}

// Applies one change to a fresh copy of the small document, so the cases cannot affect each other.
// It gives the refusal as one line with path, message and caption, or "accepted". An exception of
// another type is not caught and fails the test.
std::string refusalOf(const std::function<void(Json&)>& change) {
    Json doc = smallDocument();
    change(doc);
    try {
        documentFromJson(doc);
    } catch (const Refusal& r) {
        return refusalLine(r, r.path);
    }
    return "accepted";
}

// A path counts array elements from 0, while the editor's messages name a segment or frame by its
// number from 1: the entry segments[0] is reported as the 1th Segment.
TEST(DocumentJson, TheEditorsRulesRefuseWithItsMessagesAndThePath) {
    // The unchanged document has to pass first; otherwise a refusal below could come from the
    // document itself and not from the change.
    EXPECT_EQ(refusalOf([](Json&) {}), "accepted");
    // what is changed | the refusal
    const struct {
        std::function<void(Json&)> change;
        const char* refusal;
    } cases[] = {
        {[](Json& d) {
             // The hex is well formed, two digits for each of two bytes, so it is the constant
             // itself that is refused and not its notation.
             d["frames"][0]["segments"][0] = {{"number", 1}, {"kind", "const-hex"}, {"data", "0041"}};
         },
         "frames[0].segments[0].data: Invalid Constant. (Input Error:1th Segment)"},
        {[](Json& d) { d["frames"][0]["segments"][0]["text"] = ""; },
         "frames[0].segments[0].text: Constant is not defined. (Input Error:1th Segment)"},
        {[](Json& d) { d["frames"][0]["segments"][0]["text"] = std::string(32, 'x'); },
         "frames[0].segments[0].text: ASCII Constant's Max input number is 31. (Input Error:1th Segment)"},
        {[](Json& d) { d["frames"][0]["segments"][0]["size"] = 3; },
         "frames[0].segments[0].size: the size of a constant is the number of its bytes, 2"},
        {[](Json& d) { d["frames"][0]["name"] = ""; },
         "frames[0].name: Frame Name is not defined. (Input Error)"},
        {[](Json& d) { d["frames"][0]["txRx"] = 0; }, "frames[0].txRx: Tx/Rx is not selected. (Input Error)"},
        {[](Json& d) { d["frames"][0]["segments"][1]["size"] = 0; },
         "frames[0].segments[1].size: Invalid Array Size (Input Error:2th Segment)"},
        {[](Json& d) { d["frames"][0]["segments"][1]["size"] = 300; },
         "frames[0].segments[1].size: an array has at most 255 elements"},
        {[](Json& d) { d["frames"][0]["segments"][1]["designator"] = "RD1"; },
         "frames[0].segments[1].designator: Invalid Array (Input Error:2th Segment)"},
        {[](Json& d) { d["frames"][0]["segments"][1]["designator"] = std::string(32, 'S'); },
         "frames[0].segments[1].designator: an array designator has at most 31 characters"},
        {[](Json& d) {
             // The new entry is third in the array but has number 5, so path and message differ:
             // segments[2] against 5th Segment. Its designator skips SD2, which would follow SD1.
             d["frames"][0]["segments"].push_back(
                 {{"number", 5}, {"kind", "array-convert"}, {"designator", "SD3"}, {"size", 1}});
         },
         "frames[0].segments[2].designator: Invalid Array (Input Error:5th Segment)"},
        {[](Json& d) { d["frames"][0]["segments"][1]["size"] = 128; },
         "frames[0].segments: Invalid Segment Size (Input Error)"},
        {[](Json& d) {
             // Adds segments 3 to 6 with SD2 to SD5, which makes five arrays with the SD1 already
             // there, one above the limit. The designators run on without a gap and the sizes stay
             // at 1, so that no earlier rule refuses first. The path is that of the list, as no
             // single segment is at fault.
             for (int n = 3; n <= 6; ++n)
                 d["frames"][0]["segments"].push_back({{"number", n},
                                                       {"kind", "array-convert"},
                                                       {"designator", "SD" + std::to_string(n - 1)},
                                                       {"size", 1}});
         },
         "frames[0].segments: You must not set array size larger than 4. (Input Error)"},
        {[](Json& d) { d["frames"][0]["segments"][1]["kind"] = 4; },
         "frames[0].segments[1].kind: Data Type is not selected after selecting array (Input Error:2th "
         "Segment)"},
        {[](Json& d) { d["frames"][1]["immediateResponse"] = "NOPE"; },
         "frames[1].immediateResponse: Frame for immediate reponse frame is not defined. (Input Error:2th "
         "Frame)"},
        {[](Json& d) {
             // Both changes are needed: the name must be that of a defined frame to get past the
             // check of the case before, and only then does the kind of POLL's array matter. The
             // path is that of the frame that refers to POLL, not of POLL.
             d["frames"][0]["segments"][1]["kind"] = "array-no-convert";
             d["frames"][1]["immediateResponse"] = "POLL";
         },
         "frames[1].immediateResponse: Array Type could not be used in immediate response. (Input Error:2th "
         "Frame)"},
        {[](Json& d) { d["frames"][0]["header"] = "[STX][XYZ]"; },
         "frames[0].header: [XYZ] names no control character of this list"},
        {[](Json& d) { d["frames"][0]["header"] = "[BCC]"; },
         "frames[0].header: [BCC] names no control character of this list"},
        {[](Json& d) { d["frames"][0]["nmae"] = "X"; }, "frames[0].nmae: unknown field"},
        {[](Json& d) { d["frames"][0]["name"] = "SIXTEEN_LETTERS_"; },
         "frames[0].name: at most 15 characters are allowed"},
        {[](Json& d) { d["frames"][0]["name"] = "\u0100"; },
         "frames[0].name: a character beyond U+00FF cannot be stored: the document holds one byte a "
         "character"},
        {[](Json& d) {
             // Byte 4 is the first of the frame's name. Were it taken from raw too, two fields
             // could give the same byte different values.
             d["frames"][0]["raw"] = {{"4", "41"}};
         },
         "frames[0].raw.4: byte 4 is given by a readable field; change that field instead"},
        {[](Json& d) {
             // Seven bytes from 370 on would end at 377, one past the record; six would just fit.
             d["frames"][0]["raw"] = {{"370", "41414141414141"}};
         },
         "frames[0].raw.370: the bytes run past the end of the record (376 bytes)"},
        {[](Json& d) { d["frames"][1]["number"] = 1; }, "frames[1].number: frame 1 is given twice"},
        {[](Json& d) {
             d["basic"] = {{"port", "COM5"}};
         },
         "basic.port: one of \"COM1\" to \"COM4\" is expected"},
        {[](Json& d) { d["format"] = "other"; }, "format: \"vorn-frame-document\" is expected"},
        // Paths at the top of the document.
        {[](Json& d) { d["extra"] = 1; }, "extra: unknown field"},
        {[](Json& d) { d["frames"] = 1; }, "frames: an array is expected, not number"},
        // What the editor's controls cannot produce: a value of no list, a number in a named field.
        {[](Json& d) {
             d["basic"] = {{"station", 99}};
         },
         "basic.station: a number from 0 to 31 is expected"},
        {[](Json& d) {
             // No channel side is given, so the one of a new document, RS232, decides which list
             // of baud rates applies.
             d["basic"] = {{"serial", {{"baudRate", 76800}}}};
         },
         "basic.serial.baudRate: 76800 is on the Baud Rate list of the RS422 side only"},
        {[](Json& d) {
             // The types on offer depend on the side, so the refusal lists those of the RS422 side
             // and not the modem types of the other.
             d["basic"] = {{"channelSide", "RS422 side"}, {"type", 3}};
         },
         "basic.type: one of \"RS 422\", \"RS 485\" is expected"},
        {[](Json& d) {
             d["basic"] = {{"channelSide", 300}};
         },
         "basic.channelSide: one of \"RS232 side\", \"RS422 side\" is expected"},
        {[](Json& d) {
             d["basic"] = {{"monitorEntry", 2}};
         },
         "basic.monitorEntry: one of \"4x32\", \"16x20\" is expected"},
        {[](Json& d) {
             // A packed word is refused by name whatever its value, because the readable serial
             // object gives the same settings and the two could disagree.
             d["basic"] = {{"serialSetting", 0x17}};
         },
         "basic.serialSetting: the editor packs the serial settings from its lists: give them as serial"},
        {[](Json& d) {
             // As with the serial settings, the word has readable fields of its own, port and
             // channelSide, and the message leads there.
             d["basic"] = {{"firstWord", 0}};
         },
         "basic.firstWord: the editor writes the port and the channel side into the first word: give them as "
         "port and channelSide"},
        {[](Json& d) { d["frames"][0]["txRx"] = 3; }, "frames[0].txRx: one of \"Tx\", \"Rx\" is expected"},
        {[](Json& d) {
             d["frames"][0]["bcc"] = {{"rule", 9}};
         },
         "frames[0].bcc.rule: one of \"Default\", \"SUM 1\", \"SUM 2\", \"XOR 1\", \"XOR 2\", \"MUL 1\", "
         "\"MUL 2\" "
         "is expected"},
    };
    // EXPECT and not ASSERT, so one wrong message does not hide those of the cases after it.
    for (const auto& c : cases) EXPECT_EQ(refusalOf(c.change), c.refusal);
}

// A frame the editor cannot hold: what a Read from a module holding designator D0100 gives.
std::unique_ptr<FrameFileImage> fileWithD0100() {
    // layOut comes after the fill, since the lengths and offsets depend on the segments. The
    // designator breaks the editor's rules, which makes this the record that the tests of the
    // asDumped mark start from.
    auto file = newDocument();
    testing_support::fillDesignatorD0100(*file);
    layOut(*file);
    return file;
}

// Files that break the rules still build here, because the dump marks each record outside them
// with asDumped and an unedited marked record is taken as it stands. Without the mark, a document
// read from a module could be dumped but not built again.
TEST(DocumentJson, AnyFileComesBackThroughBuildWithTheEditorsRules) {
    std::mt19937 random(20240612);
    const auto d0100 = fileWithD0100();
    EXPECT_TRUE(sameBytes(*d0100, frameFileFromJsonText(documentToJson(*d0100).dump(2))));
    for (int round = 0; round < 100; ++round) {
        const auto file = randomFile(random, round);
        const std::string text = documentToJson(*file).dump(2);
        const auto back = std::make_unique<FrameFileImage>(frameFileFromJsonText(text));
        ASSERT_TRUE(sameBytes(*file, *back)) << "round " << round;
    }
}

TEST(DocumentJson, DumpNamesWhatBreaksTheRulesAndMarksItsRecord) {
    const auto file = fileWithD0100();
    // Set after the layout and outside 0 to 31, so the basic record breaks a rule as well and both
    // kinds of record are marked.
    file->basic.stationNo = 99;
    std::vector<Refusal> outside;
    const Json doc = documentToJson(*file, &outside);
    // ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_EQ(outside[0].path + ": " + outside[0].message,
              "basic.station: a number from 0 to 31 is expected");
    // The only segment dumped is number 2: the path says segments[0], the caption 2th Segment.
    EXPECT_EQ(outside[1].path + ": " + outside[1].message + " (" + outside[1].caption + ")",
              "frames[0].segments[0].designator: Invalid Array (Input Error:2th Segment)");
    // The mark: the CRC-32 of the record's bytes without its layout words.
    EXPECT_TRUE(doc["basic"]["asDumped"].is_string());
    // 32 bits as hex make eight digits, so the length holds only if leading zeros are written.
    EXPECT_EQ(doc["frames"][0]["asDumped"].get<std::string>().size(), 8u);
    // An editor's document has no mark and nothing to say.
    auto plain = newDocument();
    testing_support::fillEditedDocument(*plain);
    layOut(*plain);
    // The list still has the two entries of the dump before. Finding it empty afterwards shows
    // that documentToJson clears it and does not add to it. The search runs over the whole text,
    // so a mark on the basic record would be found too.
    EXPECT_EQ(documentToJson(*plain, &outside).dump().find("asDumped"), std::string::npos);
    EXPECT_TRUE(outside.empty());
}

// The mark lets a record past the rules only while its bytes still match it. A new name alone
// therefore brings up the old fault in the designator, while a designator that the rules accept
// builds even though the mark no longer matches.
TEST(DocumentJson, AMarkedRecordThatWasEditedIsCheckedByEveryRule) {
    const auto file = fileWithD0100();
    // what is edited in the marked frame | the refusal ("built": taken)
    const struct {
        std::function<void(Json&)> edit;
        const char* refusal;
    } cases[] = {
        {[](Json&) {}, "built"},
        {[](Json& f) { f["name"] = "RECEIVE"; },
         "frames[0].segments[0].designator: Invalid Array (Input Error:2th Segment)"},
        {[](Json& f) { f["segments"][0]["designator"] = "RD1"; }, "built"},
        // Other frames laid out around it do not count as an edit of it.
        {[](Json&) {}, "built"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Json doc = documentToJson(*file);
        cases[i].edit(doc["frames"][0]);
        // The index ties this step to the last row, so a row put in before that one must change
        // it. The new frame stands first in the array, which moves the marked one to frames[1],
        // and a second frame changes the layout words, which the mark leaves out.
        if (i == 3) doc["frames"].insert(doc["frames"].begin(), Json{{"number", 1}, {"name", "FIRST"}});
        std::string got = "built";
        try {
            documentFromJson(doc);
        } catch (const Refusal& r) {
            got = refusalLine(r, r.path);
        }
        EXPECT_EQ(got, cases[i].refusal) << i;
    }
}

// The JSON text as build reads it: the refusal, or "built".
std::string textRefusal(const std::string& text) {
    // Text that is not JSON has no path to name, so it gets a prefix of its own. The caption is
    // left out here, unlike in refusalOf.
    try {
        frameFileFromJsonText(text);
    } catch (const JsonSyntaxError& e) {
        return std::string("not JSON: ") + e.what();
    } catch (const Refusal& r) {
        return r.path + ": " + r.message;
    }
    return "built";
}

// A double ends near 1.8e308, so 1e400 does not fit and is refused with its path. The 30-digit
// version fits a double but no 64-bit integer, so it gets as far as the field, which then refuses
// it for not being a whole number.
TEST(DocumentJson, TheTextIsRefusedWhereItCannotBeTakenAsItStands) {
    // Ends in a comma inside the open object, so each text below has to bring at least one field
    // and the closing brace.
    constexpr const char* head = R"({"format":"vorn-frame-document",)";
    // text after the head | the refusal
    const struct {
        std::string text;
        const char* refusal;
    } cases[] = {
        {R"("version":1})", "built"},
        // Numbers beyond what a double holds, anywhere.
        {R"("version":1e400})", "version: the number 1e400 is beyond what a double holds"},
        {R"("version":-1e400})", "version: the number -1e400 is beyond what a double holds"},
        {R"("frames":[{"number":1},{"number":2,"raw":{"0":1e999}}]})",
         "frames[1].raw.0: the number 1e999 is beyond what a double holds"},
        // A key given twice would otherwise be taken silently, the last one winning.
        {R"("version":1,"version":1})", "version: the key is given twice"},
        {R"("frames":[{"number":1,"name":"A","name":"B"}]})", "frames[0].name: the key is given twice"},
        // U+0000 ends a text in the document: the rest would be lost.
        {"\"frames\":[{\"number\":1,\"name\":\"PO\\u0000LL\"}]}",
         "frames[0].name: U+0000 cannot be stored: a text of the document ends at its first zero byte"},
        {"\"basic\":{\"in\\u0000it\":1}}",
         "basic: U+0000 cannot be stored: a text of the document ends at its "
         "first zero byte"},
        // Other numbers that no field takes are refused by the field.
        {R"("version":1.5})", "version: a whole number is expected, not number"},
        {R"("version":123456789012345678901234567890})", "version: a whole number is expected, not number"},
    };
    for (const auto& c : cases) EXPECT_EQ(textRefusal(head + c.text), c.refusal) << c.text;
    // Compares only the start, up to the error's number, as the rest of the message is the JSON
    // library's own wording.
    EXPECT_EQ(textRefusal("{\"format\":").rfind("not JSON: [json.exception.parse_error.101]", 0), 0u);
}

// Version 2, which dump writes, numbers the frames 0..63 as the editor's frame list does; version
// 1, and a document without a version (as written before version 2), numbers them 1..64.
TEST(DocumentJson, FramesAreNumberedFromZeroInVersionTwoAndFromOneBefore) {
    // the version field ("": none) | the frames' numbers | the frames built (nothing: refused) |
    // the refusal
    const struct {
        const char* version;
        std::vector<int> numbers;
        // Indexes into the image's frames, from 0 in both versions: numbers 1 and 64 of version 1
        // land in 0 and 63.
        std::vector<int> built;
        const char* refusal;
    } cases[] = {
        {R"("version":2,)", {0, 63}, {0, 63}, "built"},
        {R"("version":2,)", {64}, {}, "frames[0].number: a number from 0 to 63 is expected"},
        {R"("version":2,)", {5, 5}, {}, "frames[1].number: frame 5 is given twice"},
        {R"("version":1,)", {1, 64}, {0, 63}, "built"},
        {R"("version":1,)", {0}, {}, "frames[0].number: a number from 1 to 64 is expected"},
        {R"("version":1,)", {5, 5}, {}, "frames[1].number: frame 5 is given twice"},
        {"", {1, 64}, {0, 63}, "built"},
        {"", {0}, {}, "frames[0].number: a number from 1 to 64 is expected"},
        {R"("version":0,)", {1}, {}, "version: version 1 or 2 is expected"},
        {R"("version":3,)", {1}, {}, "version: version 1 or 2 is expected"},
    };
    for (const auto& c : cases) {
        // Each number becomes a frame named after it: 0 and 63 give F0 and F63, separated by a
        // comma that the first one goes without.
        std::string frames;
        for (const int n : c.numbers)
            frames += (frames.empty() ? "" : ",") + std::string(R"({"number":)") + std::to_string(n) +
                      R"(,"name":"F)" + std::to_string(n) + R"(","txRx":"Tx"})";
        const std::string text =
            std::string(R"({"format":"vorn-frame-document",)") + c.version + R"("frames":[)" + frames + "]}";
        SCOPED_TRACE(text);
        EXPECT_EQ(textRefusal(text), c.refusal);
        // A refused text has no image to look at, and reading it again below would throw out of
        // the test.
        if (c.built.empty()) continue;
        const auto file = std::make_unique<FrameFileImage>(frameFileFromJsonText(text));
        // Collects the frames in use, those with a name, so that a frame landing in an extra or
        // wrong slot is noticed as well as a missing one.
        std::vector<int> named;
        for (int k = 0; k < frameCountMax; ++k)
            if (file->frames[k].frameName[0] != '\0') named.push_back(k);
        EXPECT_EQ(named, c.built);
        // The name keeps the number as the JSON gave it, so the first slot holds F0 in version 2
        // and F1 in version 1. This shows that the number was shifted and the content was not
        // mixed up.
        EXPECT_EQ(fieldText(file->frames[c.built[0]].frameName), "F" + std::to_string(c.numbers[0]));
    }
    // Without a number the refusal gives the numbers of the version.
    EXPECT_EQ(textRefusal(R"({"format":"vorn-frame-document","version":2,"frames":[{"name":"A"}]})"),
              "frames[0].number: the frame's number (0 to 63) is missing");
    EXPECT_EQ(textRefusal(R"({"format":"vorn-frame-document","frames":[{"name":"A"}]})"),
              "frames[0].number: the frame's number (1 to 64) is missing");
}

// Uses the first and the last slot, where a count that is off by one shows. The 62 blank frames
// between them are not written, so the last stands at index 1 with number 63.
TEST(DocumentJson, DumpWritesVersionTwoWithTheFrameListsNumbers) {
    auto file = newDocument();
    setFieldText(file->frames[0].frameName, "FIRST");
    setFieldText(file->frames[63].frameName, "LAST");
    layOut(*file);
    const Json doc = documentToJson(*file);
    EXPECT_EQ(doc["version"], 2);
    ASSERT_EQ(doc["frames"].size(), 2u);
    EXPECT_EQ(doc["frames"][0]["number"], 0);
    EXPECT_EQ(doc["frames"][0]["name"], "FIRST");
    EXPECT_EQ(doc["frames"][1]["number"], 63);
    EXPECT_EQ(doc["frames"][1]["name"], "LAST");
}

TEST(DocumentJson, BuildLaysTheDocumentOutAsSaveDoes) {
    const auto file = std::make_unique<FrameFileImage>(documentFromJson(smallDocument()));
    // Two frames: 32 + 2 x 38 + 40 and 32 + 40 bytes after the 4-byte head.
    EXPECT_EQ(file->basic.frameDataLength, 4 + 148 + 72 - 2);
    EXPECT_EQ(file->basic.frameCount, 2);
    // The second frame starts at byte 152, counted from the start of the head and not from the end
    // of the first frame. The last frame has 0, as nothing follows it.
    EXPECT_EQ(file->frames[0].nextFrameOffset, 4 + 148);
    EXPECT_EQ(file->frames[1].nextFrameOffset, 0);
    // Stored from 0, so the segment with number 2 in the JSON has index 1.
    EXPECT_EQ(file->frames[0].segments[1].segIndex, 1);
    EXPECT_EQ(file->frames[0].segmentCount, 2);
    EXPECT_EQ(file->frames[0].arrayCount, 1);
    // [BCC] is stored as a marker byte in the tail; in a header the same token is refused.
    EXPECT_EQ(file->frames[0].tail[1], bccMarker);
    // An unused slot carries a value of its own, so a reader can tell it from a segment in use.
    EXPECT_EQ(file->frames[0].segments[2].segIndex, unusedSegIndex);
}

}  // namespace
}  // namespace vorn::cli
