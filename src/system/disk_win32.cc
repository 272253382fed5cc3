// The file system's calls on Windows. Files are opened in binary through
// the Win32 API, so the bytes are exactly those of POSIX: the text rules
// ("\r\n" out, "\r\n" or "\n" in) are the reader's and the file stream's.
// Paths are the program's file names (UTF-8, as text/file_name.h says), "/"
// between their parts, blanks and parentheses included, and go to the
// system as UTF-16. Links are not followed here: the file system does that
// itself.
#include <windows.h>

#include <string>

#include "system/disk.h"
#include "system/error.h"
#include "system/lock.h"
#include "text/wide.h"

namespace os {

namespace {

HANDLE handle_of(File file) { return reinterpret_cast<HANDLE>(file); }
File file_of(HANDLE h) { return h == INVALID_HANDLE_VALUE ? kNone : reinterpret_cast<File>(h); }

// A file name in the form the system's wide calls take.
std::wstring wide(const std::string& path) { return text::wide_of(path); }

bool seek(HANDLE h, long long to) {
  LARGE_INTEGER at;
  at.QuadPart = to;
  return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) != 0;
}

bool is_link(const std::string& path) {
  DWORD attributes = GetFileAttributesW(wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

const char* const kSeparators = "/\\";

File Disk::open_to_read(const std::string& path, long long& size, bool& missing) {
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return kNone;
  }
  missing = false;
  LARGE_INTEGER got;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return kNone;
  }
  // Before the size is taken, which a save in place may change; read all
  // the same when the wait ran out.
  lock_file(file_of(h), LockMode::kShared, kTurnWait);
  if (!GetFileSizeEx(h, &got)) {
    CloseHandle(h);
    return kNone;
  }
  size = got.QuadPart;
  return file_of(h);
}

long Disk::read(File file, char* buf, std::size_t n) {
  DWORD want = n > 0x10000 ? 0x10000 : static_cast<DWORD>(n);
  DWORD got = 0;
  if (!ReadFile(handle_of(file), buf, want, &got, nullptr)) return -1;
  return static_cast<long>(got);
}

void Disk::look(Target& target, bool follow_links) {
  target.path = target.named;
  target.writable = false;
  if (!follow_links && is_link(target.path)) return;
  DWORD folder = GetFileAttributesW(wide(folder_of(target.path)).c_str());
  if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY)) return;
  DWORD file = GetFileAttributesW(wide(target.path).c_str());
  if (file == INVALID_FILE_ATTRIBUTES) {
    target.exists = false;
    target.writable = GetLastError() == ERROR_FILE_NOT_FOUND;
    return;
  }
  target.exists = true;
  // The read-only attribute is Windows' write protection.
  if (file & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return;
  target.writable = true;
  HANDLE h = CreateFileW(wide(target.path).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(h, &info)) target.one_name = info.nNumberOfLinks <= 1;
  CloseHandle(h);
}

// ReplaceFile keeps the old file's attributes and security.
bool Disk::has_extras(const Target&) { return false; }

File Disk::open_existing(const std::string& path) {
  // Shared with readers, and with the replace at the end of the save,
  // which takes the file's name while this handle holds the turn.
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return kNone;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return kNone;
  }
  return file_of(h);
}

bool Disk::take_turn(File file) { return lock_file(file, LockMode::kExclusive, kTurnWait); }

bool Disk::still_named(File file, const std::string& path) {
  BY_HANDLE_FILE_INFORMATION open_one, named;
  if (!GetFileInformationByHandle(handle_of(file), &open_one)) return false;
  HANDLE h = CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool same = GetFileInformationByHandle(h, &named) &&
              open_one.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
              open_one.nFileIndexHigh == named.nFileIndexHigh &&
              open_one.nFileIndexLow == named.nFileIndexLow;
  CloseHandle(h);
  return same;
}

File Disk::create_new(const std::string& path, unsigned, bool& taken) {
  // Not shared: a copy cleaning up cannot delete it while it is written.
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD error = GetLastError();
  taken =
      h == INVALID_HANDLE_VALUE && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
  return file_of(h);
}

// ReplaceFile carries them over.
bool Disk::keep_owner_and_mode(File, const Target&) { return true; }

// A new file takes the security its folder passes on.
bool Disk::set_mode(File, unsigned) { return true; }

long long Disk::size_of(File file) {
  LARGE_INTEGER size;
  return GetFileSizeEx(handle_of(file), &size) ? size.QuadPart : -1;
}

bool Disk::fits_size_limit(long long) { return true; }

bool Disk::write_at(File file, std::string_view bytes, long long at) {
  HANDLE h = handle_of(file);
  if (!seek(h, at)) return false;
  while (!bytes.empty()) {
    DWORD want = bytes.size() > 0x100000 ? 0x100000 : static_cast<DWORD>(bytes.size());
    DWORD done = 0;
    if (!WriteFile(h, bytes.data(), want, &done, nullptr) || done == 0) return false;
    bytes.remove_prefix(done);
  }
  return true;
}

bool Disk::cut(File file, long long size) {
  return seek(handle_of(file), size) && SetEndOfFile(handle_of(file));
}

bool Disk::flush(File file) { return FlushFileBuffers(handle_of(file)) != 0; }

bool Disk::close(File file) { return CloseHandle(handle_of(file)) != 0; }

bool Disk::put_in_place(const std::string& temp, const Target& target) {
  std::wstring from = wide(temp);
  std::wstring path = wide(target.path);
  if (!target.exists) {
    // The write-through move is on the disk when it returns.
    return MoveFileExW(from.c_str(), path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }
  if (ReplaceFileW(path.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                   nullptr)) {
    return true;
  }
  // Should the old file have gone all the same, the new one takes its name.
  return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
         GetLastError() == ERROR_FILE_NOT_FOUND &&
         MoveFileExW(from.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

// The moves above are written through.
void Disk::flush_folder(const std::string&) {}

bool Disk::remove(const std::string& path) { return DeleteFileW(wide(path).c_str()) != 0; }

bool Disk::make_folder(const std::string& path, unsigned) {
  if (CreateDirectoryW(wide(path).c_str(), nullptr)) return true;
  DWORD attributes = GetFileAttributesW(wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string Disk::last_error() { return last_error_words(); }

// A plain file: no folder, no link (reparse point). Who may remove it is
// the file's security's to say.
bool Disk::is_own_file(const std::string& path) {
  DWORD attributes = GetFileAttributesW(wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes &
           (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

void Disk::for_each_name(const std::string& folder, const std::string& prefix,
                         const std::function<void(const std::string&)>& found) {
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(wide(folder + "/" + prefix + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // The pattern also matches short names: the caller checks the long one.
    found(text::utf8_of(entry.cFileName));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

}  // namespace os
