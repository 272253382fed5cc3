#include "check/progress_rules.h"

#include <algorithm>

#include "check/text_scan.h"

namespace check {

ProgressRead read_progress(std::string_view bytes) {
  ProgressRead out;
  const LineMap lines(bytes);
  text::BytesInput file(bytes);
  std::size_t after_last_value = 0;
  load_rows(file.in, out.table, [&](int row, int value) {
    after_last_value = file.in.offset();
    // The value's last digit is on the value's line.
    int line = lines.line_at(after_last_value - 1);
    ProgressRow& seen = out.rows[static_cast<std::size_t>(row)];
    if (seen.line == 0) seen.line = line;
    if (value == kRowEnd) {
      out.rows_ended = row + 1;
      return;
    }
    if (++seen.values <= kMaxAlgorithms) {
      seen.mark_lines[static_cast<std::size_t>(seen.values)] = line;
    } else if (value != 0) {
      ++seen.skipped_learned;
    }
  });
  std::size_t at = after_last_value;
  if (out.rows_ended < kTopicCount) {
    // The load stopped at the text behind the last value it read, or at the
    // end of the file.
    out.stop_text = word_at(bytes, at);
    if (!out.stop_text.empty()) {
      out.stop_line = lines.line_at(at);
      // A failed read gives 0 for no digits, a limit for a number beyond it.
      text::BytesInput word(out.stop_text);
      int value = 0;
      word.in.get_int(value);
      out.beyond_range = value != 0;
    }
  } else if (!word_at(bytes, at).empty()) {
    out.extra_line = lines.line_at(at);
  }
  return out;
}

bool stopped_at_mark(const ProgressRead& read, std::string_view bytes) {
  return read.stop_line == 1 && text::starts_with_byte_order_mark(bytes) &&
         text::starts_with_byte_order_mark(read.stop_text);
}

void check_progress(const std::string& path, std::string_view bytes,
                    const std::array<std::optional<int>, kTopicCount>& counts, Findings& findings) {
  const ProgressRead read = read_progress(bytes);
  const int rows = kTopicCount;
  if (read.rows_ended < rows) {
    const int row = read.rows_ended;
    const int kept = std::min(read.rows[static_cast<std::size_t>(row)].values, kMaxAlgorithms);
    const bool last = row + 1 == rows;
    const std::string rest =
        kept > 0
            ? row_name(row) + " ends with the " + count_of(kept, "mark", "marks") +
                  " read before it" + (last ? "" : ", and the rows behind it have no marks")
            : row_name(row) + (last ? " has no marks" : " and the rows behind it have no marks");
    if (!read.stop_text.empty()) {
      std::string what =
          read.beyond_range
              ? " is a number beyond the 32-bit range the program reads: it stops reading "
                "the file there; "
              : " is not an integer the program can read: it stops reading the file there; ";
      bool mark = stopped_at_mark(read, bytes);
      findings.error(
          path, read.stop_line,
          in_quotes(read.stop_text, 40) + what + rest + (mark ? kByteOrderMarkAdvice : ""));
    } else {
      findings.error(path, 0,
                     "the file holds " +
                         count_of(read.rows_ended, "complete row", "complete rows") +
                         "; it needs one for each of the " + std::to_string(rows) +
                         " topics, each ending in 2: the program reads up to the end of "
                         "the file, and " +
                         rest,
                     kRepairAdvice);
    }
  }
  if (read.extra_line != 0) {
    findings.error(path, read.extra_line,
                   "text after the last row: the program reads " + std::to_string(rows) +
                       " rows and never reads this");
  }
  LimitedWarnings mark_warnings(findings, path, "marks other than 0 or 1");
  for (int r = 0; r < rows && r <= read.rows_ended; ++r) {
    const ProgressRow& row = read.rows[static_cast<std::size_t>(r)];
    const std::optional<int>& count = counts[static_cast<std::size_t>(r)];
    if (r < read.rows_ended && row.values > kMaxAlgorithms) {
      findings.error(path, row.line,
                     row_name(r) + " has " + std::to_string(row.values) +
                         " marks; a row holds at most " + std::to_string(kMaxAlgorithms) +
                         ": the program keeps the first " + std::to_string(kMaxAlgorithms) +
                         " and skips the rest",
                     kRepairAdvice);
    } else if (r < read.rows_ended && count && row.values != *count) {
      std::string effect =
          row.values < *count
              ? "the list screen shows " + algorithm_numbers(row.values + 1, *count) + " unlearned"
              : "the marks of " + algorithm_numbers(*count + 1, row.values) +
                    " are never shown, and every save writes them back";
      findings.error(path, row.line,
                     row_name(r) + " has " + count_of(row.values, "mark", "marks") +
                         " but its list names " + count_of(*count, "algorithm", "algorithms") +
                         ": " + effect,
                     kRepairAdvice);
    }
    for (int k = 1; k <= row.values && k <= kMaxAlgorithms; ++k) {
      int mark = read.table[r][k];
      if (mark != 0 && mark != 1) {
        mark_warnings.add(row.mark_lines[static_cast<std::size_t>(k)],
                          "mark " + std::to_string(mark) + " for algorithm " + std::to_string(k) +
                              " in " + row_name(r) +
                              " is neither 0 nor 1; the program takes it as learned");
      }
    }
  }
}

}  // namespace check
