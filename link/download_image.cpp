#include "link/download_image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "document/download_layout.h"
#include "document/file_replace.h"
#include "document/frame_image.h"
#include "document/regular_file.h"
#include "document/segment_kind.h"

namespace vorn {
namespace {

template <typename T>
void append(std::vector<std::uint8_t>& out, const T& field) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&field);
    out.insert(out.end(), p, p + sizeof field);
}

// The laid-out workImage as the module takes it: every field byte for byte, text fields
// whole (bytes after their terminator included).
std::vector<std::uint8_t> downloadImageBytes() {
    std::vector<std::uint8_t> out;
    out.reserve(downloadImageMax);
    append(out, workImage->basic.frameDataLength);
    append(out, workImage->basic.frameCount);
    for (const FrameRecord& f : workImage->frames) {
        if (f.frameName[0] == '\0') continue;
        append(out, f.txRx);
        append(out, f.nextFrameOffset);
        append(out, f.frameName);
        append(out, f.header);
        append(out, f.segmentCount);
        append(out, f.arrayCount);
        for (const SegmentDef& s : f.segments)
            if (s.segKind != KindNone) append(out, s);
        append(out, f.tail);
        append(out, f.bcc);
        append(out, f.immediateResponse);
    }
    return out;
}

void showSystemError(ui::Window& owner, const char* text) {
    ui::messageBox(&owner, text, "System Error", ui::Icon::Exclamation, ui::Buttons::Ok);
}

// Why "frame.dwn" could not be written: the description's "Insufficient Hard Disk." where the
// disk is full (or nothing else is found), otherwise what stands in the way: a folder or a FIFO
// of that name, a working folder that takes no new file.
std::string whyNotWritten() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(downloadFileName, ec);
    if (fs::is_directory(status)) return "Frame.dwn cannot be written: it is a folder.";
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status))
        return "Frame.dwn cannot be written: it is no regular file.";
    // The new file goes beside the name: the folder is tried with one of its own.
    const std::string probe = std::string(downloadFileName) + ".probe";
    errno = 0;
    std::FILE* f = fs::exists(probe, ec) ? nullptr : std::fopen(probe.c_str(), "wb");
    const int error = errno;
    if (f) {
        std::fclose(f);
        fs::remove(probe, ec);
    }
    if (f || error == 0 || error == ENOSPC) return "Insufficient Hard Disk.";
    return std::string("Frame.dwn cannot be written in the working folder: ") + std::strerror(error) + ".";
}

// A new file replaces the old one only when written whole, and a link planted at the name is
// replaced instead of followed.
bool writeAll(const std::vector<std::uint8_t>& bytes) {
    return replaceFileContents(downloadFileName, bytes.data(), bytes.size(), SaveKind::workFile);
}

}  // namespace

bool checkImmediateResponses(ui::Window& owner) {
    const auto error = findImmediateResponseError();
    if (!error) return true;
    ui::messageBox(&owner, error->text, immediateResponseCaption(error->frame), ui::Icon::Information,
                   ui::Buttons::Ok);
    return false;
}

bool buildDownloadImage(ui::Window& owner) {
    if (!checkImmediateResponses(owner)) return false;
    layoutDownloadImage();
    if (writeAll(downloadImageBytes())) return true;
    showSystemError(owner, whyNotWritten().c_str());
    return false;
}

std::optional<std::vector<std::uint8_t>> readDownloadImage(ui::Window& owner) {
    std::FILE* f = openRegularFile(downloadFileName, "rb");
    if (!f) {
        showSystemError(owner, "Frame.dwn dose not exist.");
        return std::nullopt;
    }
    // The layout never gives more than downloadImageMax bytes; anything else in workImage
    // did not come from a layout and is not read.
    const std::size_t size = std::size_t{workImage->basic.frameDataLength} + 2;
    std::vector<std::uint8_t> bytes(size <= downloadImageMax ? size : 0);
    const bool complete = !bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    if (complete) return bytes;
    showSystemError(owner, "Frame.dwn dose not exist.");
    return std::nullopt;
}

}  // namespace vorn
