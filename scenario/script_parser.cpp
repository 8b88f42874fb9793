/*
 * Turns script text into a tree of statements in one pass over its lines. Each line is tokenized,
 * its first word selects a Kind, and that Kind reads the arguments. A statement that opens a block
 * waits on a stack, collects the following statements as its body, and joins its parent at the
 * matching end. The first fault throws ParseError, so no partial script is returned.
 */
#include "scenario/script_parser.h"

namespace scenario {
namespace {

Statement readStatement(const Kind& kind, std::vector<Token> tokens, int line, std::string_view source) {
    Arguments a(std::move(tokens), line);
    // The initializer runs left to right, and read must consume the arguments before end() checks
    // for leftovers. The final 0 is endLine, which stays 0 unless an end closes the statement.
    Statement st{kind.read(a), line, std::string(source), {}, 0};
    a.end();
    return st;
}

}  // namespace

Script parseScript(std::string_view text, std::string name) {
    Script script{std::move(name), {}};
    // Open blocks, innermost last; each collects its body until its "end".
    std::vector<Statement> open;
    int lineNumber = 0;
    std::size_t pos = 0;
    // For "a\nb" the positions are 0, 2 and then 4, which is past the size of 3 and ends the loop.
    // Empty text gives one blank line, which is skipped.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;

        std::vector<Token> tokens = tokenizeLine(line, lineNumber);
        // Refers into tokens, so it must not be used after tokens is moved into readStatement.
        const Token& head = tokens.front();
        if (head.quoted) throw ParseError(lineNumber, "a line starts with a statement, not a quoted string");
        if (head.text == "end") {
            if (tokens.size() > 1) throw ParseError(lineNumber, "unexpected argument after end");
            if (open.empty())
                throw ParseError(lineNumber, "end without on-dialog, on-pump or on-file-dialog");
            // Taken off the stack before it is stored, so that open.back() is then the enclosing
            // block.
            Statement done = std::move(open.back());
            open.pop_back();
            done.endLine = lineNumber;
            (open.empty() ? script.statements : open.back().body).push_back(std::move(done));
            continue;
        }
        const Kind* kind = findKind(head.text);
        if (!kind) throw ParseError(lineNumber, "unknown statement \"" + head.text + "\"");
        // Only the innermost block counts: select-file in another block nested in on-file-dialog
        // is refused.
        const bool inFileDialog = !open.empty() && open.back().is<op::OnFileDialog>();
        if (!open.empty() && kind->topLevelOnly)
            throw ParseError(lineNumber,
                             head.text + " inside an " + std::string(open.back().word()) + " block");
        if (kind->word == op::SelectFile::word && !inFileDialog)
            throw ParseError(lineNumber, "select-file outside an on-file-dialog block");
        if (kind->word == op::OnFileDialog::word && inFileDialog)
            throw ParseError(lineNumber, "on-file-dialog inside an on-file-dialog block");
        // Trims the end, so the stored source has neither indentation nor trailing blanks.
        const std::size_t last = line.find_last_not_of(" \t");
        Statement st =
            readStatement(*kind, std::move(tokens), lineNumber, line.substr(first, last - first + 1));
        if (kind->opensBlock) {
            open.push_back(std::move(st));
            continue;
        }
        (open.empty() ? script.statements : open.back().body).push_back(std::move(st));
    }
    // Names the innermost unclosed block and the line that opened it.
    if (!open.empty()) throw ParseError(open.back().line, std::string(open.back().word()) + " without end");
    return script;
}

}  // namespace scenario
