/*
 * Deletes launcher leftovers in a copy's top folder: remove_leftovers lists the matching names
 * first, then removes each through remove_folder, which adds owner permissions throughout before
 * remove_all so that read-only contents do not block deletion. Errors stay in error codes and are
 * never reported.
 */
#include "launcher/clean_up.h"

#include <string>
#include <system_error>
#include <vector>

#include "launcher/layout.h"
#include "study/content.h"
#include "study/temp_name.h"
#include "text/file_name.h"

namespace launcher {

bool layout::is_leftover(std::string_view name) {
  // Only the prefix is checked, so a leftover of any process id matches.
  const std::string aside = std::string(kAlgorithmFolder) + kAsideSuffix;
  return name.starts_with(kFreshAlgorithmsPrefix) || name.starts_with(aside) ||
         disk::is_temp_name(name);
}

void remove_folder(const fs::path& folder) {
  // An older launcher copied the source's permissions, read-only ones too.
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(folder, ec))) {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      // Links are skipped so that permissions never change on what they point to.
      if (it->is_symlink(ec)) continue;
      fs::perms add = it->is_directory(ec) ? fs::perms::owner_all : fs::perms::owner_write;
      fs::permissions(it->path(), add, fs::perm_options::add, ec);
    }
  }
  fs::remove_all(folder, ec);
}

void remove_leftovers(const fs::path& copy) {
  std::error_code ec;
  std::vector<fs::path> found;
  for (auto it = fs::directory_iterator(copy, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (layout::is_leftover(text::name_of(it->path().filename()))) found.push_back(it->path());
  }
  for (const fs::path& path : found) remove_folder(path);
}

}  // namespace launcher
