// Any text as the JSON that vornlink build reads: it ends in the frame file or in a refusal (a
// text that is no JSON, or a value refused with its path), never in another exception, and a
// frame file that it gives comes back from its own dump byte for byte, its text form shown.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "cli/document_json.h"
#include "cli/document_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn::cli;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<vorn::FrameFileImage> file;
    try {
        file = std::make_unique<vorn::FrameFileImage>(frameFileFromJsonText(text));
    } catch (const JsonSyntaxError&) {
        return 0;
    } catch (const Refusal&) {
        return 0;
    }
    const Json doc = documentToJson(*file);
    const auto again = std::make_unique<vorn::FrameFileImage>(frameFileFromJsonText(doc.dump()));
    if (std::memcmp(file.get(), again.get(), sizeof *file) != 0) __builtin_trap();
    documentText(*file, doc, true);
    return 0;
}
