// The primitives of disk_os.h on Windows. Files are opened in binary through
// the Win32 API, so the bytes are exactly those of POSIX: the text rules
// ("\r\n" out, "\r\n" or "\n" in) are TextFile's. Paths are the program's
// file names (UTF-8, as text/file_name.h says), "/" between their parts, blanks and
// parentheses included, and go to the system as UTF-16. Links are not
// followed: the file system does that itself.
#include <windows.h>

#include <string>

#include "study/disk_os.h"
#include "text/wide.h"

namespace disk::os {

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

}  // namespace

const char* const kSeparators = "/\\";

File open_to_read(const std::string& path, long long& size) {
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return kNone;
  LARGE_INTEGER got;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &got)) {
    CloseHandle(h);
    return kNone;
  }
  size = got.QuadPart;
  return file_of(h);
}

long read(File file, char* buf, std::size_t n) {
  DWORD want = n > 0x10000 ? 0x10000 : static_cast<DWORD>(n);
  DWORD got = 0;
  if (!ReadFile(handle_of(file), buf, want, &got, nullptr)) return -1;
  return static_cast<long>(got);
}

void look(Target& target) {
  target.path = target.named;
  target.writable = false;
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
bool has_extras(const Target&) { return false; }

File create_new(const std::string& path, bool& taken) {
  // Not shared: a copy cleaning up cannot delete it while it is written.
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD error = GetLastError();
  taken =
      h == INVALID_HANDLE_VALUE && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
  return file_of(h);
}

// ReplaceFile carries them over.
bool keep_owner_and_mode(File, const Target&) { return true; }

File open_existing(const std::string& path) {
  // Readers may share it; a second writer waits for its own next save.
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return kNone;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return kNone;
  }
  return file_of(h);
}

long long size_of(File file) {
  LARGE_INTEGER size;
  return GetFileSizeEx(handle_of(file), &size) ? size.QuadPart : -1;
}

bool fits_size_limit(long long) { return true; }

bool write_at(File file, std::string_view bytes, long long at) {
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

bool cut(File file, long long size) {
  return seek(handle_of(file), size) && SetEndOfFile(handle_of(file));
}

bool flush(File file) { return FlushFileBuffers(handle_of(file)) != 0; }

bool close(File file) { return CloseHandle(handle_of(file)) != 0; }

bool put_in_place(const std::string& temp, const Target& target) {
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
void flush_folder(const std::string&) {}

bool remove(const std::string& path) { return DeleteFileW(wide(path).c_str()) != 0; }

unsigned long own_pid() { return GetCurrentProcessId(); }

unsigned long largest_pid() { return 0xFFFFFFFFul; }

bool process_runs(unsigned long pid) {
  HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (p == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  bool running = WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
  CloseHandle(p);
  return running;
}

// A plain file: no folder, no link (reparse point). Who may remove it is
// the file's security's to say.
bool is_own_file(const std::string& path) {
  DWORD attributes = GetFileAttributesW(wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes &
           (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

void for_each_name(const std::string& folder, const std::string& prefix,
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

}  // namespace disk::os
