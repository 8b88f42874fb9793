// One run of a link command: the console backend installed, the port chosen, Connect before the
// work and Disconnect after it, and the messages the editor would have shown printed as
// "caption: text", the one that tells why the command failed on standard error.
#pragma once

#include <functional>
#include <string>

#include "cli/invocation.h"
#include "platform/ui/ui.h"

namespace vorn::cli {

// COM1..COM4 keep the editor's mapping (VORN_COMn, the user's settings, the default device);
// a device path or "sim" becomes the device of COM1 for this run. comPortIndex follows.
void selectPort(const std::string& port);

// What a command does between Connect and Disconnect (or, without the link, on its own): true
// on success. The owner window stands in for the editor's main window. What the command found
// (a description, the modes) goes into result, printed after the messages on standard output,
// --quiet or not: it is what was asked for.
using Work = std::function<bool(ui::Window& owner, std::string& result)>;

enum class Link : bool { none, connected };

// Runs the work with the console backend: with Link::connected inside Connect and Disconnect.
// Ctrl+C stops a transfer as its Cancel would, a capture as its Stop would. The exit status:
// 0 when every step succeeded, else 1.
int runSession(const Invocation& inv, const Streams& s, Link link, const Work& work);

// A monitor's byte rows are printed: not into "-o -" (standard output then carries the
// capture), nor when only the frame lines (--frames-only, --quiet with --frames) or only the
// summary (--summary) were asked for.
bool byteRowsShown(const Invocation& inv);

// Prints a failure of vornlink's own before any link work ("File Open Error: ..."); status 1.
int failBeforeWork(const Streams& s, const std::string& caption, const std::string& text);

}  // namespace vorn::cli
