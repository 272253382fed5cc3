/*
 * Copies a folder tree recursively: each level makes its folder, collects and sorts the entry
 * names, recurses into subfolders and copies regular files through read_file and write_new_file;
 * the first failure stops the walk and sets problem.
 */
#include "launcher/copy_tree.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "launcher/files.h"
#include "launcher/layout.h"
#include "system/disk.h"
#include "text/file_name.h"

namespace launcher {

namespace {

std::string cannot_copy(const fs::path& from, const fs::path& to) {
  return "NIE MOGE SKOPIOWAC " + text::name_of(from) + " DO " + text::name_of(to);
}

}  // namespace

bool copy_folder(const fs::path& from, const fs::path& to, std::string& problem) {
  if (!os::disk().make_folder(text::name_of(to), layout::kFolderMode)) {
    problem = cannot_copy(from, to);
    return false;
  }
  std::error_code ec;
  std::vector<fs::path> names;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename());
  }
  if (ec) {
    problem = cannot_copy(from, to);
    return false;
  }
  // Sorting makes the copy order independent of the directory's listing order.
  std::sort(names.begin(), names.end());
  for (const fs::path& name : names) {
    std::error_code type_ec;
    // fs::status follows links; an entry whose status cannot be read, or that is neither folder
    // nor regular file, is skipped without failing.
    fs::file_status status = fs::status(from / name, type_ec);
    if (fs::is_directory(status)) {
      if (!copy_folder(from / name, to / name, problem)) return false;
    } else if (fs::is_regular_file(status)) {
      std::optional<std::string> bytes = read_file(from / name);
      if (!bytes || !write_new_file(to / name, *bytes)) {
        problem = cannot_copy(from / name, to / name);
        return false;
      }
    }
  }
  return true;
}

}  // namespace launcher
