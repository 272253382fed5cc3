// The user's own copy of a tree: made at the first start, brought up to
// date when its source has changed, its marks kept on their titles. Every
// change is made under the copy's lock, held exclusive, and never while a
// program runs in the copy, which holds that lock shared; the algorithms
// are put in place as one whole folder, so that starts at the same moment
// never meet half a copy.
#pragma once

#include <filesystem>
#include <string>

#include "system/lock.h"

namespace launcher {

namespace fs = std::filesystem;

struct CopyOutcome {
  bool ok = false;
  bool made = false;      // this start made the copy
  bool deferred = false;  // an update waits: a program runs in the copy
  int dropped = 0;        // marks whose algorithm is gone from the new lists
  std::string problem;
  // Held shared when ok: the program started in the copy holds it for as
  // long as it runs (os::Lock::keep_across_exec), so no update meets it.
  os::Lock lock;
};

// What tells one version of the tree at `source` from another: its stamp
// file when `use_stamp` and it has one (the shipped tree), else a hash of
// every file an update copies.
std::string tree_stamp(const fs::path& source, bool use_stamp);

// Makes the copy of `source` at `copy`, or brings it up to date: when its
// stamp is not the source's, the copy's algorithm/ is replaced whole by the
// source's, and each file of the source's home/ but the progress file and
// the titles record is replaced; the marks then follow their titles, and
// the stamp is written last, so that a start cut short is taken up again.
// While a program runs in the copy the update waits for a later start
// (`deferred`), and the program starts in the copy as it is.
CopyOutcome update_copy(const fs::path& source, bool use_stamp, const fs::path& copy);

// The portable folder used in place: its marks follow their titles when
// its lists have changed (a newer zip unpacked over it), under its lock.
CopyOutcome keep_marks_in_place(const fs::path& tree);

}  // namespace launcher
