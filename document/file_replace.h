// Replacing a file's whole content so that a failure part-way leaves the old file intact.
#pragma once

#include <cstddef>
#include <string>

namespace vorn {

// Writes the bytes to a new file beside target, checks every write and the close, then moves
// the new file over target. On any failure the new file is removed, target is as it was and
// the result is false. A target the user may not write (write-protected) is not replaced: false.
// When the folder takes no new file but the target may be written, it is written in place,
// every write checked (false when one failed).
bool replaceFileContents(const std::string& target, const void* data, std::size_t size);

}  // namespace vorn
