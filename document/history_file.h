// "fedt_his.dat" in the current directory: the 94 bytes of DocumentName, read at start and
// written at shutdown.
#pragma once

namespace vorn {

constexpr const char* historyFileName = "fedt_his.dat";

// Sets documentName from the history file; an untitled name when there is none, or when it was
// not written whole by this program (shorter, or a path or title without its terminating zero
// inside its array). Bytes after the 94th are not read.
void readHistoryFile();
// Replaces the history file with documentName, never through a link planted at its name; false
// when it could not (the old one stays).
bool writeHistoryFile();

}  // namespace vorn
