// The file system on Windows. Files are opened in binary through the Win32
// API, so the bytes are exactly those of POSIX: the text rules ("\r\n" out,
// "\r\n" or "\n" in) are TextFile's. Paths are the program's bytes as they
// are, "/" between their parts, blanks and parentheses included.
#include <windows.h>

#include <string>

#include "study/disk.h"
#include "study/temp_name.h"

namespace disk {

namespace {

class FileSource : public ByteSource {
 public:
  FileSource(HANDLE h, long long size) : h_(h), left_(size) {}
  ~FileSource() override { CloseHandle(h_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  long read(char* buf, std::size_t n) override {
    DWORD want = n > 0x10000 ? 0x10000 : static_cast<DWORD>(n);
    DWORD got = 0;
    if (!ReadFile(h_, buf, want, &got, nullptr)) return -1;
    left_ -= got;
    return static_cast<long>(got);
  }
  // The size seen at the open tells when everything has been read.
  bool exhausted() const override { return left_ <= 0; }

 private:
  HANDLE h_;
  long long left_;
};

std::string folder_of(const std::string& path) {
  std::string::size_type slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  std::string::size_type slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool write_all(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD want = bytes.size() > 0x100000 ? 0x100000 : static_cast<DWORD>(bytes.size());
    DWORD done = 0;
    if (!WriteFile(h, bytes.data(), want, &done, nullptr) || done == 0) return false;
    bytes.remove_prefix(done);
  }
  return true;
}

bool seek(HANDLE h, long long to) {
  LARGE_INTEGER at;
  at.QuadPart = to;
  return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) != 0;
}

// How many names (hard links) the file has; 1 when that cannot be told.
DWORD name_count(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  BY_HANDLE_FILE_INFORMATION info;
  DWORD links = GetFileInformationByHandle(h, &info) ? info.nNumberOfLinks : 1;
  CloseHandle(h);
  return links;
}

// The crash-safe way: the bytes go to a new file beside `path`, flushed to
// the disk, which then takes its place. ReplaceFile keeps what the old file
// had besides its bytes: attributes (hidden, archive), security, creation
// time. False, with the old file as it was, when any step fails.
bool replace_by_rename(const std::string& path, std::string_view bytes, bool exists) {
  std::string temp = temp_name(path, GetCurrentProcessId());
  // Not shared: a copy cleaning up cannot delete it while it is written.
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = write_all(h, bytes) && FlushFileBuffers(h);
  ok = CloseHandle(h) && ok;
  if (ok && exists) {
    ok = ReplaceFileA(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                      nullptr) != 0;
    // Should the old file have gone all the same, the new one takes its name.
    if (!ok && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
        GetLastError() == ERROR_FILE_NOT_FOUND) {
      ok = MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    }
  } else if (ok) {
    // The write-through move is on the disk when it returns.
    ok = MoveFileExA(temp.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }
  if (!ok) DeleteFileA(temp.c_str());
  return ok;
}

// The way a plain open for writing goes, for a file in a folder that takes
// no new file or one with several names: the new bytes over the old ones,
// then the file cut to the new length, then flushed. Never emptied first,
// and space past the old end is taken before any old byte is overwritten:
// on a full disk the old content stays.
bool rewrite_in_place(const std::string& path, std::string_view bytes) {
  // Readers may share it; a second writer waits for its own next save.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = GetFileType(h) == FILE_TYPE_DISK && GetFileSizeEx(h, &size);
  long long old_size = ok ? size.QuadPart : 0;
  long long new_size = static_cast<long long>(bytes.size());
  if (ok && new_size > old_size) {
    // The part past the old end first; what is behind the sixth row is
    // never read, so until the rest is written the old table stands.
    if (!seek(h, old_size) || !write_all(h, bytes.substr(static_cast<std::size_t>(old_size)))) {
      if (seek(h, old_size)) SetEndOfFile(h);
      ok = false;
    }
    bytes = bytes.substr(0, static_cast<std::size_t>(old_size));
  }
  ok = ok && seek(h, 0) && write_all(h, bytes) && seek(h, new_size) && SetEndOfFile(h) &&
       FlushFileBuffers(h);
  ok = CloseHandle(h) && ok;
  return ok;
}

// Whether the process `pid` still runs. When that cannot be told (no right
// to ask), it is taken to run.
bool still_runs(DWORD pid) {
  HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (p == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  bool running = WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
  CloseHandle(p);
  return running;
}

// Removes what saves of `path` cut short left beside it: every temporary
// file of a process that no longer runs. One of a copy still running is
// never touched.
void remove_leftovers(const std::string& path) {
  std::string folder = folder_of(path);
  std::string name = name_of(path);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "/" + name + ".new-*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  DWORD self = GetCurrentProcessId();
  do {
    // The pattern also matches short names: only the exact long name counts.
    unsigned long owner = temp_owner(found.cFileName, name);
    if (owner == 0 || (owner != self && still_runs(owner))) continue;
    DeleteFileA((folder + "/" + found.cFileName).c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

}  // namespace

std::unique_ptr<ByteSource> open_for_reading(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
    CloseHandle(h);
    return nullptr;
  }
  return std::make_unique<FileSource>(h, size.QuadPart);
}

bool can_replace(const std::string& path) {
  DWORD folder = GetFileAttributesA(folder_of(path).c_str());
  if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY)) return false;
  DWORD file = GetFileAttributesA(path.c_str());
  if (file != INVALID_FILE_ATTRIBUTES) {
    // The read-only attribute is Windows' write protection.
    if (file & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    return false;
  }
  return true;
}

bool replace(const std::string& path, std::string_view bytes) {
  if (!can_replace(path)) return false;
  bool exists = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  // A new file would take this name only; other names would keep the old.
  bool saved = (!exists || name_count(path) <= 1) && replace_by_rename(path, bytes, exists);
  if (!saved && exists) saved = rewrite_in_place(path, bytes);
  if (saved) remove_leftovers(path);
  return saved;
}

}  // namespace disk
