// The rules for the progress file (home/staty.txt), and the reading of it
// that both these rules and the repair start from: the program's own load,
// with the lines where it read what.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "check/findings.h"
#include "study/content.h"
#include "study/progress.h"

namespace check {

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

// Whether the load stopped at a byte order mark in front of the file.
bool stopped_at_mark(const ProgressRead& read, std::string_view bytes);

// The progress file against the counts of the topics (empty where the
// topic's list gives no usable count). `path` is only the name the
// findings carry.
void check_progress(const std::string& path, std::string_view bytes,
                    const std::array<std::optional<int>, kTopicCount>& counts, Findings& findings);

}  // namespace check
