#include "document/document_name.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "document/download_layout.h"
#include "document/file_replace.h"
#include "document/frame_image.h"
// comPortIndex belongs to the connection; a frame file records it in its first word.
#include "link/connection.h"

namespace vorn {

DocumentName documentName{};

namespace {

constexpr std::size_t titleMax = 79;  // the title is composed in an 80-byte buffer

ui::FileDialogRequest makeFrameFileDialog() {
    ui::FileDialogRequest r;
    r.filters = {
        {"Frame Files (*.FRM)", "*.frm"}, {"ASCII Files (*.ASC)", "*.asc"}, {"All Files (*.*)", "*.*"}};
    r.filterIndex = 0;
    r.defaultExtension = "frm";
    r.askCreate = true;
    r.askOverwrite = true;
    return r;
}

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

std::string windowTitle(std::string_view caption) {
    const std::string_view name =
        isUntitled() ? std::string_view("untitled.frm") : fieldText(documentName.filePath);
    std::string title = std::string(caption) + " (" + std::string(name) + ")";
    if (title.size() <= titleMax) return title;
    const std::size_t fixed = caption.size() + std::string_view(" (...)").size();
    if (fixed >= titleMax) return std::string(headOf(title, titleMax));
    return std::string(caption) + " (..." + std::string(tailOf(name, titleMax - fixed)) + ")";
}

bool chooseFrameFile(ui::Window& owner, bool save) {
    frameFileDialog.save = save;
    frameFileDialog.initialFile = std::string(fieldText(documentName.filePath));
    const std::optional<std::string> chosen = ui::fileDialog(&owner, frameFileDialog);
    if (!chosen || chosen->empty()) return false;
    if (chosen->size() > filePathMax) {
        // The name could not be kept whole, and a cut name would open or overwrite another file.
        ui::messageBox(&owner, "The file name is too long: a frame file path may have at most 79 characters.",
                       save ? "File Save Error" : "File Open Error", ui::Icon::Exclamation, ui::Buttons::Ok);
        return false;
    }
    setFieldText(documentName.filePath, *chosen);
    const std::string title = std::filesystem::path(*chosen).filename().string();
    setFieldText(documentName.fileTitle,
                 title.size() < sizeof documentName.fileTitle ? title : std::string());
    return true;
}

void showOpenError(ui::Window& main) {
    ui::messageBox(&main, "Can't open the frame file.", "File Open Error", ui::Icon::Exclamation,
                   ui::Buttons::Ok);
}

void showSaveError(ui::Window& main) {
    ui::messageBox(&main, "Can't save the frame file.", "File Save Error", ui::Icon::Exclamation,
                   ui::Buttons::Ok);
}

}  // namespace

ui::FileDialogRequest frameFileDialog = makeFrameFileDialog();

bool isUntitled() { return documentName.filePath[0] == '\0' && documentName.fileTitle[0] == '\0'; }

void clearDocumentName() { std::memset(&documentName, 0, sizeof documentName); }

void setWindowTitle(ui::Window& w, std::string_view caption) { ui::setCaption(w, windowTitle(caption)); }

void prepareFrameFileDialog() { frameFileDialog = makeFrameFileDialog(); }

bool chooseFrameFileToOpen(ui::Window& owner) { return chooseFrameFile(owner, false); }

bool chooseFrameFileToSave(ui::Window& owner) { return chooseFrameFile(owner, true); }

// A frame file is the image itself. A shorter file gives the bytes it holds over the
// defaults of a new document (the frames it does not reach are not in use); a longer one
// gives its first 24,100 bytes. savedImage is cleared first, so nothing of the document
// before stays in it, not even behind a text terminator. A file too short to hold the first
// word (the port factor) selects no port.
bool readFrameFile(ui::Window& main) {
    const std::string path(fieldText(documentName.filePath));
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) {
        showOpenError(main);
        clearDocumentName();
        return false;
    }
    auto bytes = std::make_unique<unsigned char[]>(frameFileSize);
    const std::size_t n = std::fread(bytes.get(), 1, frameFileSize, f);
    const bool failed = std::ferror(f) != 0;  // a directory, or the disk failed part-way
    std::fclose(f);
    if (failed) {
        showOpenError(main);
        clearDocumentName();
        return false;
    }
    applyNewDocument();  // clears the whole image first
    std::memcpy(savedImage, bytes.get(), n);
    if (n >= sizeof savedImage->basic.channelSide) {
        const DecodedChannelSide decoded = decodeChannelSide(savedImage->basic.channelSide);
        savedImage->basic.channelSide = decoded.channelSide;
        comPortIndex = decoded.comPortIndex;
    }
    return true;
}

// The laid-out image goes to a new file that replaces the old one only when it was written
// whole, so a failed save keeps the old file, and workImage and savedImage as they were.
bool writeFrameFile(ui::Window& main) {
    if (!checkImmediateResponses(main)) return false;
    const std::string path(fieldText(documentName.filePath));
    const auto before = std::make_unique<FrameFileImage>(*workImage);
    layoutDownloadImage();
    const auto out = std::make_unique<FrameFileImage>(*workImage);
    out->basic.channelSide = encodeChannelSide(out->basic.channelSide, comPortIndex);
    if (!path.empty() && replaceFileContents(path, out.get(), sizeof *out)) {
        copyWorkToSaved();
        return true;
    }
    *workImage = *before;
    showSaveError(main);
    return false;
}

bool askToSaveChanges(ui::Window& main, SaveQuestionForm form) {
    const int answer = ui::messageBox(&main, "Svae current file before closing?", "Computer Link",
                                      ui::Icon::Question, ui::Buttons::YesNoCancel);
    if (answer == ui::idCancel) return false;
    if (answer == ui::idNo) return true;
    if (!isUntitled()) return writeFrameFile(main);
    if (!chooseFrameFileToSave(main)) return false;
    if (writeFrameFile(main)) return true;
    if (form == SaveQuestionForm::New) clearDocumentName();
    return false;
}

// The history file is the 94 bytes of DocumentName. One that is shorter, or whose path or
// title has no terminating zero inside its array, was not written whole by this program and
// gives an untitled document; bytes after the 94th are not read.
void readHistoryFile() {
    clearDocumentName();
    std::FILE* f = std::fopen(historyFileName, "rb");
    if (!f) return;
    DocumentName read{};
    const std::size_t n = std::fread(&read, 1, sizeof read, f);
    std::fclose(f);
    if (n != sizeof read) return;
    if (!std::memchr(read.filePath, '\0', sizeof read.filePath)) return;
    if (!std::memchr(read.fileTitle, '\0', sizeof read.fileTitle)) return;
    documentName = read;
}

// Nothing is reported at shutdown; a history file that cannot be replaced stays as it was.
void writeHistoryFile() { replaceFileContents(historyFileName, &documentName, sizeof documentName); }

}  // namespace vorn
