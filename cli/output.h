// Where vornlink's results go: the file named by -o or standard output ("-"), what a terminal
// is shown of outside bytes, and the check of the standard streams before the program ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/invocation.h"
#include "platform/ui/ui.h"

namespace vorn::cli {

// "-o -" names standard output, as is the convention of command-line programs.
constexpr std::string_view standardOutputName = "-";

// The bytes into the output named by -o: standard output for "-", otherwise the file as a save
// of an output writes it (a device, FIFO or descriptor written into, a regular file replaced
// only when the new one is whole). False when the file could not be written; a failure on
// standard output is found by finishStreams.
bool writeOutput(const std::string& path, const void* data, std::size_t size, const Streams& s);
// Whether the output named by -o can be written, tried before any work that makes what goes
// there (a transfer of minutes must not end in a save that was bound to fail): standard output,
// a device, a FIFO or a descriptor, an existing file that may be written, or a folder that takes
// a new file (a file is made there and removed again). False for a folder named as the output.
bool outputCanBeWritten(const std::string& path);
// The monitor's capture into the output named by -o (for "-" the bytes themselves); false after
// "Can't save the capture file." for a file that could not be written.
bool writeCaptureOutput(ui::Window& dlg, const std::string& path, const Streams& s);

// The bytes as a terminal should get them: every byte outside 0x20..0x7E as \xNN (a frame name
// or a capture could otherwise clear the screen or retitle the window), line breaks kept when
// asked. For a file or a pipe (terminal false) the bytes as they are.
std::string visibleBytes(std::string_view bytes, bool terminal, bool keepLineBreaks = false);

// Prints the text and a line break on standard error, every byte outside 0x20..0x7E shown as
// \xNN there when it is a terminal: a file name, a port name or a module's text could otherwise
// clear the screen or retitle the window.
void printError(const Streams& s, std::string_view text);
// The same on a stream of either kind, line breaks inside the text kept.
void printVisible(std::FILE* f, bool terminal, std::string_view text);

// Flushes standard output and standard error and checks them: a write that failed anywhere in
// the run (a full disk, /dev/full, a closed pipe with SIGPIPE ignored) is reported on standard
// error and makes the status 1. The status otherwise.
int finishStreams(int status, const Streams& s);

}  // namespace vorn::cli
