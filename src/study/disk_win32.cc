// The file system on Windows. Files are opened in binary through the Win32
// API, so the bytes are exactly those of POSIX: the text rules ("\r\n" out,
// "\r\n" or "\n" in) are TextFile's. Paths are the program's bytes as they
// are, "/" between their parts, blanks and parentheses included.
#include <windows.h>

#include <string>

#include "study/disk.h"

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

bool write_all(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD want = bytes.size() > 0x100000 ? 0x100000 : static_cast<DWORD>(bytes.size());
    DWORD done = 0;
    if (!WriteFile(h, bytes.data(), want, &done, nullptr) || done == 0) return false;
    bytes.remove_prefix(done);
  }
  return true;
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
  std::string temp = path + ".new-" + std::to_string(GetCurrentProcessId());
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = write_all(h, bytes) && FlushFileBuffers(h);
  ok = CloseHandle(h) && ok;
  // The write-through move is on the disk when it returns.
  if (ok) {
    ok = MoveFileExA(temp.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }
  if (!ok) {
    DeleteFileA(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace disk
