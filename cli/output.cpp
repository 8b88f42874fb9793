#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "document/file_replace.h"
#include "monitor/capture.h"
#include "monitor/capture_file.h"
#include "platform/system/system.h"
#include "platform/ui/console.h"

namespace vorn::cli {
namespace {

constexpr unsigned char firstShown = 0x20;
constexpr unsigned char lastShown = 0x7E;

// Flushes the stream; the error number of the failure when it or an earlier write failed
// (0 when the stream kept none).
std::optional<int> streamFailure(std::FILE* f) {
    errno = 0;
    const bool flushed = std::fflush(f) == 0;
    const int error = errno;
    if (flushed && !std::ferror(f)) return std::nullopt;
    return flushed ? 0 : error;
}

std::string failureText(const char* stream, int error) {
    return std::string("vornlink: ") + stream + " could not be written" +
           (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) + "\n";
}

}  // namespace

bool writeOutput(const std::string& path, const void* data, std::size_t size, const Streams& s) {
    if (path != standardOutputName) return replaceFileContents(path, data, size, SaveKind::output);
    // A failed write is found again by finishStreams, which says so.
    ui::console::writeBytes(s.out, std::string_view(static_cast<const char*>(data), size));
    return true;
}

bool outputCanBeWritten(const std::string& path) {
    namespace fs = std::filesystem;
    if (path == standardOutputName) return true;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) return false;
    if (fs::exists(status) && !fs::is_regular_file(status)) return true;
    if (fs::is_regular_file(status))
        if (std::FILE* f = std::fopen(path.c_str(), "r+b")) {
            std::fclose(f);
            return true;
        }
    // The save's new file goes beside the target: the folder is tried with one of its own.
    const std::string probe = path + ".vorn-" + std::to_string(sys::currentProcessId()) + ".probe";
    if (fs::exists(probe, ec)) return false;
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return false;
    std::fclose(f);
    fs::remove(probe, ec);
    return true;
}

bool writeCaptureOutput(ui::Window& dlg, const std::string& path, const Streams& s) {
    if (path != standardOutputName) return writeCapture(dlg, path, SaveKind::output);
    const std::string bytes = captureFileContents(monitorState, CaptureFormat::Binary);
    return writeOutput(path, bytes.data(), bytes.size(), s);
}

std::string visibleBytes(std::string_view bytes, bool terminal, bool keepLineBreaks) {
    if (!terminal) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= firstShown && b <= lastShown) || (keepLineBreaks && b == '\n')) {
            out += ch;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", b);
        out += escaped;
    }
    return out;
}

void printError(const Streams& s, std::string_view text) {
    printVisible(s.err, s.errIsTerminal, std::string(text) + "\n");
}

void printVisible(std::FILE* f, bool terminal, std::string_view text) {
    std::fputs(visibleBytes(text, terminal, true).c_str(), f);
}

int finishStreams(int status, const Streams& s) {
    const auto out = streamFailure(s.out);
    // A reader that stopped reading (| head) wants no word about it; the status says it.
    if (out && !sys::pipeReaderGone(s.out)) std::fputs(failureText("standard output", *out).c_str(), s.err);
    // A failure of standard error itself cannot be told there; the status says it.
    const auto err = streamFailure(s.err);
    return out || err ? exitFailed : status;
}

}  // namespace vorn::cli
