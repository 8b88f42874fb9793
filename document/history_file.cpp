/*
 * Loads and stores documentName as one raw block, so the file's layout is that of DocumentName in
 * memory.
 */
#include "document/history_file.h"

#include <cstdio>
#include <cstring>

#include "document/document_name.h"
#include "document/document_state.h"
#include "document/file_replace.h"
#include "document/regular_file.h"

namespace vorn {

void readHistoryFile() {
    clearDocumentName();
    std::FILE* f = openRegularFile(historyFileName, "rb");
    if (!f) return;
    // Reading into a local keeps the cleared name in place until length and both terminators have
    // been checked.
    DocumentName read{};
    const std::size_t n = std::fread(&read, 1, sizeof read, f);
    std::fclose(f);
    if (n != sizeof read) return;
    if (!std::memchr(read.filePath, '\0', sizeof read.filePath)) return;
    if (!std::memchr(read.fileTitle, '\0', sizeof read.fileTitle)) return;
    documentName = read;
}

bool writeHistoryFile() {
    return replaceFileContents(historyFileName, &documentName, sizeof documentName, SaveKind::workFile);
}

}  // namespace vorn
