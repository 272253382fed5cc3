#include "check/algorithm_rules.h"

#include "check/text_scan.h"
#include "exercise/scoring.h"
#include "i18n/format.h"
#include "i18n/translate.h"
#include "screens/layout.h"
#include "study/content.h"

namespace check {

namespace {

// What is wrong with the first '/' of an algorithm line, for the recall
// exercise, which drops everything from that '/' on: empty when the '/'
// starts a "//" comment outside quotes, or closes a "/* */" comment behind
// which nothing but another comment or blanks follows.
std::string slash_problem(std::string_view line, bool& comment_open) {
  // 0 outside quotes, else the quote character that opened the run; only that same character
  // closes it, so an apostrophe inside double quotes does not end the run.
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote != 0) {
      if (c == '\\') {
        // A backslash inside quotes skips the byte after it, so an escaped quote does not end the
        // run; at the line's end the skip just ends the loop.
        ++i;
      } else if (c == quote) {
        quote = 0;
      } else if (c == '/') {
        // Any '/' inside quotes is reported, because the exercise cuts at the first '/' whether or
        // not it stands in quotes.
        return i18n::format(i18n::tr("the '/' at column %s is inside quotes, yet the exercise "
                                     "cuts the line there: typing the whole line is judged "
                                     "wrong"),
                            {std::to_string(i + 1)});
      }
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (c != '/') continue;
    std::string column = std::to_string(i + 1);
    // A "//" outside quotes starts a comment, which the exercise drops anyway, so nothing that
    // counts is cut.
    if (i + 1 < line.size() && line[i + 1] == '/') return "";
    if (i + 1 < line.size() && line[i + 1] == '*') {
      std::size_t close = line.find("*/", i + 2);
      if (close == std::string_view::npos) {
        comment_open = true;
        return i18n::format(i18n::tr("the /* comment at column %s goes on past this line: the "
                                     "exercise expects its next lines to be typed as code; "
                                     "write // in front of each comment line"),
                            {column});
      }
      std::size_t after = close + 2;
      while (after < line.size() && (line[after] == ' ' || line[after] == '\t')) ++after;
      if (after == line.size() || line.substr(after, 2) == "//") return "";
      return i18n::format(i18n::tr("code follows the /* */ comment at column %s, but the "
                                   "exercise drops everything from the comment on: typing the "
                                   "whole line is judged wrong; put the comment at the end, as "
                                   "a // comment"),
                          {column});
    }
    // Any other '/' outside quotes, such as a division: the message shows the text behind it
    // through in_quotes.
    return i18n::format(i18n::tr("the '/' at column %1$s cuts %2$s out of what the exercise "
                                 "expects (it drops everything from a line's first '/'): "
                                 "typing the whole line is judged wrong; keep '/' for // "
                                 "comments only"),
                        {column, in_quotes(line.substr(i + 1), 30)});
  }
  // No '/' outside quotes; a line whose quote never closes and holds no '/' also ends here without
  // a problem.
  return "";
}

// Whether a pupil typing `line` back would type the end word: the line's
// code, without the blanks around it and without its comment (neither of
// which counts, so neither is typed), is exactly that word.
bool types_as_end_word(std::string_view line) {
  // model_line gives the line without its comment; a line with no code left after trimming can
  // never be the end word.
  std::string_view code = model_line(line);
  std::size_t from = code.find_first_not_of(" \t");
  if (from == std::string_view::npos) return false;
  // Keeps the span from the first to the last non-blank: for "  ab  ", from is 2 and the last
  // non-blank is 3, so substr(2, 2) gives "ab".
  code = code.substr(from, code.find_last_not_of(" \t") + 1 - from);
  return is_end_line(code);
}

// The warnings for the file's length: its screen taller than the window,
// and more lines than an algorithm should have.
void check_length(const std::string& path, const FileLines& file, Findings& findings) {
  const long total = static_cast<long>(file.lines.size());
  const std::string lines = std::to_string(total);
  const std::string limit = std::to_string(kLineCountLimit);
  // Two independent warnings, each placed at the first line over its limit: past
  // kFittingAlgorithmLines the screen outgrows the window, past kMaxAlgorithmLines the algorithm
  // is too long; a file can get both.
  if (total > kFittingAlgorithmLines) {
    const std::string frame = std::to_string(screens::kAlgorithmScreenRows);
    const std::string window = std::to_string(screens::kWindowRows);
    const std::string fitting = std::to_string(kFittingAlgorithmLines);
    // The screen's height: the file's lines plus the fixed rows of title, frame and keys that the
    // message names.
    const long rows = total + screens::kAlgorithmScreenRows;
    // With file.more the exact count is not known, so the message names kLineCountLimit as a lower
    // bound instead of giving total and rows.
    findings.warning(
        path, kFittingAlgorithmLines + 1,
        file.more
            ? i18n::format(i18n::tr("the file has more than %1$s lines, so its screen is more "
                                    "than %1$s rows tall (the lines and %2$s rows of title, "
                                    "frame and keys), more than the %3$s rows of a 120 x 30 "
                                    "console window: the title and the first lines scroll out "
                                    "of sight; keep to %4$s lines"),
                           {limit, frame, window, fitting})
            : i18n::format(i18n::trn("the file has %1$s line, so its screen is %2$s tall (the "
                                     "lines and %3$s rows of title, frame and keys), more than "
                                     "the %4$s rows of a 120 x 30 console window: the title and "
                                     "the first lines scroll out of sight; keep to %5$s lines",
                                     "the file has %1$s lines, so its screen is %2$s tall (the "
                                     "lines and %3$s rows of title, frame and keys), more than "
                                     "the %4$s rows of a 120 x 30 console window: the title and "
                                     "the first lines scroll out of sight; keep to %5$s lines",
                                     total),
                           {lines, count_of(rows, i18n::trn("%s row", "%s rows", rows)), frame,
                            window, fitting}));
  }
  if (total > kMaxAlgorithmLines) {
    const std::string most = std::to_string(kMaxAlgorithmLines);
    findings.warning(
        path, kMaxAlgorithmLines + 1,
        file.more
            ? i18n::format(i18n::tr("the file has more than %1$s lines, more than the %2$s an "
                                    "algorithm should have: the program shows every line in "
                                    "the frame and the exercise expects every line typed, so "
                                    "the pupil has all of them to learn; shorten or split the "
                                    "algorithm"),
                           {limit, most})
            : i18n::format(i18n::trn("the file has %1$s line, more than the %2$s an algorithm "
                                     "should have: the program shows every line in the frame "
                                     "and the exercise expects every line typed, so the pupil "
                                     "has all of them to learn; shorten or split the algorithm",
                                     "the file has %1$s lines, more than the %2$s an algorithm "
                                     "should have: the program shows every line in the frame "
                                     "and the exercise expects every line typed, so the pupil "
                                     "has all of them to learn; shorten or split the algorithm",
                                     total),
                           {lines, most}));
  }
}

// The summaries of an algorithm's own kinds of warnings.
const char* more_lines_with_slashes(long n) {
  // Each returns the singular or plural pattern chosen for n, with its %s left unfilled.
  return i18n::trn("%s more line from here on with a '/' that cuts code (not listed one by one)",
                   "%s more lines from here on with a '/' that cuts code (not listed one by one)",
                   n);
}
const char* more_lines_with_tabs(long n) {
  return i18n::trn("%s more line from here on with tabs (not listed one by one)",
                   "%s more lines from here on with tabs (not listed one by one)", n);
}

}  // namespace

void check_algorithm(const std::string& path, std::string_view bytes, Findings& findings) {
  // The length is checked before the binary test, so a file that looks binary still gets its
  // length warnings.
  const FileLines file = read_lines(bytes);
  check_length(path, file, findings);
  // A binary file gets this one warning and no finding per line.
  if (looks_binary(bytes)) {
    warn_binary(path, findings);
    return;
  }
  LimitedWarnings slash_warnings(findings, path, more_lines_with_slashes);
  LimitedWarnings bytes_warnings(findings, path, more_lines_with_bytes);
  LimitedWarnings width_warnings(findings, path, more_lines_too_wide);
  LimitedWarnings tab_warnings(findings, path, more_lines_with_tabs);
  std::string model;
  bool comment_open = false;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    std::string_view line = file.lines[i];
    int number = static_cast<int>(i + 1);
    if (types_as_end_word(line)) {
      findings.error(path, number,
                     i18n::format(i18n::tr("a pupil who types this line back types \"%s\" "
                                           "(blanks and comments never count), which the "
                                           "exercise takes as the end word: the typing ends "
                                           "there, before this line and the ones behind it, so "
                                           "a pupil who types the algorithm as it stands is "
                                           "judged wrong; write the line another way"),
                                  {kEndWord}));
    }
    // While the flag is set, slash_problem is not run, so the open comment's lines give no further
    // slash warnings.
    if (comment_open) {
      // Inside a /* comment begun above: its lines are not code, but the
      // exercise sees them as code; the opening line got the warning.
      if (line.find("*/") != std::string_view::npos) comment_open = false;
    } else {
      std::string problem = slash_problem(line, comment_open);
      if (!problem.empty()) slash_warnings.add(number, std::move(problem));
    }
    check_bytes(line, number, bytes_warnings);
    // Columns are counted behind the frame's indent; the lambda picks the plural form for the
    // width found and leaves its %1$s to %3$s placeholders for check_width.
    check_width(
        screens::kFrameIndent, line, number,
        [](long columns) {
          return i18n::trn(
              "line is %1$s column wide; the frame has room for %2$s before the "
              "line runs over the %3$s-column screen",
              "line is %1$s columns wide; the frame has room for %2$s before the "
              "line runs over the %3$s-column screen",
              columns);
        },
        width_warnings);
    // Only the first tab of a line is named, and its column is the byte index plus one, not a
    // screen column.
    if (std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
      tab_warnings.add(number, i18n::format(i18n::tr("tab at column %s: the house style indents "
                                                     "by 4 spaces and uses no tabs, whose width "
                                                     "differs from editor to editor"),
                                            {std::to_string(tab + 1)}));
    }
    // model gathers the code of every line that model_line keeps, in the form append_normalised
    // gives it.
    append_normalised(model, model_line(line));
  }
  // model stays empty when no line adds anything to it, so an empty answer matches what the
  // exercise expects.
  if (model.empty()) {
    findings.warning(path, 0,
                     i18n::tr("nothing to type in the exercise: every line is empty, blank or a "
                              "comment, so typing nothing is judged correct"));
  }
}

}  // namespace check
