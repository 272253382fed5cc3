/*
 * Checks the files of a topic, its list, algorithms, information screens and progress file, by
 * reading their bytes through the same TextInput reader the program uses, so each finding
 * describes what the program would show. LineMap turns byte offsets from those reads into line
 * numbers. LimitedWarnings caps each kind of warning in one file and adds its summary when it is
 * destroyed, that is, after the listed warnings of its kind. check_list hands back the count and
 * titles it read, and read_progress records where loading stopped so that check_progress can
 * explain it.
 */
#include "check/file_rules.h"

#include <algorithm>
#include <cstdio>

#include "console/layout.h"
#include "console/text_input.h"
#include "exercise/scoring.h"
#include "study/list_file.h"

namespace check {

namespace {

// A file of junk would otherwise give a finding on every line: after this
// many of one kind in one file, the rest are summed up in one more.
constexpr int kSameKindLimit = 10;

// Counting stops here: a file this long is wrong whatever the exact number.
constexpr std::size_t kLineCountLimit = 1000;

// Tab counts as printable; every byte from 0x80 up does not, so the bytes of UTF-8 letters are
// reported.
bool is_printable(unsigned char c) { return (c >= 0x20 && c < 0x7f) || c == '\t'; }

std::string hex_byte(unsigned char c) {
  char text[8];
  // Always "0x" and two hex digits, e.g. "0xEF", which fits the 8-byte buffer with its terminator.
  std::snprintf(text, sizeof text, "0x%02X", c);
  return text;
}

// The line numbers of a file's bytes, for the findings: line 1 runs up to
// and including the first "\n", line 2 up to the second, and so on, as the
// program's reader ends lines.
class LineMap {
 public:
  explicit LineMap(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // breaks_ ends up sorted, since offsets are pushed in increasing order; line_at relies on
      // that.
      if (bytes[i] == '\n') breaks_.push_back(i);
    }
    // A last line without a break still counts; empty bytes have no lines.
    open_last_ = !bytes.empty() && bytes.back() != '\n';
  }
  // The line of the byte at `offset` (the end of the file: the line a read
  // there would begin).
  int line_at(std::size_t offset) const {
    return 1 + static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) -
                                breaks_.begin());
  }
  // The number a line behind the file's last line would have.
  int after_last() const { return 1 + static_cast<int>(breaks_.size()) + (open_last_ ? 1 : 0); }

 private:
  std::vector<std::size_t> breaks_;
  bool open_last_;
};

// A reader over bytes held in memory, as the program reads its files.
struct BytesInput {
  // `in` keeps a pointer to `source`, so copying is deleted: a copy's reader would still read the
  // first object's source.
  explicit BytesInput(std::string_view bytes) : source(std::string(bytes)) { in.attach(&source); }
  BytesInput(const BytesInput&) = delete;
  BytesInput& operator=(const BytesInput&) = delete;
  StringSource source;
  TextInput in;
};

// The lines of a file as the program reads them: lines until a read
// fails; at most `limit` of them, `more` telling whether others follow.
struct FileLines {
  std::vector<std::string> lines;
  bool more = false;
};
FileLines read_lines(std::string_view bytes, std::size_t limit) {
  BytesInput file(bytes);
  FileLines out;
  std::string line;
  while (file.in.get_line(line)) {
    // Tested only after a read succeeds, so `more` is set only when a line past the limit exists;
    // a file of exactly `limit` lines leaves it false.
    if (out.lines.size() == limit) {
      out.more = true;
      break;
    }
    out.lines.push_back(line);
  }
  return out;
}

// The text that stands at `offset` after any white space: up to the next
// white space.
std::string word_at(std::string_view bytes, std::size_t& offset) {
  // `offset` moves past the leading white space, so the caller learns where the word starts; at
  // the end of the bytes the word is empty.
  while (offset < bytes.size() && is_white_space(static_cast<unsigned char>(bytes[offset]))) {
    ++offset;
  }
  std::size_t end = offset;
  while (end < bytes.size() && !is_white_space(static_cast<unsigned char>(bytes[end]))) ++end;
  return std::string(bytes.substr(offset, end - offset));
}

// Warnings of one kind in one file, at most kSameKindLimit of them listed.
class LimitedWarnings {
 public:
  // `path_` is held by reference, so the path must outlive this object.
  LimitedWarnings(Findings& findings, const std::string& path, const char* kind)
      : findings_(findings), path_(path), kind_(kind) {}
  LimitedWarnings(const LimitedWarnings&) = delete;
  LimitedWarnings& operator=(const LimitedWarnings&) = delete;
  // The summary points at the first dropped line and counts the lines dropped from there on.
  ~LimitedWarnings() {
    if (dropped_ > 0) {
      findings_.warning(path_, first_dropped_,
                        count_of(dropped_, "more line", "more lines") + " from here on with " +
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
      // Only the first such byte is named; the others are counted, e.g. three give "byte 0xEF at
      // column 1 and 2 more bytes".
      if (count++ == 0) first = i;
    }
  }
  if (count == 0) return;
  std::string message = "byte " + hex_byte(static_cast<unsigned char>(line[first])) +
                        " at column " + std::to_string(first + 1);
  if (count > 1) message += " and " + count_of(count - 1, "more byte", "more bytes");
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
  // The room is what kScreenColumns leaves after the prefix; screen_columns measures the line
  // behind the prefix, so its tabs land on the right stops.
  int room = kScreenColumns - static_cast<int>(prefix.size());
  int columns = screen_columns(prefix, line);
  if (columns > room) {
    out.add(number, "line is " + std::to_string(columns) + " columns wide; " + where +
                        " has room for " + std::to_string(room) +
                        " before the line runs over the " + std::to_string(kScreenColumns) +
                        "-column screen");
  }
}

// True for an empty rest too, so an empty title counts as blank.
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
        // Skips the escaped byte, so an escaped quote does not close the run.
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
    // A single NUL makes the bytes binary at once.
    if (u == 0) return true;
    control += (u < 0x20 && !is_white_space(u)) || u == 0x7f;
  }
  // Binary when more than one byte in eight is a control byte other than white space: 13 of 100
  // bytes gives 104 > 100, 12 gives 96 and passes.
  return control * 8 > bytes.size();
}

int screen_columns(std::string_view prefix, std::string_view line) {
  int column = 0;
  for (std::string_view part : {prefix, line}) {
    // A tab jumps to the next multiple of 8 counted from the prefix's start: a prefix of 4 spaces,
    // then "\tx", ends the tab at 8 and x at 9, giving 9 - 4 = 5.
    for (char c : part) column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
  }
  return column - static_cast<int>(prefix.size());
}

namespace {

const std::string kAlgorithmRange = "0 to " + std::to_string(kMaxAlgorithms);

// What the list screen does with a count outside 0 to 9.
std::string out_of_range(const ListCount& count) {
  // No titles read at all, a count the reader could not take (the value and titles it left), or a
  // number read but outside the range.
  if (count.titles == 0) return "the list shows no algorithms";
  if (!count.read) {
    return "the program reads it as " + std::to_string(count.value) +
           " and stops reading the file there, so the list shows " + std::to_string(count.titles) +
           " empty titles";
  }
  std::string shown = count.value > kListRows ? "only the first " + std::to_string(kListRows)
                                              : std::to_string(kListRows);
  return "the list shows " + shown + " titles, and no key chooses title " +
         std::to_string(kMaxAlgorithms + 1);
}

}  // namespace

ListContent check_list(const std::string& path, std::string_view bytes, Findings& findings) {
  ListContent out;
  const LineMap lines(bytes);
  BytesInput file(bytes);
  // The count is read by the program's own reader, while word_at reads the same bytes as plain
  // text so the messages can quote what stands in the file.
  const ListCount count = read_count_line(file.in);
  // The count as it stands in the file, for the messages.
  std::size_t count_at = 0;
  const std::string count_text = word_at(bytes, count_at);
  if (count_text.empty()) {
    findings.error(path, 1,
                   "no count: the file must begin with the number of algorithms (" +
                       kAlgorithmRange +
                       "); the list screen reads a count of 0 and shows no algorithms");
    return out;
  }
  const int count_line = lines.line_at(count_at);
  // A failed read that left 0 means no digits: nothing more can be judged, so the titles are not
  // read.
  if (!count.read && count.value == 0) {
    findings.error(path, count_line,
                   "no count: the file must begin with the number of algorithms (" +
                       kAlgorithmRange + "), not " + in_quotes(count_text, 30) +
                       "; the list screen reads a count of 0 and shows no algorithms" +
                       (starts_with_mark(bytes) ? kByteOrderMarkAdvice : ""));
    return out;
  }
  // Any other failed or out-of-range count is an error, but the titles are still read, as many as
  // count.titles says the screen reads; out.count stays empty.
  if (!count.read || count.value < 0 || count.value > kMaxAlgorithms) {
    findings.error(path, count_line,
                   "the count " + in_quotes(count_text, 30) + " is out of range: a topic holds " +
                       kAlgorithmRange + " algorithms; " + out_of_range(count));
  } else {
    out.count = count.value;
  }
  // No key chooses past kMaxAlgorithms, however many titles are read.
  out.choosable = std::min(count.titles, kMaxAlgorithms);

  // A binary file still has its titles gathered into out.titles, but they are not checked one by
  // one.
  bool binary = looks_binary(bytes);
  if (binary) warn_binary(path, findings);
  LimitedWarnings bytes_warnings(findings, path, "bytes outside printable ASCII");
  LimitedWarnings width_warnings(findings, path, "lines too wide");
  std::string title;
  for (int k = 1; k <= count.titles; ++k) {
    // The title's line is taken from the offset where its read begins, before read_title moves it.
    int number = lines.line_at(file.in.offset());
    // A failed title read ends the loop; the missing titles are reported below.
    if (!read_title(file.in, title)) break;
    out.titles.push_back(title);
    if (binary) continue;
    if (blank_from(title, 0)) {
      findings.warning(path, number,
                       "the title of algorithm " + std::to_string(k) +
                           " is empty: its row on the list screen shows no title");
      continue;
    }
    bool lower = false;
    // Only ASCII 'a' to 'z' count as lower case.
    for (char c : title) lower = lower || (c >= 'a' && c <= 'z');
    if (lower) {
      findings.warning(path, number,
                       "title " + in_quotes(title) + " is not in upper case, as all screen text is");
    }
    check_bytes(title, number, bytes_warnings);
    // Width is measured behind the row start list_row_start gives for algorithm k.
    std::string row = console::list_row_start(k, false);
    int room = kScreenColumns - static_cast<int>(row.size());
    int columns = screen_columns(row, title);
    if (columns > room) {
      width_warnings.add(number, "title is " + std::to_string(columns) +
                                     " columns wide; the list screen has room for " +
                                     std::to_string(room) + " before the row runs over the " +
                                     std::to_string(kScreenColumns) + "-column screen");
    }
  }
  // Without a valid count, missing titles and unread lines are not judged.
  if (!out.count) return out;
  int found = static_cast<int>(out.titles.size());
  if (found < count.titles) {
    findings.error(path, lines.after_last(),
                   "the count is " + std::to_string(count.value) + " but only " +
                       count_of(found, "title line follows", "title lines follow") +
                       "; the missing titles show empty");
    return out;
  }
  // The lines behind the last title, which the list screen never reads.
  int first_unread = lines.line_at(file.in.offset());
  long extra = 0;
  bool many = false;
  // Counts the lines behind the last title, stopping at kLineCountLimit; `many` then makes the
  // message say "many lines".
  for (std::string line; file.in.get_line(line); ++extra) {
    if (extra == static_cast<long>(kLineCountLimit)) {
      many = true;
      break;
    }
  }
  if (extra > 0) {
    findings.warning(path, first_unread,
                     (many ? std::string("many lines") : count_of(extra, "line", "lines")) +
                         " after the last title the count (" + std::to_string(count.value) +
                         ") covers are never shown; raise the count or remove them");
  }
  return out;
}

void check_algorithm(const std::string& path, std::string_view bytes, Findings& findings) {
  // Lines past kLineCountLimit are not read; file.more marks that there are some.
  FileLines file = read_lines(bytes, kLineCountLimit);
  std::size_t total = file.lines.size();
  if (total > static_cast<std::size_t>(kMaxAlgorithmLines)) {
    std::string how_many =
        file.more ? "more than " + std::to_string(kLineCountLimit) : std::to_string(total);
    findings.warning(path, kMaxAlgorithmLines + 1,
                     "the file has " + how_many + " lines, more than the " +
                         std::to_string(kMaxAlgorithmLines) +
                         " an algorithm should have: the program shows every line in the "
                         "frame and the exercise expects every line typed, so the pupil has "
                         "all of them to learn; shorten or split the algorithm");
  }
  // Tested after the length warning, so a binary file gets both.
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
    std::string_view line = file.lines[i];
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
    // Lines are measured behind the frame's indent, as the algorithm screen shows them.
    check_width(console::kFrameIndent, line, number, "the frame", width_warnings);
    append_normalised(model, model_line(line));
  }
  // model stays empty when append_normalised adds nothing for any line.
  if (model.empty()) {
    findings.warning(path, 0,
                     "nothing to type in the exercise: every line is empty, blank or a "
                     "comment, so typing nothing is judged correct");
  }
}

void check_information(const std::string& path, std::string_view bytes, int shown_lines,
                       Findings& findings) {
  FileLines file = read_lines(bytes, kLineCountLimit);
  int total = static_cast<int>(file.lines.size());
  // Too few lines is an error for the whole file: 18 lines for a screen of 20 give "the last 2
  // show empty"; too many is a warning at the first unshown line.
  if (total < shown_lines) {
    findings.error(path, 0,
                   "the file has " + count_of(total, "line", "lines") + "; its screen shows " +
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
  // Only the shown lines are checked, and never past the lines that were read.
  for (int i = 0; i < total && i < shown_lines; ++i) {
    std::string_view line = file.lines[static_cast<std::size_t>(i)];
    check_bytes(line, i + 1, bytes_warnings);
    check_width(console::kInformationIndent, line, i + 1, "the screen", width_warnings);
  }
}

ProgressRead read_progress(std::string_view bytes) {
  ProgressRead out;
  const LineMap lines(bytes);
  BytesInput file(bytes);
  // Stays 0 when no value is read, so word_at below starts from the file's first byte.
  std::size_t after_last_value = 0;
  // load_rows calls back for each value it reads, with that value's row.
  load_rows(file.in, out.table, [&](int row, int value) {
    after_last_value = file.in.offset();
    // The value's last digit is on the value's line.
    int line = lines.line_at(after_last_value - 1);
    ProgressRow& seen = out.rows[static_cast<std::size_t>(row)];
    // A row's line is the line of its first value, the row's end marker included.
    if (seen.line == 0) seen.line = line;
    if (value == kRowEnd) {
      // rows_ended counts the rows closed so far: 3 after row 2's end marker.
      out.rows_ended = row + 1;
      return;
    }
    // Values 1 to kMaxAlgorithms record their lines, counted from 1; later values are only
    // counted, and the nonzero ones among them also go to skipped_learned.
    if (++seen.values <= kMaxAlgorithms) {
      seen.mark_lines[static_cast<std::size_t>(seen.values)] = line;
    } else if (value != 0) {
      ++seen.skipped_learned;
    }
  });
  std::size_t at = after_last_value;
  // Fewer rows ended than topics: the word behind the last value read is where loading stopped,
  // and an empty word means the file ran out.
  if (out.rows_ended < kTopicCount) {
    // The load stopped at the text behind the last value it read, or at the
    // end of the file.
    out.stop_text = word_at(bytes, at);
    if (!out.stop_text.empty()) {
      out.stop_line = lines.line_at(at);
      // A failed read gives 0 for no digits, a limit for a number beyond it.
      BytesInput word(out.stop_text);
      int value = 0;
      word.in.get_int(value);
      out.beyond_range = value != 0;
    }
  } else if (!word_at(bytes, at).empty()) {
    // Every row ended: any word behind the last value is text the program never reads.
    out.extra_line = lines.line_at(at);
  }
  return out;
}

void check_progress(const std::string& path, std::string_view bytes,
                    const std::array<std::optional<int>, kTopicCount>& counts, Findings& findings) {
  const ProgressRead read = read_progress(bytes);
  const std::string advice = "; algorytmy-check --repair-progress rewrites the file to agree";
  const int rows = kTopicCount;
  if (read.rows_ended < rows) {
    const int row = read.rows_ended;
    // The marks kept from the unfinished row, at most kMaxAlgorithms.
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
      bool mark = read.stop_line == 1 && starts_with_mark(bytes) &&
                  read.stop_text.starts_with(kByteOrderMark);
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
                         rest + advice);
    }
  }
  if (read.extra_line != 0) {
    findings.error(path, read.extra_line,
                   "text after the last row: the program reads " + std::to_string(rows) +
                       " rows and never reads this");
  }
  LimitedWarnings mark_warnings(findings, path, "marks other than 0 or 1");
  // r <= rows_ended also scans the unfinished row's partial values for marks, while the count
  // checks below need r < rows_ended.
  for (int r = 0; r < rows && r <= read.rows_ended; ++r) {
    const ProgressRow& row = read.rows[static_cast<std::size_t>(r)];
    const std::optional<int>& count = counts[static_cast<std::size_t>(r)];
    // Too many values wins over a mismatch with the list, so a row gets one of the two errors at
    // most.
    if (r < read.rows_ended && row.values > kMaxAlgorithms) {
      findings.error(path, row.line,
                     row_name(r) + " has " + std::to_string(row.values) +
                         " marks; a row holds at most " + std::to_string(kMaxAlgorithms) +
                         ": the program keeps the first " + std::to_string(kMaxAlgorithms) +
                         " and skips the rest" + advice);
    } else if (r < read.rows_ended && count && row.values != *count) {
      // Three marks for a list of 5 name algorithms 4 to 5 as shown unlearned; six marks for a
      // list of 5 name algorithm 6 as never shown.
      std::string effect =
          row.values < *count
              ? "the list screen shows " + algorithm_numbers(row.values + 1, *count) + " unlearned"
              : "the marks of " + algorithm_numbers(*count + 1, row.values) +
                    " are never shown, and every save writes them back";
      findings.error(path, row.line,
                     row_name(r) + " has " + count_of(row.values, "mark", "marks") +
                         " but its list names " + count_of(*count, "algorithm", "algorithms") +
                         ": " + effect + advice);
    }
    for (int k = 1; k <= row.values && k <= kMaxAlgorithms; ++k) {
      // table is indexed from 1 for the algorithms, as mark_lines is.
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
