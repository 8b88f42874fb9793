// The current document's file name and the window title made from it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

struct DocumentName {
    char filePath[80];
    char fileTitle[14];
};
static_assert(sizeof(DocumentName) == 94);
static_assert(offsetof(DocumentName, fileTitle) == 80);

// The longest path filePath keeps with its terminating zero.
constexpr std::size_t filePathMax = sizeof(DocumentName::filePath) - 1;

bool isUntitled();
// Empties filePath and fileTitle.
void clearDocumentName();
// Takes a chosen path: filePath, and its file name in fileTitle when it fits. False, with the
// names unchanged, for an empty path or one longer than filePathMax, which could not be kept
// whole (a cut name would open or overwrite another file).
bool setDocumentPath(const std::string& path);
// "%s (untitled.frm)" or "%s (%s)" with the caption and filePath, at most 79 characters:
// a longer path keeps its end, where the file name is, behind "...".
std::string windowTitle(std::string_view caption);

}  // namespace vorn
