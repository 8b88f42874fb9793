// Files that are what they say: opening a name reads or writes a regular file, never a FIFO, a
// device or a folder, whose open or read may block the program for ever.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace vorn {

// The size of the regular file at path (a link is followed); nothing when there is no such
// file or it is no regular file. Looks at the name only: nothing is opened.
std::optional<std::uintmax_t> regularFileSize(const std::string& path);
// std::fopen of a regular file; nullptr for a name that is something else. With a mode that
// creates ("w"), a name that does not exist yet is created.
std::FILE* openRegularFile(const std::string& path, const char* mode);

}  // namespace vorn
