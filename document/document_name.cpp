#include "document/document_name.h"

#include <cstdio>
#include <cstring>

#include "document/frame_image.h"

namespace vorn {

DocumentName documentName{};

bool isUntitled() { return documentName.filePath[0] == '\0' && documentName.fileTitle[0] == '\0'; }

void setWindowTitle(ui::Window& w, std::string_view caption) {
    char title[80];
    const auto c = static_cast<int>(caption.size());
    if (isUntitled())
        std::snprintf(title, sizeof title, "%.*s (untitled.frm)", c, caption.data());
    else
        std::snprintf(title, sizeof title, "%.*s (%s)", c, caption.data(), documentName.filePath);
    ui::setCaption(w, title);
}

void prepareFrameFileDialog() {}
bool readFrameFile(ui::Window&) { return false; }
bool writeFrameFile(ui::Window&) { return false; }
bool askToSaveChanges(ui::Window&, SaveQuestionForm) { return true; }
void readHistoryFile() { std::memset(&documentName, 0, sizeof documentName); }
void writeHistoryFile() {}

}  // namespace vorn
