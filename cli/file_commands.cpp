// vornlink dump and build: a frame file as text or JSON, and the frame file of a JSON.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/document_json.h"
#include "cli/document_text.h"
#include "cli/frame_files.h"
#include "cli/vornlink.h"
#include "document/regular_file.h"

namespace vorn::cli {
namespace {

std::optional<std::string> readText(const std::string& path, const Streams& s) {
    std::FILE* f = regularFileSize(path) ? openRegularFile(path, "rb") : nullptr;
    if (!f) {
        std::fprintf(s.err, "vornlink: %s cannot be read\n", path.c_str());
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (!failed) return text;
    std::fprintf(s.err, "vornlink: %s cannot be read\n", path.c_str());
    return std::nullopt;
}

}  // namespace

int dumpCommand(const Invocation& inv, const Streams& s) {
    const auto file = readFrameFileBytes(inv.file, s);
    if (!file) return exitFailed;
    const std::string text = inv.json ? documentToJson(*file).dump(2) + "\n" : documentText(*file);
    std::fputs(text.c_str(), s.out);
    return exitOk;
}

int buildCommand(const Invocation& inv, const Streams& s) {
    const auto text = readText(inv.file, s);
    if (!text) return exitFailed;
    Json doc;
    try {
        doc = Json::parse(*text);
    } catch (const Json::parse_error& e) {
        std::fprintf(s.err, "vornlink: %s is not JSON: %s\n", inv.file.c_str(), e.what());
        return exitFailed;
    }
    std::unique_ptr<FrameFileImage> file;
    try {
        file = std::make_unique<FrameFileImage>(documentFromJson(doc));
    } catch (const Refusal& r) {
        const std::string where = r.path.empty() ? inv.file : r.path;
        if (r.caption.empty())
            std::fprintf(s.err, "%s: %s\n", where.c_str(), r.message.c_str());
        else
            std::fprintf(s.err, "%s: %s (%s)\n", where.c_str(), r.message.c_str(), r.caption.c_str());
        return exitFailed;
    }
    return writeFrameFileBytes(inv.output, *file, s) ? exitOk : exitFailed;
}

}  // namespace vorn::cli
