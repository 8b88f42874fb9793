// What dump asks of build: a build that notes, record by record, what breaks the editor's rules
// instead of refusing it. Only cli includes this header.
#pragma once

#include <set>
#include <vector>

#include "cli/json_fields.h"
#include "document/frame_image.h"

namespace vorn::cli {

// What a build with the rules found outside them, record by record (the first broken rule of
// each), instead of refusing: dump's survey of a file.
struct Survey {
    std::vector<Refusal> refusals;
    bool basic = false;
    std::set<std::size_t> frames;  // entries of "frames"
};

// The frame file of the JSON, with the editor's rules or without; with a survey, a record that
// breaks a rule is noted there and built without them.
FrameFileImage buildDocument(const Json& doc, bool rules, Survey* survey = nullptr);

}  // namespace vorn::cli
