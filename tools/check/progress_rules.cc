/*
 * Replays the program's own load of the progress file and records where each value was read, where
 * the load stopped and why, and any text behind the last row. check_progress turns that reading
 * into findings, comparing each row with its list's count. The helpers in the unnamed namespace
 * only phrase those findings.
 */
#include "check/progress_rules.h"

#include <algorithm>

#include "check/text_scan.h"
#include "i18n/format.h"
#include "i18n/translate.h"

namespace check {

ProgressRead read_progress(std::string_view bytes) {
  ProgressRead out;
  const LineMap lines(bytes);
  text::BytesInput file(bytes);
  // Offset just past the last value read. It stays 0 when nothing was read, so the stop text is
  // then looked for from the start of the file.
  std::size_t after_last_value = 0;
  load_rows(file.in, out.table, [&](int row, int value) {
    after_last_value = file.in.offset();
    // The value's last digit is on the value's line.
    int line = lines.line_at(after_last_value - 1);
    ProgressRow& seen = out.rows[static_cast<std::size_t>(row)];
    // Only the first value sets the row's line, so a finding about the whole row points to where
    // the row begins.
    if (seen.line == 0) seen.line = line;
    // The end value closes the row and is not counted as a mark. For example, closing row index 2
    // sets rows_ended to 3.
    if (value == kRowEnd) {
      out.rows_ended = row + 1;
      return;
    }
    // values counts every mark, including those the load skips, and is 1-based: the first mark's
    // line goes in mark_lines[1]. Past kMaxAlgorithms only whether the mark is nonzero is kept,
    // and the repair uses that to report the learned marks it drops.
    if (++seen.values <= kMaxAlgorithms) {
      seen.mark_lines[static_cast<std::size_t>(seen.values)] = line;
    } else if (value != 0) {
      ++seen.skipped_learned;
    }
  });
  std::size_t at = after_last_value;
  // Fewer closed rows than topics means the load stopped early, either at text it could not read
  // or at the end of the file, where word_at gives an empty word.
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
      // Reading the stop text again on its own separates the two failures. For example, "abc"
      // leaves 0, while an overlong digit string gives a nonzero limit.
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

namespace {

// Where the rows stand when the load stops in row `row`, having kept
// `kept` of its marks: "row 3 (...) ends with the 2 marks read before it,
// and the rows behind it have no marks".
std::string rows_at_the_stop(int row, int kept) {
  const std::string name = row_name(row);
  const bool last = row + 1 == kTopicCount;
  // kept 0 picks the no-marks wording. For example, kept 2 in a row that is not the last says the
  // row ends with 2 marks and the rows behind it have none.
  if (kept > 0) {
    const char* form =
        last ? i18n::trn("%1$s ends with the %2$s mark read before it",
                         "%1$s ends with the %2$s marks read before it", kept)
             : i18n::trn(
                   "%1$s ends with the %2$s mark read before it, and the rows behind it "
                   "have no marks",
                   "%1$s ends with the %2$s marks read before it, and the rows behind it "
                   "have no marks",
                   kept);
    return i18n::format(form, {name, std::to_string(kept)});
  }
  return i18n::format(
      last ? i18n::tr("%s has no marks") : i18n::tr("%s and the rows behind it have no marks"),
      {name});
}

// What a row whose mark count differs from its list's count makes the
// program do: the algorithms it shows unlearned, or the marks it never shows.
std::string mismatch_effect(int values, int count) {
  // Called only when values differs from count. For example, 3 marks against a count of 5 names
  // algorithms 4 to 5, and 4 against 5 names algorithm 5 alone.
  if (values < count) {
    const int from = values + 1;
    return from == count
               ? i18n::format(i18n::tr("the list screen shows algorithm %s unlearned"),
                              {std::to_string(from)})
               : i18n::format(i18n::tr("the list screen shows algorithms %1$s to %2$s unlearned"),
                              {std::to_string(from), std::to_string(count)});
  }
  // The surplus starts after the count. For example, 5 marks against a count of 3 names algorithms
  // 4 to 5.
  const int from = count + 1;
  return from == values
             ? i18n::format(i18n::tr("the marks of algorithm %s are never shown, and every save "
                                     "writes them back"),
                            {std::to_string(from)})
             : i18n::format(i18n::tr("the marks of algorithms %1$s to %2$s are never shown, and "
                                     "every save writes them back"),
                            {std::to_string(from), std::to_string(values)});
}

// Picks the singular or plural form by n. It is handed to LimitedWarnings below as the wording for
// the lines it does not list one by one.
const char* more_lines_with_odd_marks(long n) {
  return i18n::trn(
      "%s more line from here on with marks other than 0 or 1 (not listed one by one)",
      "%s more lines from here on with marks other than 0 or 1 (not listed one by one)", n);
}

}  // namespace

void check_progress(const std::string& path, std::string_view bytes,
                    const std::array<std::optional<int>, kTopicCount>& counts, Findings& findings) {
  const ProgressRead read = read_progress(bytes);
  const int rows = kTopicCount;
  if (read.rows_ended < rows) {
    // rows_ended is also the index of the row the load stopped in. Its kept marks are capped at
    // kMaxAlgorithms because the load skips the rest.
    const int row = read.rows_ended;
    const int kept = std::min(read.rows[static_cast<std::size_t>(row)].values, kMaxAlgorithms);
    const std::string rest = rows_at_the_stop(row, kept);
    if (!read.stop_text.empty()) {
      const char* what =
          read.beyond_range
              ? i18n::tr(
                    "%1$s is a number beyond the 32-bit range the program reads: it stops "
                    "reading the file there; %2$s")
              : i18n::tr(
                    "%1$s is not an integer the program can read: it stops reading the "
                    "file there; %2$s");
      bool mark = stopped_at_mark(read, bytes);
      findings.error(path, read.stop_line,
                     i18n::format(what, {in_quotes(read.stop_text, 40), rest}) +
                         (mark ? byte_order_mark_advice() : ""));
    } else {
      findings.error(path, 0,
                     i18n::format(i18n::trn("the file holds %1$s complete row; it needs one for "
                                            "each of the %2$s topics, each ending in 2: the "
                                            "program reads up to the end of the file, and %3$s",
                                            "the file holds %1$s complete rows; it needs one for "
                                            "each of the %2$s topics, each ending in 2: the "
                                            "program reads up to the end of the file, and %3$s",
                                            read.rows_ended),
                                  {std::to_string(read.rows_ended), std::to_string(rows), rest}),
                     repair_advice());
    }
  }
  if (read.extra_line != 0) {
    findings.error(path, read.extra_line,
                   i18n::format(i18n::tr("text after the last row: the program reads %s rows and "
                                         "never reads this"),
                                {std::to_string(rows)}));
  }
  LimitedWarnings mark_warnings(findings, path, more_lines_with_odd_marks);
  // Checks each closed row plus the row the load stopped in, since that row's kept marks are in
  // the table. Rows behind the stop have nothing to check.
  for (int r = 0; r < rows && r <= read.rows_ended; ++r) {
    const ProgressRow& row = read.rows[static_cast<std::size_t>(r)];
    const std::optional<int>& count = counts[static_cast<std::size_t>(r)];
    // Only closed rows get the count checks. Too many marks is reported instead of a mismatch, and
    // a row whose list gives no usable count skips the mismatch check.
    if (r < read.rows_ended && row.values > kMaxAlgorithms) {
      findings.error(
          path, row.line,
          i18n::format(i18n::trn("%1$s has %2$s mark; a row holds at most %3$s: the "
                                 "program keeps the first %3$s and skips the rest",
                                 "%1$s has %2$s marks; a row holds at most %3$s: the "
                                 "program keeps the first %3$s and skips the rest",
                                 row.values),
                       {row_name(r), std::to_string(row.values), std::to_string(kMaxAlgorithms)}),
          repair_advice());
    } else if (r < read.rows_ended && count && row.values != *count) {
      findings.error(
          path, row.line,
          i18n::format(i18n::trn("%1$s has %2$s mark but its list names %3$s: %4$s",
                                 "%1$s has %2$s marks but its list names %3$s: %4$s", row.values),
                       {row_name(r), std::to_string(row.values),
                        count_of(*count, i18n::trn("%s algorithm", "%s algorithms", *count)),
                        mismatch_effect(row.values, *count)}),
          repair_advice());
    }
    for (int k = 1; k <= row.values && k <= kMaxAlgorithms; ++k) {
      int mark = read.table[r][k];
      // Any nonzero mark loads as learned, so a mark such as 2 is flagged even though the program
      // accepts it.
      if (mark != 0 && mark != 1) {
        mark_warnings.add(
            row.mark_lines[static_cast<std::size_t>(k)],
            i18n::format(i18n::tr("mark %1$s for algorithm %2$s in row %3$s (%4$s) is neither 0 "
                                  "nor 1; the program takes it as learned"),
                         {std::to_string(mark), std::to_string(k), std::to_string(r + 1),
                          kTopicTitles[static_cast<std::size_t>(r)]}));
      }
    }
  }
}

}  // namespace check
