// vornlink: the editor's link and file work from the command line.
#pragma once

#include <string>
#include <vector>

#include "cli/invocation.h"

namespace vorn::cli {

// The whole program on its arguments (args[0] is the program's name); the exit status.
int runVornlink(const std::vector<std::string>& args, const Streams& streams);

// The commands, each on a parsed invocation.
int dumpCommand(const Invocation& inv, const Streams& s);
int buildCommand(const Invocation& inv, const Streams& s);
int writeCommand(const Invocation& inv, const Streams& s);
int readCommand(const Invocation& inv, const Streams& s);
int runStopCommand(const Invocation& inv, const Streams& s);
int monitorCommand(const Invocation& inv, const Streams& s);
int listenCommand(const Invocation& inv, const Streams& s);
int libWriteCommand(const Invocation& inv, const Streams& s);
int infoCommand(const Invocation& inv, const Streams& s);
int modeCommand(const Invocation& inv, const Streams& s);
int decodeCommand(const Invocation& inv, const Streams& s);
int lineCommand(const Invocation& inv, const Streams& s);
int sendCommand(const Invocation& inv, const Streams& s);
// decode of a line log (the text of the file): its timeline, as line printed it.
int decodeLineLog(const Invocation& inv, const Streams& s, const std::string& text);

}  // namespace vorn::cli
