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

bool Lock::acquire(const std::filesystem::path& path, LockMode mode,
                   std::chrono::milliseconds wait) {
  release();
  busy_ = false;
  // Not inheritable (the default), so the program does not hold it. A
  // reparse point (a link) at the name is opened as itself, not followed.
  HANDLE h =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    CloseHandle(h);
    return false;
  }
  if (!lock_file(reinterpret_cast<std::intptr_t>(h), mode, wait)) {
    CloseHandle(h);
    busy_ = true;
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

void Lock::release() {
  if (handle_ == -1) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

void Lock::keep_across_exec() {}

}  // namespace os
