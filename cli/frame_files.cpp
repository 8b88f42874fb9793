/*
 * Moves frame files between disk, memory and the editor's pair of images, printing a message for a
 * file that cannot be read or written. Reading goes by length first, so a file of the wrong size
 * is refused before it is opened. loadDocument puts that same check in front of the editor's own
 * loader, and needs the images to exist already.
 */
#include "cli/frame_files.h"

#include <cstdio>

#include "cli/output.h"
#include "document/frame_file.h"
#include "document/regular_file.h"
#include "document/reserved_names.h"

namespace vorn::cli {

std::unique_ptr<FrameFileImage> readFrameFileBytes(const std::string& path, const Streams& s) {
    const auto size = frameFileCandidateSize(path);
    if (size && *size != frameFileSize) {
        std::fprintf(
            s.err,
            "Not a Frame File: %s is not a frame file: a frame file is %zu bytes long, this file %ju "
            "bytes.\n",
            path.c_str(), frameFileSize, *size);
        return nullptr;
    }
    auto file = std::make_unique<FrameFileImage>();
    // An unknown size leaves f null, so a missing file, a failed open and a short read all end in
    // the one message below.
    std::FILE* f = size ? openRegularFile(path, "rb") : nullptr;
    const bool read = f && std::fread(file.get(), 1, frameFileSize, f) == frameFileSize;
    if (f) std::fclose(f);
    if (read) return file;
    printError(s, "File Open Error: Can't open the frame file. (" + path + ")");
    return nullptr;
}

bool writeFrameFileBytes(const std::string& path, const FrameFileImage& file, const Streams& s) {
    // The path tests run first, so an empty path or a reserved device name never reaches
    // writeOutput.
    if (!path.empty() && !isReservedDeviceName(path) && writeOutput(path, &file, sizeof file, s)) return true;
    printError(s, "File Save Error: Can't save the frame file. (" + path + ")");
    return false;
}

bool loadDocument(const std::string& path, const Streams& s) {
    // Only the length check and its messages are wanted here; the bytes are dropped and
    // loadFrameFile takes the path afresh.
    if (!readFrameFileBytes(path, s)) return false;
    std::optional<int> port;
    if (!loadFrameFile(path, *savedImage, port)) {
        printError(s, "File Open Error: Can't open the frame file. (" + path + ")");
        return false;
    }
    copySavedToWork();
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path, const Streams& s) {
    std::FILE* f = openRegularFile(path, "rb");
    std::string text;
    bool failed = f == nullptr;
    if (f) {
        char chunk[4096];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
        // fread gives 0 at the end of the file and on an error alike, so only ferror tells them
        // apart. An empty file therefore succeeds with an empty text.
        failed = std::ferror(f) != 0;
        std::fclose(f);
    }
    if (!failed) return text;
    printError(s, "vornlink: " + path + " cannot be read");
    return std::nullopt;
}

bool prepareDocument() {
    if (!allocateImages()) return false;
    applyNewDocument();
    copySavedToWork();
    return true;
}

}  // namespace vorn::cli
