/*
 * Process ids and liveness checks through the Win32 process calls.
 */
#include <windows.h>

#include "system/process.h"

namespace os {

unsigned long own_pid() { return GetCurrentProcessId(); }

unsigned long largest_pid() { return 0xFFFFFFFFul; }

bool process_runs(unsigned long pid) {
  HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // Only the invalid-parameter error means no such process; access denied and any other failure
  // count as running.
  if (p == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  bool running = WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
  CloseHandle(p);
  return running;
}

}  // namespace os
