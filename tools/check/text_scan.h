// What every rule of the checker reads a file with: the lines and line
// numbers of a file's bytes as the program's reader sees them, the words in
// it, and the checks that hold for a line of any file (its bytes, its
// width). The rules for each kind of file are built on these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/findings.h"
#include "screens/layout.h"
#include "text/byte_order_mark.h"
#include "text/text_input.h"

namespace check {

// The width of the console a pupil sees the screens on.
inline constexpr int kScreenColumns = screens::kWindowColumns;

// Counting stops here: a file this long is wrong whatever the exact number.
inline constexpr std::size_t kLineCountLimit = 1000;

// The columns `line` takes on an 80-column screen behind `prefix`, tabs
// going to the next multiple of 8; the prefix's own columns not counted.
int screen_columns(std::string_view prefix, std::string_view line);

// Whether `bytes` are not text at all: they hold a NUL byte, or control
// bytes make up more than an eighth of them. The rules for lines are then
// skipped, as every line would break them.
bool looks_binary(std::string_view bytes);

// The one warning for a file that is not text.
void warn_binary(const std::string& path, Findings& findings);

// What a finding adds when a file begins with the byte order mark, which
// the program takes as text: "; the file begins with ...".
const char* byte_order_mark_advice();

// The line numbers of a file's bytes, for the findings: line 1 runs up to
// and including the first "\n", line 2 up to the second, and so on, as the
// program's reader ends lines.
class LineMap {
 public:
  explicit LineMap(std::string_view bytes);
  // The line of the byte at `offset` (the end of the file: the line a read
  // there would begin).
  int line_at(std::size_t offset) const;
  // The number a line behind the file's last line would have.
  int after_last() const;

 private:
  std::vector<std::size_t> breaks_;
  bool open_last_;
};

// The lines of a file as the program reads them: lines until a read
// fails; at most `limit` of them, `more` telling whether others follow.
struct FileLines {
  std::vector<std::string> lines;
  bool more = false;
};
FileLines read_lines(std::string_view bytes, std::size_t limit = kLineCountLimit);

// The text that stands at `offset` after any white space, up to the next
// white space; `offset` is moved to where that text begins.
std::string word_at(std::string_view bytes, std::size_t& offset);

// Whether `line` holds nothing but blanks and tabs from `from` on.
bool blank_from(std::string_view line, std::size_t from);

// Warnings of one kind in one file: the first ten are listed, the rest
// summed up in one more (from the first line not listed), so that a file
// of junk does not give a finding on every line. `summary` is that one's
// message for the number of lines left out: "%s more lines from here on
// with tabs (not listed one by one)".
class LimitedWarnings {
 public:
  LimitedWarnings(Findings& findings, const std::string& path, CountedMessage summary)
      : findings_(findings), path_(path), summary_(summary) {}
  LimitedWarnings(const LimitedWarnings&) = delete;
  LimitedWarnings& operator=(const LimitedWarnings&) = delete;
  ~LimitedWarnings();

  void add(int line, std::string message);

 private:
  Findings& findings_;
  const std::string& path_;
  CountedMessage summary_;
  int listed_ = 0, dropped_ = 0, first_dropped_ = 0;
};

// The summaries of the two kinds of warnings every file's lines can have:
// bytes outside printable ASCII, and lines too wide.
const char* more_lines_with_bytes(long n);
const char* more_lines_too_wide(long n);

// A warning for the bytes of line `number` outside printable ASCII (a tab
// is printable), if it has any.
void check_bytes(std::string_view line, int number, LimitedWarnings& out);

// A warning when `line` behind `prefix` does not fit the screen's width:
// `too_wide` for the columns the line takes, with the columns as %1$s, the
// room the screen has as %2$s and the screen's width as %3$s ("title is N
// columns wide; the list screen has room for M before the row runs over
// the 80-column screen").
void check_width(std::string_view prefix, std::string_view line, int number,
                 CountedMessage too_wide, LimitedWarnings& out);

}  // namespace check
