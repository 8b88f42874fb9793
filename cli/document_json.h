// vornlink's JSON form of a frame document (dump --json, build). Every field the editor shows has
// a readable form: the basic parameters by name and value, each frame in use with its name,
// Tx/Rx, header and tail in the editor's bracketed control text, its segments and its BCC
// settings. What no readable field gives (the bytes behind a text's terminator, the rest of a
// header list after its end byte, the bytes of a frame not in use, layout words that differ from
// a fresh layout) is kept under "raw" as hex bytes by offset, so a frame file goes through
// JSON and back byte for byte.
#pragma once

#include <cstddef>
#include <set>
#include <vector>

#include "cli/json_fields.h"
#include "document/frame_image.h"

namespace vorn::cli {

// The bytes of a frame file (its first word holding the port factor) as JSON. A record (the
// basic parameters, a frame) that breaks a rule of the editor's (a value its controls cannot
// produce, an input rule, an immediate-response reference) gets the mark "asDumped", which
// makes build take it as it stands while it is not edited; outsideRules, when given, receives
// the first broken rule of each such record. So build gives back any 24,100-byte file.
Json documentToJson(const FrameFileImage& file, std::vector<Refusal>* outsideRules = nullptr);

// What a build with the rules found outside them, record by record (the first broken rule of
// each), instead of refusing: dump's survey of a file.
struct Survey {
    std::vector<Refusal> refusals;
    bool basic = false;
    std::set<std::size_t> frames;  // entries of "frames"
};

// The bytes of the frame file that the JSON describes. With editorRules, the basic parameters
// must hold only what the editor's controls produce, every frame in use must pass the editor's
// input rules and every immediate-response reference must hold, as the segment editor's OK and
// the editor's Save demand, except in a record that carries dump's mark and is as dump gave it;
// the layout words are then computed as Save computes them, and "raw" goes last. A value that
// is refused throws Refusal; with a survey, a record that breaks a rule is noted there and built
// without them instead.
FrameFileImage documentFromJson(const Json& doc, bool editorRules = true, Survey* survey = nullptr);

// What build makes of a JSON text: parseJsonText, then documentFromJson with the editor's
// rules. Throws JsonSyntaxError or Refusal; nothing else for any text.
FrameFileImage frameFileFromJsonText(const std::string& text);

}  // namespace vorn::cli
