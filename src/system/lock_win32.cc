#include <windows.h>

#include <thread>

#include "system/lock.h"

namespace os {

namespace {

// The locked bytes lie far beyond any end of file: a Windows lock bars the
// bytes it covers from every other handle's reads and writes, and these
// are never read or written.
constexpr DWORD kLockedOffsetHigh = 0x7FFFFFFF;

}  // namespace

bool lock_file(std::intptr_t file, LockMode mode, std::chrono::milliseconds wait) {
  HANDLE h = reinterpret_cast<HANDLE>(file);
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
  if (mode == LockMode::kExclusive) flags |= LOCKFILE_EXCLUSIVE_LOCK;
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    OVERLAPPED at = {};
    at.OffsetHigh = kLockedOffsetHigh;
    if (LockFileEx(h, flags, 0, 1, 0, &at)) return true;
    DWORD error = GetLastError();
    // A file system without locks: nothing to wait for.
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace os
