#include "launcher/own_copy.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "launcher/files.h"
#include "launcher/follow_titles.h"
#include "launcher/hash.h"
#include "launcher/layout.h"
#include "launcher/place.h"
#include "launcher/system.h"
#include "study/progress.h"
#include "study/temp_name.h"
#include "text/file_name.h"

namespace launcher {

namespace {

// The files of home/ that belong to the user, never copied over.
bool is_users(const fs::path& name) {
  return name == fs::path(kProgressPath).filename() ||
         name == fs::path(layout::kTitlesFile).filename();
}

// The files an update copies, relative to the tree, in a fixed order.
std::vector<fs::path> update_files(const fs::path& source) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(source / "algorithm", ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(source));
  }
  for (auto it = fs::directory_iterator(source / "home", ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec) && !is_users(it->path().filename())) {
      files.push_back(it->path().lexically_relative(source));
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Gives the user write permission on everything in `folder`, so that the
// next update can remove what a read-only source gave it.
void make_writable(const fs::path& folder) {
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    fs::perms add = it->is_directory(ec) ? fs::perms::owner_all : fs::perms::owner_write;
    fs::permissions(it->path(), add, fs::perm_options::add, ec);
  }
}

// Removes what a start cut short left in the copy: folders named
// ".algorithm.*" and temporary files of saves.
void remove_leftovers(const fs::path& copy) {
  std::error_code ec;
  std::vector<fs::path> found;
  for (auto it = fs::directory_iterator(copy, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    std::string name = text::name_of(it->path().filename());
    if (name.rfind(".algorithm.", 0) == 0 || disk::is_temp_name(name)) {
      found.push_back(it->path());
    }
  }
  for (const fs::path& path : found) {
    make_writable(path);
    fs::remove_all(path, ec);
  }
}

bool replace_algorithms(const fs::path& source, const fs::path& copy, std::string& problem) {
  std::error_code ec;
  fs::path fresh = copy / (".algorithm.new-" + std::to_string(sys::process_id()));
  fs::copy(source / "algorithm", fresh, fs::copy_options::recursive, ec);
  if (ec) {
    problem =
        "NIE MOGE SKOPIOWAC " + text::name_of(source / "algorithm") + " DO " + text::name_of(fresh);
    make_writable(fresh);
    fs::remove_all(fresh, ec);
    return false;
  }
  make_writable(fresh);
  if (!sys::swap_folders(fresh, copy / "algorithm")) {
    problem = "NIE MOGE PODMIENIC FOLDERU " + text::name_of(copy / "algorithm");
    fs::remove_all(fresh, ec);
    return false;
  }
  // `fresh` now holds the old algorithms, if there were any.
  make_writable(fresh);
  fs::remove_all(fresh, ec);
  return true;
}

bool replace_home_files(const fs::path& source, const fs::path& copy, std::string& problem) {
  std::error_code ec;
  fs::create_directories(copy / "home", ec);
  for (auto it = fs::directory_iterator(source / "home", ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || is_users(it->path().filename())) continue;
    std::optional<std::string> bytes = read_file(it->path());
    fs::path target = copy / "home" / it->path().filename();
    if (!bytes || !write_file(target, *bytes)) {
      problem = "NIE MOGE SKOPIOWAC " + text::name_of(it->path()) + " DO " + text::name_of(target);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string tree_stamp(const fs::path& source, bool use_stamp) {
  if (use_stamp) {
    if (std::optional<std::string> stamp = read_file(source / layout::kStampFile)) return *stamp;
  }
  // Each file's name and bytes: any change gives another stamp.
  Hash hash;
  for (const fs::path& file : update_files(source)) {
    hash.add(text::name_of(file.generic_string()));
    hash.add(read_file(source / file).value_or("<unreadable>"));
  }
  return "content " + hash.hex() + "\n";
}

CopyOutcome update_copy(const fs::path& source, bool use_stamp, const fs::path& copy) {
  CopyOutcome outcome;
  std::error_code ec;
  fs::create_directories(copy, ec);
  sys::Lock lock;
  if (!fs::is_directory(copy, ec) || !lock.acquire(copy / layout::kLockFile)) {
    outcome.problem = "NIE MOGE ZALOZYC FOLDERU " + text::name_of(copy);
    return outcome;
  }

  std::string stamp = tree_stamp(source, use_stamp);
  outcome.made = !fs::exists(copy / layout::kStampFile, ec);
  bool current = read_file(copy / layout::kStampFile) == stamp && is_tree(copy);
  if (!current) {
    remove_leftovers(copy);
    // A copy made before the titles were recorded: its marks belong to the
    // lists it holds now, before they are replaced.
    if (is_tree(copy) && !fs::exists(copy / layout::kTitlesFile, ec)) {
      FollowOutcome adopted = follow_titles(copy, false);
      if (!adopted.ok) {
        outcome.problem = "NIE MOGE ZAPISAC " + adopted.problem;
        return outcome;
      }
    }
    if (!replace_algorithms(source, copy, outcome.problem) ||
        !replace_home_files(source, copy, outcome.problem)) {
      return outcome;
    }
  }

  FollowOutcome followed = follow_titles(copy, true);
  if (!followed.ok) {
    outcome.problem = "NIE MOGE ZAPISAC " + followed.problem;
    return outcome;
  }
  outcome.dropped = followed.dropped;
  if (!current && !write_file(copy / layout::kStampFile, stamp)) {
    outcome.problem = "NIE MOGE ZAPISAC " + text::name_of(copy / layout::kStampFile);
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

CopyOutcome keep_marks_in_place(const fs::path& tree) {
  CopyOutcome outcome;
  sys::Lock lock;
  if (!lock.acquire(tree / layout::kLockFile)) {
    outcome.problem = "NIE MOGE ZAPISAC " + text::name_of(tree / layout::kLockFile);
    return outcome;
  }
  FollowOutcome followed = follow_titles(tree, false);
  outcome.ok = followed.ok;
  outcome.dropped = followed.dropped;
  if (!followed.ok) outcome.problem = "NIE MOGE ZAPISAC " + followed.problem;
  return outcome;
}

}  // namespace launcher
