/*
 * Wraps the program's file reads and saves for the launcher: read_file and read_own differ in
 * whether links are followed, write_file and write_progress both replace through disk::replace
 * with links refused and layout's file mode, and write_new_file creates a file that must not exist
 * yet.
 */
#include "launcher/files.h"

#include "launcher/layout.h"
#include "study/content.h"
#include "study/disk.h"
#include "study/progress_file.h"
#include "system/disk.h"
#include "text/file_name.h"

namespace launcher {

bool is_tree(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder / text::path_of(kAlgorithmFolder), ec) &&
         fs::is_directory(folder / text::path_of(kHomeFolder), ec);
}

bool is_own_tree(const fs::path& folder) {
  std::error_code ec;
  // symlink_status is used so that a link named like algorithm or home does not count as a folder.
  return fs::is_directory(fs::symlink_status(folder / text::path_of(kAlgorithmFolder), ec)) &&
         fs::is_directory(fs::symlink_status(folder / text::path_of(kHomeFolder), ec));
}

std::optional<std::string> read_file(const fs::path& path) {
  FileRead read = read_whole_file(text::name_of(path));
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

FileRead read_own(const fs::path& path) {
  return read_whole_file(text::name_of(path), std::numeric_limits<std::size_t>::max(),
                         disk::Links::kRefuse);
}

namespace {

constexpr disk::SaveOptions kOwnFile = {.links = disk::Links::kRefuse,
                                        .new_file_mode = static_cast<int>(layout::kFileMode)};

}  // namespace

bool write_file(const fs::path& path, std::string_view bytes) {
  return disk::replace(text::name_of(path), bytes, kOwnFile);
}

bool write_progress(const fs::path& path, std::string_view bytes) {
  disk::SaveOptions options = kOwnFile;
  // Only blanks_first is taken from kProgressSave; the link rule and the mode stay those of
  // kOwnFile.
  options.blanks_first = kProgressSave.blanks_first;
  return disk::replace(text::name_of(path), bytes, options);
}

bool write_new_file(const fs::path& path, std::string_view bytes) {
  os::Disk& disk = os::disk();
  const std::string name = text::name_of(path);
  bool taken = false;
  os::File file = disk.create_new(name, layout::kFileMode, taken);
  if (file == os::kNone) return false;
  bool ok = disk.set_mode(file, layout::kFileMode) && disk.write_at(file, bytes, 0);
  // Close runs even after a failed write, and a failed close alone also fails the result.
  ok = disk.close(file) && ok;
  if (!ok) disk.remove(name);
  return ok;
}

}  // namespace launcher
