// The rules for each kind of file of the content tree, as pure functions of
// a file's bytes: they read the bytes with the program's own readers, add
// what they find to a Findings list, and touch no file. `path` is only the
// name the findings carry.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/findings.h"
#include "study/content.h"
#include "study/progress.h"

namespace check {

// The width of the console a pupil sees the screens on.
inline constexpr int kScreenColumns = 80;

// The columns `line` takes on an 80-column screen behind `prefix`, tabs
// going to the next multiple of 8; the prefix's own columns not counted.
int screen_columns(std::string_view prefix, std::string_view line);

// Whether `bytes` are not text at all: they hold a NUL byte, or control
// bytes make up more than an eighth of them. The rules for lines are then
// skipped, as every line would break them.
bool looks_binary(std::string_view bytes);

// The count and titles of a list file, as the list screen reads them.
struct ListContent {
  // The count, when it is one the program can work with (0 to 9).
  std::optional<int> count;
  // The algorithms a key can choose, whose files the algorithm screen
  // reads: 0 to 9, whatever the count.
  int choosable = 0;
  std::vector<std::string> titles;  // title k at index k - 1, as many as the file holds
};

// A list file: its count line and the titles the count covers.
ListContent check_list(const std::string& path, std::string_view bytes, Findings& findings);

// An algorithm file: its length, widths, bytes, and each '/' that cuts code
// out of what the recall exercise expects.
void check_algorithm(const std::string& path, std::string_view bytes, Findings& findings);

// An information file, whose screen shows exactly `shown_lines` lines.
void check_information(const std::string& path, std::string_view bytes, int shown_lines,
                       Findings& findings);

// The progress file as the program's load reads it, with the lines where
// it read what.
struct ProgressRow {
  int line = 0;             // the line of the row's first value; 0 when it has none
  int values = 0;           // the marks the file holds in it, those the load skips included
  int skipped_learned = 0;  // the marks past the ninth that are not 0
  std::array<int, kSlots> mark_lines{};  // the line of mark k, for the marks the load keeps
};
struct ProgressRead {
  ProgressTable table = {};  // what the program's load makes of the file
  int rows_ended = 0;        // rows read up to their end value, 0 to kTopicCount
  std::array<ProgressRow, kTopicCount> rows;
  // Where the load stopped before the sixth row ended, when it stopped at a
  // text: its line and the text (empty when the file simply ends there).
  int stop_line = 0;
  std::string stop_text;
  bool beyond_range = false;  // the text is a number past the 32-bit range
  // The line of the first text behind the sixth row's end value, or 0.
  int extra_line = 0;
};
ProgressRead read_progress(std::string_view bytes);

// The progress file against the counts of the topics (empty where the
// topic's list gives no usable count).
void check_progress(const std::string& path, std::string_view bytes,
                    const std::array<std::optional<int>, kTopicCount>& counts, Findings& findings);

}  // namespace check
