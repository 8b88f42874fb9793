// vornlink dump: a frame file as the JSON form, every field the editor shows by name, what has
// no readable form under "raw", the records outside the editor's rules marked.
#include <memory>

#include "cli/document_fields.h"
#include "cli/document_json.h"
#include "editor/text_codecs.h"

namespace vorn::cli {
namespace {

template <std::size_t N>
Json textJson(const char (&field)[N]) {
    return bytesToUtf8(fieldText(field));
}

// The list in the editor's control text; the bytes too when the text does not give them back
// (a byte of 0x80 and above has no token, "[" and "]" cannot be typed).
void listJson(Json& out, const char* name, const std::uint8_t (&list)[8], std::span<const Mnemonic> table) {
    const std::string text = formatControlText(list, table);
    out[name] = bytesToUtf8(text);
    const std::vector<std::uint8_t> bytes = listBytesOf(list);
    if (parsedList(text, table) != bytes) out[std::string(name) + "Bytes"] = hexText(bytes);
}

// "H[1]~T[0]" when the nine bytes have that shape, with the indexes as decimal numbers.
std::optional<std::string> rangeText(const std::uint8_t (&r)[9]) {
    const auto letter = [](std::uint8_t c) { return c == 'H' || c == 'T'; };
    if (!letter(r[0]) || r[1] != '[' || r[3] != ']' || r[4] != '~' || !letter(r[5]) || r[6] != '[' ||
        r[8] != ']')
        return std::nullopt;
    return std::string(1, static_cast<char>(r[0])) + "[" + std::to_string(r[2]) + "]~" +
           static_cast<char>(r[5]) + "[" + std::to_string(r[7]) + "]";
}

Json bccJson(const BccSpec& b) {
    Json out;
    out["rule"] = named(ruleNames, b.bccRule);
    out["mask"] = named(maskNames, b.maskOp);
    out["maskValue"] = b.maskValue;
    out["dataType"] = named(dataTypeNames, b.bccDataType);
    if (const auto range = rangeText(b.bccRange))
        out["range"] = *range;
    else
        out["rangeBytes"] = hexText(b.bccRange);
    out["complement"] = named(complementNames, complementCode(b.bccOptions));
    out["countControlChar"] = countDoubledCode(b.bccOptions);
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
        const std::size_t count = std::min<std::size_t>(s.segSize, sizeof s.segData);
        out["data"] = hexText(bytesOf(s.segData, count));
        break;
    }
    case KindArrayConvert:
    case KindArrayNoConvert:
        out["designator"] = textJson(s.segData);
        break;
    default:
        return out;  // a kind of no known form: its data and size are raw bytes
    }
    out["size"] = static_cast<int>(s.segSize);
    return out;
}

Json frameJson(const FrameRecord& f, int k) {
    Json out;
    out["number"] = k + firstFrameNumber(formatVersion);
    out["name"] = textJson(f.frameName);
    out["txRx"] = named(txRxNames, f.txRx);
    listJson(out, "header", f.header, headerMnemonics);
    Json segments = Json::array();
    for (int i = 0; i < segmentsPerFrame; ++i)
        if (f.segments[i].segKind != KindNone) segments.push_back(segmentJson(f.segments[i], i + 1));
    out["segments"] = segments;
    listJson(out, "tail", f.tail, tailMnemonics);
    out["bcc"] = bccJson(f.bcc);
    if (f.immediateResponse[0] != '\0') out["immediateResponse"] = textJson(f.immediateResponse);
    return out;
}

// The packed serial settings as the four lists show them, when they read back as they are.
std::optional<Json> serialJson(std::uint16_t w) {
    const int baud = w & 0x0F;
    const int parity = w & 0x60;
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
    if (encodeChannelSide(decoded.channelSide, decoded.comPortIndex) != b.channelSide)
        out["firstWord"] = static_cast<int>(b.channelSide);
    out["station"] = b.stationNo;
    out["monitorEntry"] = named(monitorEntryNames, b.monitorEntry);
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
    for (int k = 0; k < frameCountMax; ++k)
        if (file.frames[k].frameName[0] != '\0') frames.push_back(frameJson(file.frames[k], k));
    out["frames"] = frames;
    return out;
}

}  // namespace

Json documentToJson(const FrameFileImage& file, std::vector<Refusal>* outsideRules) {
    Json doc = readableJson(file);
    const auto built = std::make_unique<FrameFileImage>(documentFromJson(doc, false));
    const RawPatches basicRaw =
        differences(bytesOf(&file.basic, sizeof file.basic), bytesOf(&built->basic, sizeof built->basic));
    if (!basicRaw.empty()) doc["basic"]["raw"] = rawToJson(basicRaw);
    Json frames = Json::array();
    std::vector<int> frameOf;  // the frame of each entry
    std::size_t next = 0;      // the next frame in use in doc["frames"]
    for (int k = 0; k < frameCountMax; ++k) {
        const RawPatches raw = differences(bytesOf(&file.frames[k], sizeof(FrameRecord)),
                                           bytesOf(&built->frames[k], sizeof(FrameRecord)));
        const bool used = file.frames[k].frameName[0] != '\0';
        if (!used && raw.empty()) continue;
        Json entry = used ? doc["frames"][next++] : Json{{"number", k + firstFrameNumber(formatVersion)}};
        if (!raw.empty()) entry["raw"] = rawToJson(raw);
        frames.push_back(entry);
        frameOf.push_back(k);
    }
    doc["frames"] = frames;
    // What breaks the editor's rules is marked, so that build takes it as it stands.
    Survey survey;
    documentFromJson(doc, true, &survey);
    if (survey.basic) doc["basic"][markField] = markText(markOf(file.basic));
    for (std::size_t i : survey.frames)
        doc["frames"][i][markField] = markText(markOf(file.frames[frameOf[i]]));
    if (outsideRules) *outsideRules = survey.refusals;
    return doc;
}

}  // namespace vorn::cli
