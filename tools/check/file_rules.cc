#include "check/file_rules.h"

#include <charconv>
#include <cstdio>

#include "exercise/scoring.h"
#include "screens/zaczynajmy.h"
#include "study/text_input.h"

namespace check {

namespace {

// A file of junk would otherwise give a finding on every line: after this
// many of one kind in one file, the rest are summed up in one more.
constexpr int kSameKindLimit = 10;

// Counting stops here: a file this long is wrong whatever the exact number.
constexpr std::size_t kLineCountLimit = 1000;

// The white space the integer reader skips.
bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool is_printable(unsigned char c) { return (c >= 0x20 && c < 0x7f) || c == '\t'; }

std::string plural(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string hex_byte(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", c);
  return text;
}

std::string row_name(int row) {
  return "row " + std::to_string(row + 1) + " (" + std::string(kTopicTitles[row]) + ")";
}

// Warnings of one kind in one file, at most kSameKindLimit of them listed.
class LimitedWarnings {
 public:
  LimitedWarnings(Findings& findings, const std::string& path, const char* kind)
      : findings_(findings), path_(path), kind_(kind) {}
  LimitedWarnings(const LimitedWarnings&) = delete;
  LimitedWarnings& operator=(const LimitedWarnings&) = delete;
  ~LimitedWarnings() {
    if (dropped_ > 0) {
      findings_.warning(path_, first_dropped_,
                        plural(dropped_, "more line", "more lines") + " from here on with " +
                            kind_ + " (not listed one by one)");
    }
  }

  void add(int line, std::string message) {
    if (listed_ < kSameKindLimit) {
      findings_.warning(path_, line, std::move(message));
      ++listed_;
    } else if (dropped_++ == 0) {
      first_dropped_ = line;
    }
  }

 private:
  Findings& findings_;
  const std::string& path_;
  const char* kind_;
  int listed_ = 0, dropped_ = 0, first_dropped_ = 0;
};

// Editors on Windows may put the UTF-8 byte order mark in front of a file;
// the program takes those three bytes as text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kByteOrderMarkAdvice =
    "; the file begins with a UTF-8 byte order mark (bytes EF BB BF): save it without one "
    "(as ANSI, or as UTF-8 without BOM)";

bool starts_with_mark(std::string_view bytes) { return bytes.substr(0, 3) == kByteOrderMark; }

// A warning for the bytes of `line` outside printable ASCII, if it has any.
void check_bytes(std::string_view line, int number, LimitedWarnings& out) {
  long count = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!is_printable(static_cast<unsigned char>(line[i]))) {
      if (count++ == 0) first = i;
    }
  }
  if (count == 0) return;
  std::string message = "byte " + hex_byte(static_cast<unsigned char>(line[first])) +
                        " at column " + std::to_string(first + 1);
  if (count > 1) message += " and " + plural(count - 1, "more byte", "more bytes");
  message +=
      " outside printable ASCII; screens show such bytes differently from console to "
      "console";
  message += number == 1 && starts_with_mark(line)
                 ? kByteOrderMarkAdvice
                 : " (write Polish letters without their diacritics)";
  out.add(number, std::move(message));
}

// A warning when `line` behind `prefix` does not fit the screen's width.
void check_width(std::string_view prefix, std::string_view line, int number, const char* where,
                 LimitedWarnings& out) {
  int room = kScreenColumns - static_cast<int>(prefix.size());
  int columns = screen_columns(prefix, line);
  if (columns > room) {
    out.add(number, "line is " + std::to_string(columns) + " columns wide; " + where +
                        " has room for " + std::to_string(room) +
                        " before the line runs over the 80-column screen");
  }
}

bool blank_from(std::string_view line, std::size_t from) {
  for (std::size_t i = from; i < line.size(); ++i) {
    if (line[i] != ' ' && line[i] != '\t') return false;
  }
  return true;
}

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

// The one warning for a file that is not text.
void warn_binary(const std::string& path, Findings& findings) {
  findings.warning(path, 0,
                   "not a text file: it holds NUL bytes or many other control bytes, "
                   "which the screen would show as garbage; its lines were not checked "
                   "one by one");
}

}  // namespace

bool looks_binary(std::string_view bytes) {
  // Text in any encoding has hardly any control bytes; the bytes of
  // diacritics in UTF-8 or a code page are not taken as a sign.
  std::size_t control = 0;
  for (char c : bytes) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == 0) return true;
    control += (u < 0x20 && !is_space(u)) || u == 0x7f;
  }
  return control * 8 > bytes.size();
}

Lines split_lines(std::string_view bytes, std::size_t max_lines) {
  Lines out;
  while (!bytes.empty()) {
    if (out.lines.size() == max_lines) {
      out.more = true;
      break;
    }
    std::size_t nl = bytes.find('\n');
    std::string_view line = bytes.substr(0, nl);
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    out.lines.push_back(line);
    bytes.remove_prefix(nl == std::string_view::npos ? bytes.size() : nl + 1);
  }
  return out;
}

int screen_columns(std::string_view prefix, std::string_view line) {
  int column = 0;
  for (std::string_view part : {prefix, line}) {
    for (char c : part) column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
  }
  return column - static_cast<int>(prefix.size());
}

ListContent check_list(const std::string& path, std::string_view bytes, Findings& findings) {
  ListContent out;
  std::size_t first = 0;
  while (first < bytes.size() && is_space(static_cast<unsigned char>(bytes[first]))) ++first;
  if (first == bytes.size()) {
    findings.error(path, 1,
                   "no count: the file must begin with the number of algorithms (0 to 9)");
    return out;
  }
  // The count is read as the list screen reads it.
  StringSource source{std::string(bytes)};
  TextInput in;
  in.attach(&source);
  int count = 0;
  bool read = in.get_int(count);
  int count_line = 1;
  for (std::size_t i = 0; i < first; ++i) count_line += bytes[i] == '\n';

  std::size_t end_of_first = bytes.find_first_of(" \t\r\n", first);
  std::string_view first_text = bytes.substr(first, end_of_first - first);
  if (!read && count == 0) {
    findings.error(path, count_line,
                   "no count: the file must begin with the number of algorithms (0 to 9), "
                   "not " + in_quotes(first_text, 30) +
                       (starts_with_mark(bytes) ? kByteOrderMarkAdvice : ""));
    return out;
  }
  if (!read || count < 0 || count > kMaxAlgorithms) {
    findings.error(path, count_line,
                   "the count " + in_quotes(first_text, 30) +
                       " is out of range: a topic holds 0 to 9 algorithms");
  } else {
    out.count = count;
  }
  int covered = count < 0 ? 0 : (count > kMaxAlgorithms ? kMaxAlgorithms : count);
  out.shown = covered;
  bool binary = looks_binary(bytes);
  if (binary) warn_binary(path, findings);
  Lines lines = split_lines(bytes, kLineCountLimit);
  int total = static_cast<int>(lines.lines.size());
  int available = total - count_line;
  LimitedWarnings bytes_warnings(findings, path, "bytes outside printable ASCII");
  LimitedWarnings width_warnings(findings, path, "lines too wide");
  for (int k = 1; k <= covered && k <= available; ++k) {
    int number = count_line + k;
    std::string_view title = lines.lines[static_cast<std::size_t>(number - 1)];
    out.titles.emplace_back(title);
    if (binary) continue;
    if (blank_from(title, 0)) {
      findings.warning(path, number, "the title of algorithm " + std::to_string(k) + " is empty");
      continue;
    }
    bool lower = false;
    for (char c : title) lower = lower || (c >= 'a' && c <= 'z');
    if (lower) {
      findings.warning(path, number,
                       "title " + in_quotes(title) + " is not in upper case, as all screen text is");
    }
    check_bytes(title, number, bytes_warnings);
    int room = kScreenColumns - static_cast<int>(kListRowPrefix.size());
    int columns = screen_columns(kListRowPrefix, title);
    if (columns > room) {
      width_warnings.add(number, "title is " + std::to_string(columns) +
                                     " columns wide; the list screen has room for " +
                                     std::to_string(room));
    }
  }
  if (out.count && available < covered) {
    findings.error(path, total + 1,
                   "the count is " + std::to_string(count) + " but only " +
                       plural(available < 0 ? 0 : available, "title line follows",
                              "title lines follow") +
                       "; the missing titles show empty");
  } else if (out.count && available > covered) {
    int extra = available - covered;
    findings.warning(path, count_line + covered + 1,
                     (lines.more ? std::string("many lines") : plural(extra, "line", "lines")) +
                         " after the last title the count (" + std::to_string(count) +
                         ") covers are never shown; raise the count or remove them");
  }
  return out;
}

void check_algorithm(const std::string& path, std::string_view bytes, Findings& findings) {
  Lines lines = split_lines(bytes, kLineCountLimit);
  std::size_t total = lines.lines.size();
  if (total > static_cast<std::size_t>(kMaxAlgorithmLines)) {
    std::string how_many = lines.more ? "more than " + std::to_string(kLineCountLimit)
                                      : std::to_string(total);
    findings.error(path, kMaxAlgorithmLines + 1,
                   "the file has " + how_many +
                       " lines; an algorithm has at most 40, the exercise takes no more");
  }
  if (looks_binary(bytes)) {
    warn_binary(path, findings);
    return;
  }
  LimitedWarnings slash_warnings(findings, path, "a '/' that cuts code");
  LimitedWarnings bytes_warnings(findings, path, "bytes outside printable ASCII");
  LimitedWarnings width_warnings(findings, path, "lines too wide");
  std::string model;
  bool comment_open = false;
  for (std::size_t i = 0; i < total; ++i) {
    std::string_view line = lines.lines[i];
    int number = static_cast<int>(i + 1);
    if (comment_open) {
      // Inside a /* comment begun above: its lines are not code, but the
      // exercise sees them as code; the opening line got the warning.
      if (line.find("*/") != std::string_view::npos) comment_open = false;
    } else {
      std::string problem = slash_problem(line, comment_open);
      if (!problem.empty()) slash_warnings.add(number, std::move(problem));
    }
    check_bytes(line, number, bytes_warnings);
    check_width(kFramePrefix, line, number, "the frame", width_warnings);
    append_normalised(model, model_line(line));
  }
  if (model.empty()) {
    findings.warning(path, 0,
                     "nothing to type in the exercise: every line is empty, blank or a "
                     "comment, so typing nothing is judged correct");
  }
}

void check_information(const std::string& path, std::string_view bytes, int shown_lines,
                       Findings& findings) {
  Lines lines = split_lines(bytes, kLineCountLimit);
  int total = static_cast<int>(lines.lines.size());
  if (total < shown_lines) {
    findings.error(path, 0,
                   "the file has " + plural(total, "line", "lines") + "; its screen shows " +
                       std::to_string(shown_lines) + ", so the last " +
                       std::to_string(shown_lines - total) + " show empty");
  } else if (total > shown_lines) {
    findings.warning(path, shown_lines + 1,
                     "lines after line " + std::to_string(shown_lines) +
                         " are never shown: the screen shows exactly " +
                         std::to_string(shown_lines));
  }
  if (looks_binary(bytes)) {
    warn_binary(path, findings);
    return;
  }
  LimitedWarnings bytes_warnings(findings, path, "bytes outside printable ASCII");
  LimitedWarnings width_warnings(findings, path, "lines too wide");
  for (int i = 0; i < total && i < shown_lines; ++i) {
    std::string_view line = lines.lines[static_cast<std::size_t>(i)];
    check_bytes(line, i + 1, bytes_warnings);
    check_width(kInformationPrefix, line, i + 1, "the screen", width_warnings);
  }
}

ProgressContent parse_progress(std::string_view bytes) {
  ProgressContent out;
  ProgressRow row;
  bool row_started = false;
  int line = 1;
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (is_space(c)) {
      line += c == '\n';
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < bytes.size() && !is_space(static_cast<unsigned char>(bytes[end]))) ++end;
    std::string_view token = bytes.substr(i, end - i);
    i = end;
    if (out.complete) {
      out.extra_line = line;
      break;
    }
    std::string_view digits = token;
    if (digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    bool integer = ec == std::errc() && ptr == digits.data() + digits.size() &&
                   !digits.empty() && (digits.front() != '-' || token.front() != '+');
    if (!integer) {
      out.bad_text = std::string(token.substr(0, 40));
      out.bad_line = line;
      break;
    }
    if (!row_started) {
      row = ProgressRow{};
      row.line = line;
      row_started = true;
    }
    if (value == 2) {
      out.rows.push_back(std::move(row));
      row_started = false;
      out.complete = out.rows.size() == 6;
      continue;
    }
    // Past any sensible length the row is wrong already; keep the count only.
    if (row.marks.size() < kLineCountLimit) {
      row.marks.push_back(value);
      row.mark_lines.push_back(line);
    }
  }
  if (row_started) out.partial = std::move(row);
  return out;
}

void check_progress(const std::string& path, std::string_view bytes,
                    const std::array<std::optional<int>, 6>& counts, Findings& findings) {
  ProgressContent content = parse_progress(bytes);
  const char* advice = "; algorytmy-check --repair-progress rewrites the file to agree";
  if (!content.bad_text.empty()) {
    findings.error(path, content.bad_line,
                   in_quotes(content.bad_text) +
                       " is not an integer the program can read: it stops reading the file "
                       "there, and the rows from there on lose their marks" +
                       (starts_with_mark(bytes) && content.bad_line == 1 ? kByteOrderMarkAdvice
                                                                          : ""));
  } else if (!content.complete) {
    findings.error(path, 0,
                   "the file holds " + plural(static_cast<long>(content.rows.size()),
                                              "complete row", "complete rows") +
                       "; it needs six, one for each topic, each ending in 2" + advice);
  }
  if (content.extra_line != 0) {
    findings.error(path, content.extra_line,
                   "text after the sixth row: the file holds exactly six rows, and the "
                   "program never reads this");
  }
  LimitedWarnings mark_warnings(findings, path, "marks other than 0 or 1");
  for (std::size_t r = 0; r < content.rows.size(); ++r) {
    const ProgressRow& row = content.rows[r];
    int row_index = static_cast<int>(r);
    long marks = static_cast<long>(row.marks.size());
    if (marks > kMaxAlgorithms) {
      findings.error(path, row.line,
                     row_name(row_index) + " has " + std::to_string(marks) +
                         " marks; a row holds at most 9" + advice);
    } else if (counts[r] && marks != *counts[r]) {
      findings.error(path, row.line,
                     row_name(row_index) + " has " + plural(marks, "mark", "marks") +
                         " but its list names " +
                         plural(*counts[r], "algorithm", "algorithms") + advice);
    }
    for (std::size_t k = 0; k < row.marks.size() && k < kMaxAlgorithms; ++k) {
      int mark = row.marks[k];
      if (mark != 0 && mark != 1) {
        mark_warnings.add(row.mark_lines[k],
                          "mark " + std::to_string(mark) + " for algorithm " +
                              std::to_string(k + 1) + " in " + row_name(row_index) +
                              " is neither 0 nor 1; the program takes it as learned");
      }
    }
  }
}

}  // namespace check
