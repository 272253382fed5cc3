// The content tree on disk: reading its files with a limit, and checking the
// whole tree with the rules for each kind of file (check/*_rules.h), down
// to the files and folders in it that the program never reads.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "check/findings.h"
#include "study/content.h"
#include "study/file_read.h"

namespace check {

// No file of a good tree comes near this; of a larger file only the start
// is read, so a stray huge file costs little.
inline constexpr std::size_t kReadLimit = 256 * 1024;

// Reads at most kReadLimit bytes of the regular file at `path`
// (read_whole_file).
FileRead read_file(const std::string& path);

// Whether `root` can be checked as a content tree; when not, `problem`
// says why in words.
bool tree_is_readable(const std::string& root, std::string& problem);

// The count of each topic's list, as far as its list file gives a usable
// one; the list's own findings go to `findings`.
std::array<std::optional<int>, kTopicCount> topic_counts(const std::string& root,
                                                         Findings& findings);

// Checks the tree at `root` (which must be readable) against every rule.
void check_tree(const std::string& root, Findings& findings);

}  // namespace check
