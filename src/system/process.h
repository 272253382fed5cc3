// Processes, as the saves' clean-up and the launcher's temporary names need
// them; one implementation a platform (process_posix.cc, process_win32.cc).
#pragma once

namespace os {

// This process's id.
unsigned long own_pid();

// The largest id a process can have on this system.
unsigned long largest_pid();

// Whether a process of id `pid` runs; true when that cannot be told, so
// that nothing of a running process is taken for a leftover.
bool process_runs(unsigned long pid);

}  // namespace os
