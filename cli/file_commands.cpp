// vornlink dump and build: a frame file as text or JSON, and the frame file of a JSON.
#include <cstdio>

#include "cli/document_json.h"
#include "cli/document_text.h"
#include "cli/frame_files.h"
#include "cli/output.h"
#include "cli/vornlink.h"

namespace vorn::cli {
namespace {

void printLine(const std::string& line, const Streams& s) { printError(s, line); }

}  // namespace

// The JSON on a terminal holds ASCII only (\u escapes), as the text form shows bytes visibly.
int dumpCommand(const Invocation& inv, const Streams& s) {
    const auto file = readFrameFileBytes(inv.file, s);
    if (!file) return exitFailed;
    std::vector<Refusal> outside;
    Json doc = documentToJson(*file, &outside);
    const std::string text = inv.json ? doc.dump(2, ' ', s.outIsTerminal) + "\n"
                                      : documentText(*file, std::move(doc), s.outIsTerminal);
    std::fwrite(text.data(), 1, text.size(), s.out);
    for (const Refusal& r : outside)
        printLine("vornlink: kept outside the editor's rules: " + refusalLine(r, r.path), s);
    return exitOk;
}

int buildCommand(const Invocation& inv, const Streams& s) {
    const auto text = readWholeFile(inv.file, s);
    if (!text) return exitFailed;
    std::unique_ptr<FrameFileImage> file;
    try {
        file = std::make_unique<FrameFileImage>(frameFileFromJsonText(*text));
    } catch (const JsonSyntaxError& e) {
        printLine("vornlink: " + inv.file + " is not JSON: " + e.what(), s);
        return exitFailed;
    } catch (const Refusal& r) {
        printLine(refusalLine(r, r.path.empty() ? inv.file : r.path), s);
        return exitFailed;
    } catch (const std::exception& e) {
        // Not expected from any text (the fuzz target checks that); a message, never an abort.
        printLine("vornlink: " + inv.file + " cannot be built: " + e.what(), s);
        return exitFailed;
    }
    return writeFrameFileBytes(inv.output, *file, s) ? exitOk : exitFailed;
}

}  // namespace vorn::cli
