// A whole file of a tree read at once, with what kept it from being read:
// for the tools (the checker, the report, the launcher), which tell a
// missing file from one that cannot be read. Through the program's own
// read (disk::open), so nothing waits on a file that is no regular one.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "study/disk.h"

enum class FileState { kOk, kMissing, kNotAFile, kUnreadable };

struct FileRead {
  FileState state = FileState::kMissing;
  std::string bytes;       // at most the limit
  bool truncated = false;  // the file holds more than `bytes`
  bool ok() const { return state == FileState::kOk; }
};

// Of three things a caller says of a file, the one for what kept it from
// being read; nullptr for a file that was read.
inline const char* by_state(FileState state, const char* missing, const char* not_a_file,
                            const char* unreadable) {
  switch (state) {
    case FileState::kMissing:
      return missing;
    case FileState::kNotAFile:
      return not_a_file;
    case FileState::kUnreadable:
      return unreadable;
    case FileState::kOk:
      break;
  }
  return nullptr;
}

// Reads at most `limit` bytes of the regular file at `path`. Anything but a
// regular file (a folder, a device, a pipe; a link, where links are
// refused) is not opened at all.
FileRead read_whole_file(const std::string& path,
                         std::size_t limit = std::numeric_limits<std::size_t>::max(),
                         disk::Links links = disk::Links::kFollow);
