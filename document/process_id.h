// The program's process and whether another one still runs: what makes the temporary name of a
// save its own, and tells a temporary file left by a killed save from one in use.
#pragma once

namespace vorn {

long currentProcessId();
// False only when no process of that id runs; a process that may not be signalled still runs.
bool processRunning(long id);

}  // namespace vorn
