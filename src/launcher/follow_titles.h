// Marks that stay on their algorithms when a tree's lists change: beside
// the progress file the tree keeps the titles the marks were made against
// (layout::kTitlesFile); when the lists no longer show those titles, every
// mark is moved to its title's new place (carry_marks) and the record is
// made anew. The lists, the record and the progress file are read with the
// program's own readers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "study/carry_marks.h"

namespace launcher {

namespace fs = std::filesystem;

// The titles the list screens of the tree at `root` show, topic by topic:
// the count line and as many title lines as the screen shows (a missing
// line is an empty title; a missing list shows none).
TopicTitles read_list_titles(const fs::path& root);

// The record of titles: for each topic, in topic order, the number of its
// titles on a line, then one title a line, as a list file holds them.
std::string format_titles(const TopicTitles& titles);
TopicTitles parse_titles(std::string_view record);

struct FollowOutcome {
  bool ok = true;   // false: a file could not be written (`problem` says which)
  int dropped = 0;  // marks whose algorithm is gone
  std::string problem;
};

// Brings the marks of the tree at `root` to its lists, under the caller's
// lock. With no record yet, the marks are taken as made against the lists
// as they are, and the record is written; with `make_progress`, a missing
// progress file is made with no marks. When the record and the lists
// agree, nothing is written.
FollowOutcome follow_titles(const fs::path& root, bool make_progress);

}  // namespace launcher
