// Frame files as vornlink reads and writes them: whole frame files only (a file of another length
// is refused, as the editor refuses it unless a person agrees), written as the editor writes
// them, a new file replacing the old one only when complete.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/invocation.h"
#include "document/frame_image.h"

namespace vorn::cli {

// The file's bytes as they stand (the first word with its port factor); nothing after the error
// has been printed ("File Open Error: Can't open the frame file. (PATH)").
std::unique_ptr<FrameFileImage> readFrameFileBytes(const std::string& path, const Streams& s);

// Writes the bytes into the output named by -o (cli/output.h); false after "File Save Error:
// Can't save the frame file. (PATH)".
bool writeFrameFileBytes(const std::string& path, const FrameFileImage& file, const Streams& s);

// The editor's Open: the file read into savedImage and copied into workImage; false after the
// error has been printed. The port the file was saved with is not taken: vornlink's --port is.
bool loadDocument(const std::string& path, const Streams& s);

// The bytes of a regular file; nothing after "vornlink: PATH cannot be read".
std::optional<std::string> readWholeFile(const std::string& path, const Streams& s);

// A new document in both copies (the editor's start without a file).
bool prepareDocument();

}  // namespace vorn::cli
