// The class report: the algorithms a content tree lists and the marks each
// pupil's list screens show for them, gathered from the pupils' progress
// files with the program's own readers. The formats are in format.h, the
// command line in command.h.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "study/content.h"
#include "study/progress.h"

namespace report {

// The lists of a content tree as the list screens show them.
struct ReportTree {
  // The titles of each topic's rows, title k at index k - 1: as many as the
  // list screen shows (0 to kListRows).
  std::array<std::vector<std::string>, kTopicCount> titles;
  // Each topic's count when it is one the program can work with (0 to 9),
  // for judging progress files as the checker does.
  std::array<std::optional<int>, kTopicCount> counts;
};

// One pupil: the name the report shows and, for each row of each topic's
// list, whether the pupil's list screen shows it learned ("#").
struct Pupil {
  std::string name;
  std::string source;  // the progress file it was read from, as named
  std::array<std::vector<bool>, kTopicCount> learned;
};

// A line for standard error about one path or pupil, and whether something
// was left out of the report because of it (or only read differently).
struct ReportProblem {
  std::string text;
  bool skipped = false;
};

// Everything a report is made from: the pupils sorted by name.
struct ClassReport {
  ReportTree tree;
  std::vector<Pupil> pupils;
  std::vector<ReportProblem> problems;
  // The names of the class folders the pupils were gathered from, in the
  // order of the paths.
  std::vector<std::string> class_folders;
  // The class's name the forms show; empty: the class is not named.
  std::string class_name;
};

// Reads the lists of the tree at `root` as the list screen does: the count
// line, then one title for each row it shows.
ReportTree read_report_tree(const std::string& root);

// The marks the list screens show for `table`, a progress table as the
// program's load left it: row k of topic r learned when the screen shows it
// with "#".
std::array<std::vector<bool>, kTopicCount> shown_marks(const ReportTree& tree,
                                                       const ProgressTable& table);

// Reads the pupils of `paths` (a progress file, a pupil's folder holding
// home/staty.txt, or a class folder whose sub-folders are pupils) into
// `report`, sorted by name (name_before). Where a titles record lies beside
// the marks and names other lists than the tree's, each mark is credited
// to its title (carry_marks). A pupil's files are read only where their
// real paths stay inside the class folder (of a pupil's folder named
// alone, inside it). A path that gives no pupil, a second pupil of a name
// already taken, a titles record that cannot be read, a link out of the
// folder, a progress file the program reads differently from what it
// holds, and each mark whose algorithm the tree no longer lists add one
// problem each; the rest are still read.
void gather_pupils(const std::vector<std::string>& paths, ClassReport& report);

// `bytes` as text that any UTF-8 display shows: valid UTF-8 stays, a tab
// becomes a blank, and every other control byte or invalid byte is '?'.
std::string shown_text(const std::string& bytes);

// The number of characters of `text` (valid UTF-8).
int text_columns(const std::string& text);

}  // namespace report
