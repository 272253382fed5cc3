#include "launcher/own_copy.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "launcher/clean_up.h"
#include "launcher/copy_tree.h"
#include "launcher/files.h"
#include "launcher/follow_titles.h"
#include "launcher/hash.h"
#include "launcher/layout.h"
#include "launcher/system.h"
#include "study/content.h"
#include "system/disk.h"
#include "system/process.h"
#include "text/file_name.h"

namespace launcher {

namespace {

// How long a start waits for the lock shared: an update by another start
// of a big tree on a slow share takes a while.
constexpr std::chrono::milliseconds kSharedWait{30000};
// How long it waits for the lock exclusive, which it cannot have while a
// program runs in the copy: not long, so that a second window opens fast.
constexpr std::chrono::milliseconds kExclusiveWait{1000};
// Rounds of looking and changing before a start gives up on a copy that
// other starts keep changing, and the rounds of a busy exclusive lock after
// which a change waits for a later start.
constexpr int kRounds = 10;
constexpr int kPatientRounds = 3;

// The files of home/ that belong to the user, never copied over.
bool is_users(const fs::path& name) {
  return name == text::path_of(kProgressFileName) ||
         name == fs::path(text::path_of(kTitlesPath)).filename();
}

fs::path algorithms_of(const fs::path& tree) { return tree / text::path_of(kAlgorithmFolder); }
fs::path home_of(const fs::path& tree) { return tree / text::path_of(kHomeFolder); }

// The files an update copies, relative to the tree, in a fixed order.
std::vector<fs::path> update_files(const fs::path& source) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(algorithms_of(source), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(source));
  }
  for (auto it = fs::directory_iterator(home_of(source), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec) && !is_users(it->path().filename())) {
      files.push_back(it->path().lexically_relative(source));
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool replace_algorithms(const fs::path& source, const fs::path& copy, std::string& problem) {
  fs::path fresh =
      copy / (std::string(layout::kFreshAlgorithmsPrefix) + std::to_string(os::own_pid()));
  if (!copy_folder(algorithms_of(source), fresh, problem)) {
    remove_folder(fresh);
    return false;
  }
  if (!sys::swap_folders(fresh, algorithms_of(copy))) {
    problem = "NIE MOGE PODMIENIC FOLDERU " + text::name_of(algorithms_of(copy));
    remove_folder(fresh);
    return false;
  }
  // `fresh` now holds the old algorithms, if there were any.
  remove_folder(fresh);
  return true;
}

bool replace_home_files(const fs::path& source, const fs::path& copy, std::string& problem) {
  if (!os::disk().make_folder(text::name_of(home_of(copy)), layout::kFolderMode)) {
    problem = "NIE MOGE ZALOZYC FOLDERU " + text::name_of(home_of(copy));
    return false;
  }
  std::error_code ec;
  for (auto it = fs::directory_iterator(home_of(source), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || is_users(it->path().filename())) continue;
    std::optional<std::string> bytes = read_file(it->path());
    fs::path target = home_of(copy) / it->path().filename();
    if (!bytes || !write_file(target, *bytes)) {
      problem = "NIE MOGE SKOPIOWAC " + text::name_of(it->path()) + " DO " + text::name_of(target);
      return false;
    }
  }
  return true;
}

// What a start finds in a folder under its lock shared.
struct Found {
  bool current = false;  // nothing to change
  bool usable = false;   // a program may run in it as it is
};

// The copy: current when it is a tree (its folders no links) with the
// source's stamp and marks that follow its lists; usable as it is, while
// a program runs there, when it is a tree whose marks follow its lists.
Found look_at_copy(const fs::path& copy, const std::string& stamp) {
  Found found;
  found.usable = is_own_tree(copy) && titles_followed(copy);
  FileRead held = read_own(copy / layout::kStampFile);
  found.current = found.usable && held.ok() && held.bytes == stamp;
  return found;
}

// Under the exclusive lock: makes the copy whole and current.
bool bring_up_to_date(const fs::path& source, const fs::path& copy, const std::string& stamp,
                      CopyOutcome& outcome) {
  FileRead held = read_own(copy / layout::kStampFile);
  bool stamped = held.ok() && held.bytes == stamp && is_own_tree(copy);
  if (!stamped) {
    outcome.made = held.state == FileState::kMissing;
    remove_leftovers(copy);
    // A copy made before the titles were recorded: its marks belong to the
    // lists it holds now, before they are replaced.
    std::error_code ec;
    if (is_own_tree(copy) && !fs::exists(fs::symlink_status(copy / kTitlesPath, ec))) {
      FollowOutcome adopted = follow_titles(copy, false);
      if (!adopted.ok) {
        outcome.problem = adopted.problem;
        return false;
      }
    }
    if (!replace_algorithms(source, copy, outcome.problem) ||
        !replace_home_files(source, copy, outcome.problem)) {
      return false;
    }
  }
  FollowOutcome followed = follow_titles(copy, true);
  if (!followed.ok) {
    outcome.problem = followed.problem;
    return false;
  }
  outcome.dropped = followed.dropped;
  if (!stamped && !write_file(copy / layout::kStampFile, stamp)) {
    outcome.problem = "NIE MOGE ZAPISAC " + text::name_of(copy / layout::kStampFile);
    return false;
  }
  return true;
}

std::string cannot_lock(const fs::path& folder, const os::Lock& lock) {
  fs::path file = folder / layout::kLockFile;
  if (lock.busy()) {
    return "INNY PROGRAM TRZYMA BLOKADE " + text::name_of(file) + " ZBYT DLUGO: SPROBUJ ZA CHWILE";
  }
  return "NIE MOGE ZALOZYC BLOKADY " + text::name_of(file);
}

// Looks at the folder under its lock shared (`look`); where a change is
// due, makes it (`change`) under the lock exclusive. Where a program runs
// there, the change waits for a later start, and this start goes on with
// the folder as it is when it is usable. Ends with the lock held shared.
CopyOutcome take_turns(const fs::path& folder, const std::function<Found()>& look,
                       const std::function<bool(CopyOutcome&)>& change) {
  CopyOutcome outcome;
  const fs::path lock_file = folder / layout::kLockFile;
  for (int round = 0; round < kRounds; ++round) {
    if (!outcome.lock.acquire(lock_file, os::LockMode::kShared, kSharedWait)) {
      outcome.problem = cannot_lock(folder, outcome.lock);
      return outcome;
    }
    const Found found = look();
    if (found.current) {
      outcome.ok = true;
      return outcome;
    }
    // The exclusive lock was busy round after round: a program runs in the
    // folder, which holds it shared for as long as it runs (another start
    // holds it only for a moment).
    if (round >= kPatientRounds && found.usable) {
      outcome.ok = outcome.deferred = true;
      return outcome;
    }
    if (round >= kPatientRounds && is_own_tree(folder)) break;
    outcome.lock.release();
    if (outcome.lock.acquire(lock_file, os::LockMode::kExclusive, kExclusiveWait)) {
      bool changed = change(outcome);
      outcome.lock.release();
      if (!changed) return outcome;
    } else if (!outcome.lock.busy()) {
      outcome.problem = cannot_lock(folder, outcome.lock);
      return outcome;
    }
  }
  outcome.lock.release();
  if (is_own_tree(folder)) {
    outcome.problem = "W " + text::name_of(folder) +
                      " DZIALA JUZ PROGRAM: ZAMKNIJ GO I URUCHOM ALGORYTMY PONOWNIE";
  } else {
    outcome.problem = cannot_lock(folder, outcome.lock);
  }
  return outcome;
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
  std::error_code ec;
  fs::create_directories(copy.parent_path(), ec);
  if (!os::disk().make_folder(text::name_of(copy), layout::kFolderMode)) {
    CopyOutcome outcome;
    outcome.problem = "NIE MOGE ZALOZYC FOLDERU " + text::name_of(copy);
    return outcome;
  }
  const std::string stamp = tree_stamp(source, use_stamp);
  return take_turns(
      copy, [&] { return look_at_copy(copy, stamp); },
      [&](CopyOutcome& outcome) { return bring_up_to_date(source, copy, stamp, outcome); });
}

CopyOutcome keep_marks_in_place(const fs::path& tree) {
  // Lists that changed under a running program cannot serve a second
  // start before the marks follow them.
  return take_turns(
      tree,
      [&] {
        return Found{titles_followed(tree), false};
      },
      [&](CopyOutcome& outcome) {
        FollowOutcome followed = follow_titles(tree, false);
        outcome.dropped = followed.dropped;
        outcome.problem = followed.problem;
        return followed.ok;
      });
}

}  // namespace launcher
