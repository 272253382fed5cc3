// The lock on a file of its own (a tree's .lock). Apart from lock_file, which
// is all the program itself needs, so that the program, linked statically,
// does not take in the file-system library a path's members bring.
#include <windows.h>

#include "system/lock.h"

namespace os {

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
