/*
 * Gives the own process id and probes another one, once through the Windows API and once through
 * POSIX calls.
 */
#include "document/process_id.h"

#ifdef _WIN32

#include <windows.h>

namespace vorn {

long currentProcessId() { return static_cast<long>(::GetCurrentProcessId()); }

bool processRunning(long id) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
    // A process handle becomes signalled at exit, so a zero wait that times out means still
    // running.
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}

}  // namespace vorn

#else

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vorn {

long currentProcessId() { return static_cast<long>(::getpid()); }

bool processRunning(long id) {
    // To kill, zero and negative ids mean process groups.
    if (id <= 0) return false;
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

}  // namespace vorn

#endif
