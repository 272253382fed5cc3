#include "launcher/files.h"

#include "study/disk.h"
#include "text/file_name.h"

namespace launcher {

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::unique_ptr<text::ByteSource> source = disk::open_for_reading(text::name_of(path));
  if (!source) return std::nullopt;
  std::string bytes;
  char piece[16 * 1024];
  while (!source->exhausted()) {
    long n = source->read(piece, sizeof piece);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    bytes.append(piece, static_cast<std::size_t>(n));
  }
  return bytes;
}

bool write_file(const std::filesystem::path& path, std::string_view bytes) {
  return disk::replace(text::name_of(path), bytes);
}

}  // namespace launcher
