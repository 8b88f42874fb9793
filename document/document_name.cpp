#include "document/document_name.h"

#include <cstring>
#include <filesystem>

#include "document/frame_image.h"

namespace vorn {

namespace {

constexpr std::size_t titleMax = 79;  // the title is composed in an 80-byte buffer

// Cuts text to at most n bytes without splitting a multi-byte UTF-8 character.
std::string_view headOf(std::string_view text, std::size_t n) {
    if (text.size() <= n) return text;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

// The last n bytes of text at most, starting on a character boundary.
std::string_view tailOf(std::string_view text, std::size_t n) {
    if (text.size() <= n) return text;
    std::size_t start = text.size() - n;
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    return text.substr(start);
}

}  // namespace

bool isUntitled() { return documentName.filePath[0] == '\0' && documentName.fileTitle[0] == '\0'; }

void clearDocumentName() { std::memset(&documentName, 0, sizeof documentName); }

bool setDocumentPath(const std::string& path) {
    if (path.empty() || path.size() > filePathMax) return false;
    setFieldText(documentName.filePath, path);
    const std::string title = std::filesystem::path(path).filename().string();
    setFieldText(documentName.fileTitle,
                 title.size() < sizeof documentName.fileTitle ? title : std::string());
    return true;
}

std::string windowTitle(std::string_view caption) {
    const std::string_view name =
        isUntitled() ? std::string_view("untitled.frm") : fieldText(documentName.filePath);
    std::string title = std::string(caption) + " (" + std::string(name) + ")";
    if (title.size() <= titleMax) return title;
    const std::size_t fixed = caption.size() + std::string_view(" (...)").size();
    if (fixed >= titleMax) return std::string(headOf(title, titleMax));
    return std::string(caption) + " (..." + std::string(tailOf(name, titleMax - fixed)) + ")";
}

}  // namespace vorn
