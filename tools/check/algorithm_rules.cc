#include "check/algorithm_rules.h"

#include "check/text_scan.h"
#include "exercise/scoring.h"
#include "screens/layout.h"
#include "study/content.h"

namespace check {

namespace {

// What is wrong with the first '/' of an algorithm line, for the recall
// exercise, which drops everything from that '/' on: empty when the '/'
// starts a "//" comment outside quotes, or closes a "/* */" comment behind
// which nothing but another comment or blanks follows.
std::string slash_problem(std::string_view line, bool& comment_open) {
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote != 0) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      } else if (c == '/') {
        return "the '/' at column " + std::to_string(i + 1) +
               " is inside quotes, yet the exercise cuts the line there: typing the whole "
               "line is judged wrong";
      }
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (c != '/') continue;
    std::string column = std::to_string(i + 1);
    if (i + 1 < line.size() && line[i + 1] == '/') return "";
    if (i + 1 < line.size() && line[i + 1] == '*') {
      std::size_t close = line.find("*/", i + 2);
      if (close == std::string_view::npos) {
        comment_open = true;
        return "the /* comment at column " + column +
               " goes on past this line: the exercise expects its next lines to be typed as "
               "code; write // in front of each comment line";
      }
      std::size_t after = close + 2;
      while (after < line.size() && (line[after] == ' ' || line[after] == '\t')) ++after;
      if (after == line.size() || line.substr(after, 2) == "//") return "";
      return "code follows the /* */ comment at column " + column +
             ", but the exercise drops everything from the comment on: typing the whole "
             "line is judged wrong; put the comment at the end, as a // comment";
    }
    return "the '/' at column " + column + " cuts " + in_quotes(line.substr(i + 1), 30) +
           " out of what the exercise expects (it drops everything from a line's first "
           "'/'): typing the whole line is judged wrong; keep '/' for // comments only";
  }
  return "";
}

// Whether a pupil typing `line` back would type the end word: the line's
// code, without the blanks around it and without its comment (neither of
// which counts, so neither is typed), is exactly that word.
bool types_as_end_word(std::string_view line) {
  std::string_view code = model_line(line);
  std::size_t from = code.find_first_not_of(" \t");
  if (from == std::string_view::npos) return false;
  code = code.substr(from, code.find_last_not_of(" \t") + 1 - from);
  return is_end_line(code);
}

// The warnings for the file's length: its screen taller than the window,
// and more lines than an algorithm should have.
void check_length(const std::string& path, const FileLines& file, Findings& findings) {
  std::size_t total = file.lines.size();
  std::string how_many =
      file.more ? "more than " + std::to_string(kLineCountLimit) : std::to_string(total);
  if (total > static_cast<std::size_t>(kFittingAlgorithmLines)) {
    std::string rows = file.more ? "more than " + std::to_string(kLineCountLimit) + " rows"
                                 : std::to_string(total + screens::kAlgorithmScreenRows) + " rows";
    findings.warning(path, kFittingAlgorithmLines + 1,
                     "the file has " + how_many + " lines, so its screen is " + rows +
                         " tall (the lines and " + std::to_string(screens::kAlgorithmScreenRows) +
                         " rows of title, frame and keys), more than the " +
                         std::to_string(screens::kWindowRows) +
                         " rows of a 120 x 30 console window: the title and the first lines "
                         "scroll out of sight; keep to " +
                         std::to_string(kFittingAlgorithmLines) + " lines");
  }
  if (total > static_cast<std::size_t>(kMaxAlgorithmLines)) {
    findings.warning(path, kMaxAlgorithmLines + 1,
                     "the file has " + how_many + " lines, more than the " +
                         std::to_string(kMaxAlgorithmLines) +
                         " an algorithm should have: the program shows every line in the "
                         "frame and the exercise expects every line typed, so the pupil has "
                         "all of them to learn; shorten or split the algorithm");
  }
}

}  // namespace

void check_algorithm(const std::string& path, std::string_view bytes, Findings& findings) {
  const FileLines file = read_lines(bytes);
  check_length(path, file, findings);
  if (looks_binary(bytes)) {
    warn_binary(path, findings);
    return;
  }
  LimitedWarnings slash_warnings(findings, path, "a '/' that cuts code");
  LimitedWarnings bytes_warnings(findings, path, "bytes outside printable ASCII");
  LimitedWarnings width_warnings(findings, path, "lines too wide");
  LimitedWarnings tab_warnings(findings, path, "tabs");
  std::string model;
  bool comment_open = false;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    std::string_view line = file.lines[i];
    int number = static_cast<int>(i + 1);
    if (types_as_end_word(line)) {
      findings.error(path, number,
                     "a pupil who types this line back types \"" + std::string(kEndWord) +
                         "\" (blanks and comments never count), which the exercise takes "
                         "as the end word: the typing ends there, before this line and the "
                         "ones behind it, so a pupil who types the algorithm as it stands is "
                         "judged wrong; write the line another way");
    }
    if (comment_open) {
      // Inside a /* comment begun above: its lines are not code, but the
      // exercise sees them as code; the opening line got the warning.
      if (line.find("*/") != std::string_view::npos) comment_open = false;
    } else {
      std::string problem = slash_problem(line, comment_open);
      if (!problem.empty()) slash_warnings.add(number, std::move(problem));
    }
    check_bytes(line, number, bytes_warnings);
    check_width(screens::kFrameIndent, line, number, "line", "the frame", "line", width_warnings);
    if (std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
      tab_warnings.add(number, "tab at column " + std::to_string(tab + 1) +
                                   ": the house style indents by 4 spaces and uses no tabs, "
                                   "whose width differs from editor to editor");
    }
    append_normalised(model, model_line(line));
  }
  if (model.empty()) {
    findings.warning(path, 0,
                     "nothing to type in the exercise: every line is empty, blank or a "
                     "comment, so typing nothing is judged correct");
  }
}

}  // namespace check
