// Replacing a file's whole content so that a failure part-way leaves the old file intact, and
// the three kinds of name a save is given: a document the user chose, an output the user named
// on a command line, and a work file with a fixed name in the working folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace vorn {

// What the name given to a save is.
enum class SaveKind : std::uint8_t {
    // A document the user chose (a frame file, a capture): the bytes go to a new file beside
    // the target, every write and the close checked, and the new file then takes the target's
    // name; on any failure it is removed and the target is as it was (false). A link is
    // followed: the file it points to is replaced and the link stays. A target the user may not
    // write (write-protected) is not replaced. When the folder takes no new file but the target
    // may be written, it is written in place, every write checked (false when one failed, the
    // file then cut short). A name that is no regular file (a folder, a device, a FIFO, a
    // socket, a descriptor such as /dev/stdout) is left alone: false.
    document,
    // An output the user named (vornlink's -o): a regular file or a new name as a document; a
    // device, a FIFO or a socket, or a descriptor (/dev/stdout, /dev/fd/N) is written into
    // directly, never removed or replaced: what that name leads to gets the bytes. A folder is
    // refused.
    output,
    // A work file of the program with a fixed name in the working folder ("frame.dwn",
    // "fedt_his.dat"): never written through a link, which someone may have put there to make
    // the program overwrite another file. A link of that name is itself replaced by the new
    // file; a name that is neither a regular file nor a link is left alone (false).
    workFile,
};

// Writes the whole content of the file of that name, as its kind requires; false when it
// could not, after which an existing file is as it was (unless written in place, see above).
bool replaceFileContents(const std::string& path, const void* data, std::size_t size,
                         SaveKind kind = SaveKind::document);
// The same with the content written piece by piece, so that a long one need not be held whole:
// the writer puts it into the stream and answers false when a write failed.
using ContentWriter = std::function<bool(std::FILE* stream)>;
bool replaceFileContents(const std::string& path, const ContentWriter& write,
                         SaveKind kind = SaveKind::document);

// The steps of a save that a test makes fail, to see what a failed write or close leaves
// without filling a disk: the hook is asked before each step with the file's path and makes
// the step fail by answering true. An empty hook (the default) fails nothing.
enum class FileStep : std::uint8_t {
    create,  // the new file beside the target
    write,   // the bytes, into the new file or into the target itself
    close,
};
using FileFaultHook = std::function<bool(FileStep step, const std::string& path)>;
void setFileFaultHook(FileFaultHook hook);

}  // namespace vorn
