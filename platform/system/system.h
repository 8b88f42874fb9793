// What the program asks of the operating system, in one place: its process and whether another
// runs, terminals and binary output, files made anew and whether the user may write one, the
// user's configuration folder, and the signals that stop the work in progress. Beneath every
// layer, so that each may use it; the build picks platform/system/posix or
// platform/system/windows, so that no other file asks which system it is built for.
#pragma once

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace sys {

long currentProcessId();
// False only when no process of that id runs; a process that may not be signalled still runs.
bool processRunning(long id);

bool isTerminal(std::FILE* stream);
// Writes the bytes as they are, also to a stream that the system would translate (Windows turns
// "\n" into "\r\n" on a text stream): false when a write or the flush failed.
bool writeBinary(std::FILE* stream, std::string_view bytes);
// Whether the stream is a pipe whose reading end is closed (never known on Windows: false).
bool pipeReaderGone(std::FILE* stream);
// A closed pipe is a failed write of the stream, not the end of the program by a signal.
void ignoreBrokenPipe();

// A file of that name made anew, open for writing ("wb"): fails instead of reusing a file or
// following a link that someone else put at that name. It gets no permission that mode lacks.
std::FILE* createExclusive(const std::string& path, std::filesystem::perms mode);
// Whether the system lets this user write the existing file (its permission bits aside).
bool userMayWrite(const std::string& path);
// Gives the created file the owner and group of target where this process may (else the group
// alone, else nothing); nothing on a system without owners of that kind.
void keepOwner(const std::string& created, const std::string& target);

// The user's configuration folder: $XDG_CONFIG_HOME when absolute, else ~/.config; the roaming
// application data on Windows (empty when the system does not say).
std::filesystem::path userConfigFolder();
// How a line of a text file of the user's ends on this system.
std::string_view lineEnd();

// The signals that stop the work in progress as Ctrl+C does: Ctrl+C itself, the end that
// timeout and a service manager ask for, and the hang-up of a terminal that was closed. A
// Windows console has no hang-up; its Ctrl+Break (SIGBREAK) stops the work as Ctrl+C does.
std::span<const int> stopSignals();
// Called first in a signal handler: installs it again where the system resets the handler
// before calling it (Windows); nothing elsewhere.
void keepHandler(int signal, void (*handler)(int));

// A wake-up that a signal handler may raise and a wait watches beside a device: a pipe (POSIX)
// or an event (Windows), made once by prepareWake.
void prepareWake();
void raiseWake();  // safe in a signal handler; keeps errno
void clearWake();
// Sleeps for at most ms or until the wake-up is raised; false when the wait itself failed.
bool waitWake(long long ms);
// The pipe's reading end to poll beside a device (-1 on Windows or before prepareWake), and the
// event to wait for beside one (nullptr on POSIX or before prepareWake).
int wakeDescriptor();
void* wakeEvent();
// Removes a file from a signal handler (async-signal-safe). Device lock files exist only on
// POSIX systems: nothing on Windows.
void removeFileNow(const char* path);

}  // namespace sys
