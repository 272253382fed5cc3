/*
 * Reads a regular file into memory, up to a byte limit, and reports why a file could not be read.
 * It checks the path's status first, following links or not as asked, so a folder, device or pipe
 * is refused before any open. Only then does it open the file through disk::open and read it in 16
 * KiB pieces.
 */
#include "study/file_read.h"

#include <filesystem>
#include <system_error>

#include "text/file_name.h"

namespace fs = std::filesystem;

FileRead read_whole_file(const std::string& path, std::size_t limit, disk::Links links) {
  FileRead out;
  std::error_code ec;
  const fs::path named = text::path_of(path);
  fs::file_status status =
      links == disk::Links::kFollow ? fs::status(named, ec) : fs::symlink_status(named, ec);
  // If the status call failed for any reason other than a missing entry, such as a permission
  // error, the result is kUnreadable rather than kMissing.
  if (!fs::exists(status)) {
    out.state = ec && ec != std::errc::no_such_file_or_directory ? FileState::kUnreadable
                                                                 : FileState::kMissing;
    return out;
  }
  if (!fs::is_regular_file(status)) {
    out.state = FileState::kNotAFile;
    return out;
  }
  disk::Opened opened = disk::open(path);
  if (!opened.source) {
    out.state = opened.missing ? FileState::kMissing : FileState::kUnreadable;
    return out;
  }
  // Read in pieces, as far as one byte past the limit, which tells whether
  // there is more.
  char piece[16 * 1024];
  while (out.bytes.size() <= limit && !opened.source->exhausted()) {
    long n = opened.source->read(piece, sizeof piece);
    if (n < 0) {
      out.state = FileState::kUnreadable;
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;
    out.bytes.append(piece, static_cast<std::size_t>(n));
  }
  // With limit 10 and a 20-byte file read in one piece, the loop ends at 20 > 10, truncated is set
  // and bytes is cut to 10. With the default maximum limit, the loop runs to the end of the file.
  out.truncated = out.bytes.size() > limit;
  if (out.truncated) out.bytes.resize(limit);
  out.state = FileState::kOk;
  return out;
}
