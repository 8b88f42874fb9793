// The operating system's services on Windows.
#include "platform/system/system.h"

#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <windows.h>

#include <csignal>

namespace sys {
namespace {

namespace fs = std::filesystem;

HANDLE wake = nullptr;

}  // namespace

long currentProcessId() { return static_cast<long>(::GetCurrentProcessId()); }

bool processRunning(long id) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}

bool isTerminal(std::FILE* stream) { return ::_isatty(::_fileno(stream)) != 0; }

bool writeBinary(std::FILE* stream, std::string_view bytes) {
    // The mode applies to the descriptor: what is buffered in the old mode goes out first.
    std::fflush(stream);
    const int previous = ::_setmode(::_fileno(stream), _O_BINARY);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    const bool flushed = std::fflush(stream) == 0;
    if (previous != -1) ::_setmode(::_fileno(stream), previous);
    return written && flushed;
}

bool pipeReaderGone(std::FILE*) { return false; }

// Windows has no SIGPIPE: a write to a closed pipe fails as it is.
void ignoreBrokenPipe() {}

// msvcrt, the C library that mingw builds for Windows use, predates fopen's "x" (wine's takes it
// and ignores it), so the descriptor is made with _O_EXCL. Its permissions are read and write:
// the replaced file's own are put on it once it is written.
std::FILE* createExclusive(const std::string& path, fs::perms) {
    const int fd = ::_open(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* f = ::_fdopen(fd, "wb");
    if (!f) ::_close(fd);
    return f;
}

// The read-only attribute, which the permission bits show, is all that Windows says here.
bool userMayWrite(const std::string&) { return true; }

void keepOwner(const std::string&, const std::string&) {}

fs::path userConfigFolder() {
    PWSTR path = nullptr;
    fs::path folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &path)))
        folder = path;
    ::CoTaskMemFree(path);
    return folder;
}

std::string_view lineEnd() { return "\r\n"; }

std::span<const int> stopSignals() {
    static constexpr int signals[] = {SIGINT, SIGTERM, SIGBREAK};
    return signals;
}

// Windows resets the handler before calling it.
void keepHandler(int signal, void (*handler)(int)) { std::signal(signal, handler); }

void prepareWake() {
    if (!wake) wake = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

void raiseWake() {
    if (wake) ::SetEvent(wake);
}

void clearWake() {
    if (wake) ::ResetEvent(wake);
}

bool waitWake(long long ms) {
    if (!wake) {
        ::Sleep(static_cast<DWORD>(ms));
        return true;
    }
    ::WaitForSingleObject(wake, static_cast<DWORD>(ms));
    return true;
}

int wakeDescriptor() { return -1; }

void* wakeEvent() { return wake; }

void removeFileNow(const char*) {}

}  // namespace sys
