// Marks that stay on their algorithms when a tree's lists change: beside
// the progress file the tree keeps the titles the marks were made against
// (study/titles_record.h); when the lists no longer show those titles,
// every mark is moved to its title's new place (carry_marks) and the record
// is made anew. The lists, the record and the progress file are read with
// the program's own readers.
#pragma once

#include <filesystem>
#include <string>

namespace launcher {

namespace fs = std::filesystem;

struct FollowOutcome {
  bool ok = true;   // false: a file could not be read or written (`problem` says which)
  int dropped = 0;  // marks whose algorithm is gone
  std::string problem;
};

// Whether the marks of the tree at `root` follow its lists already: there
// is a record, it names the titles the lists show, and no carry was cut
// short. When they do, follow_titles() has nothing to do.
bool titles_followed(const fs::path& root);

// Brings the marks of the tree at `root` to its lists, under the caller's
// lock. With no record yet, the marks are taken as made against the lists
// as they are, and the record is written; with `make_progress`, a missing
// progress file is made with no marks. When the record and the lists
// agree, nothing is written. Nothing is written either when a list or the
// progress file cannot be read whole: marks read in part are never carried.
FollowOutcome follow_titles(const fs::path& root, bool make_progress);

}  // namespace launcher
