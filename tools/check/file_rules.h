// The rules for each kind of file of the content tree, as pure functions of
// a file's bytes: they add what they find to a Findings list and touch no
// file. `path` is only the name the findings carry.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/findings.h"

namespace check {

inline constexpr int kMaxAlgorithms = 9;
inline constexpr int kMaxAlgorithmLines = 40;
inline constexpr int kScreenColumns = 80;
// What each screen writes in front of a line of a file.
inline constexpr std::string_view kFramePrefix = " |  ";
inline constexpr std::string_view kInformationPrefix = "  ";
inline constexpr std::string_view kListRowPrefix = "  [1]  [ ]  ";

// The lines of a text file as the program reads them: a line ends at "\n",
// a "\r" right before it belongs to the line break, a last line without a
// line break is a line, and an empty remainder after the last break is none.
// At most `max_lines` lines are split off; `more` tells whether any follow.
struct Lines {
  std::vector<std::string_view> lines;
  bool more = false;
};
Lines split_lines(std::string_view bytes, std::size_t max_lines);

// The columns `line` takes on an 80-column screen behind `prefix`, tabs
// going to the next multiple of 8; the prefix's own columns not counted.
int screen_columns(std::string_view prefix, std::string_view line);

// The count and titles of a list file, as far as the list screen would read
// them; `count` is empty when no count can be read.
struct ListContent {
  std::optional<int> count;
  int shown = 0;  // the titles the list screen shows and a key can choose, 0 to 9
  std::vector<std::string> titles;  // title k at index k - 1, as many as found
};

// Whether `bytes` are not text at all: they hold a NUL byte, or control
// bytes make up more than an eighth of them. The rules for lines are then skipped, as every
// line would break them.
bool looks_binary(std::string_view bytes);

// A list file: its count line and the titles the count covers.
ListContent check_list(const std::string& path, std::string_view bytes, Findings& findings);

// An algorithm file: its length, widths, bytes, and each '/' that cuts code
// out of what the recall exercise expects.
void check_algorithm(const std::string& path, std::string_view bytes, Findings& findings);

// An information file, whose screen shows exactly `shown_lines` lines.
void check_information(const std::string& path, std::string_view bytes, int shown_lines,
                       Findings& findings);

// The progress file as a sequence of rows, each ending at the value 2.
struct ProgressRow {
  int line = 0;  // the line of the row's first value
  std::vector<int> marks;
  std::vector<int> mark_lines;  // the line of each mark
};
struct ProgressContent {
  std::vector<ProgressRow> rows;  // complete rows, in file order, at most six
  bool complete = false;          // six rows were read
  // The first text that is not an integer, and its line; empty if none.
  std::string bad_text;
  int bad_line = 0;
  // The line where a seventh row begins, or 0.
  int extra_line = 0;
  // The marks read after the last complete row, when the file ends or a bad
  // text comes before that row's end value.
  std::optional<ProgressRow> partial;
};
ProgressContent parse_progress(std::string_view bytes);

// The progress file against the counts of the six topics (empty where the
// topic's list gives no usable count).
void check_progress(const std::string& path, std::string_view bytes,
                    const std::array<std::optional<int>, 6>& counts, Findings& findings);

}  // namespace check
