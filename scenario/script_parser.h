// The scenario language: one statement per line, "#" starts a comment line, on-dialog, on-pump
// and on-file-dialog blocks closed by "end". tests/scenarios/README.md describes every statement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scenario/statements.h"
#include "scenario/tokens.h"

namespace scenario {

struct Script {
    std::string name;  // the file name without folder and extension
    std::vector<Statement> statements;
};

// Parses a whole script; throws ParseError with the line of the first fault.
Script parseScript(std::string_view text, std::string name);

}  // namespace scenario
