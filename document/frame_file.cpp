/*
 * Moves the document between disk and memory as the raw bytes of FrameFileImage. Only the first
 * word differs between the two: the file holds the side multiplied by a port factor, memory holds
 * the side alone with the port index kept apart. Loading decodes that word after the bytes are in
 * place, and saving encodes it in a copy that replaceFileContents then writes.
 */
#include "document/frame_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "document/file_replace.h"
#include "document/regular_file.h"
#include "document/reserved_names.h"

namespace vorn {

bool loadFrameFile(const std::string& path, FrameFileImage& image, std::optional<int>& comPortIndex) {
    if (isReservedDeviceName(path)) return false;
    std::FILE* f = openRegularFile(path, "rb");
    if (!f) return false;
    auto bytes = std::make_unique<unsigned char[]>(frameFileSize);
    const std::size_t n = std::fread(bytes.get(), 1, frameFileSize, f);
    const bool failed = std::ferror(f) != 0;  // a directory, or the disk failed part-way
    std::fclose(f);
    if (failed) return false;
    // Nothing in image changes before this point, so the failures above leave it alone. The
    // defaults must go in before the copy: a file of 412 bytes (36 + 376) supplies the basic
    // parameters and frame 0, and frames 1 to 63 keep the defaults.
    applyNewDocument(image);
    std::memcpy(&image, bytes.get(), n);
    comPortIndex.reset();
    if (n < sizeof image.basic.channelSide) return true;
    const DecodedChannelSide decoded = decodeChannelSide(image.basic.channelSide);
    image.basic.channelSide = decoded.channelSide;
    comPortIndex = decoded.comPortIndex;
    return true;
}

std::string frameFileProblem(const std::string& path) {
    namespace fs = std::filesystem;
    if (isReservedDeviceName(path)) return "the name is kept for a device";
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec) return ec.message();
    if (fs::is_directory(st)) return "it is a folder";
    if (!fs::is_regular_file(st)) return "it is no regular file";
    // Cleared so that an error left by an earlier call is not reported if fopen fails without
    // setting errno.
    errno = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return "it could not be read";
    }
    return errno != 0 ? std::strerror(errno) : "it could not be opened";
}

std::optional<std::uintmax_t> frameFileCandidateSize(const std::string& path) {
    if (isReservedDeviceName(path)) return std::nullopt;
    return regularFileSize(path);
}

std::unique_ptr<FrameFileImage> frameFileBytes(const FrameFileImage& image, int comPortIndex) {
    auto out = std::make_unique<FrameFileImage>(image);
    // For example, side 232 with port index 1 is written as 2320, while the caller's image still
    // holds 232.
    out->basic.channelSide = encodeChannelSide(out->basic.channelSide, comPortIndex);
    return out;
}

bool saveFrameFile(const std::string& path, const FrameFileImage& image, int comPortIndex) {
    if (path.empty() || isReservedDeviceName(path)) return false;
    const auto out = frameFileBytes(image, comPortIndex);
    return replaceFileContents(path, out.get(), sizeof *out);
}

}  // namespace vorn
