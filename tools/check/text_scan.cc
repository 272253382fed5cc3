/*
 * Implements the per-line helpers the checker's rules share. LineMap turns byte offsets into line
 * numbers by binary search over the positions of each LF. read_lines reads through the program's
 * own text reader up to a limit, and word_at and blank_from scan words and trailing blanks.
 * check_bytes and check_width build one warning per offending line and pass it to a
 * LimitedWarnings, which sends the first ten straight to Findings and adds one summary for the
 * rest in its destructor. A LimitedWarnings must therefore outlive every add for its file, and its
 * summary appears only when it is destroyed.
 */
#include "check/text_scan.h"

#include <algorithm>
#include <cstdio>

#include "i18n/format.h"
#include "i18n/translate.h"

namespace check {

namespace {

// Of one kind in one file, this many are listed one by one.
constexpr int kSameKindLimit = 10;

// Every byte from 0x80 up fails this test, so each byte of a multi-byte UTF-8 letter is counted
// separately.
bool is_printable(unsigned char c) { return (c >= 0x20 && c < 0x7f) || c == '\t'; }

std::string hex_byte(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", c);
  return text;
}

// What to do about the bytes of a line outside printable ASCII, by the
// bytes it holds: a carriage return that ends no line (the reader ends
// lines at LF alone, taking one CR in front of it), a byte order mark in
// front of the file, or the bytes of Polish letters.
const char* bytes_advice(std::string_view line, int number) {
  // Checked first, so a line holding both a stray CR and other non-ASCII bytes gets only the CR
  // advice.
  if (line.find('\r') != std::string_view::npos) {
    return i18n::tr(
        "; byte 0x0D is a carriage return with no line feed behind it, the line break of "
        "old Mac editors: it does not end the line, and a console moves back to the "
        "line's start there and writes the rest over it (save the file with Windows "
        "(CR LF) or Unix (LF) line breaks)");
  }
  if (number == 1 && text::starts_with_byte_order_mark(line)) return byte_order_mark_advice();
  return i18n::tr(" (write Polish letters without their diacritics)");
}

}  // namespace

const char* byte_order_mark_advice() {
  return i18n::tr(
      "; the file begins with a UTF-8 byte order mark (bytes EF BB BF): save it without one "
      "(as ANSI, or as UTF-8 without BOM)");
}

int screen_columns(std::string_view prefix, std::string_view line) {
  int column = 0;
  for (std::string_view part : {prefix, line}) {
    // Tab stops are counted from the prefix's start, so the prefix shifts where a tab lands:
    // prefix "abc" and line "\tx" go 3 to 8 to 9, and 9 - 3 gives 6 columns.
    for (char c : part) column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
  }
  return column - static_cast<int>(prefix.size());
}

bool looks_binary(std::string_view bytes) {
  // Text in any encoding has hardly any control bytes; the bytes of
  // diacritics in UTF-8 or a code page are not taken as a sign.
  std::size_t control = 0;
  for (char c : bytes) {
    unsigned char u = static_cast<unsigned char>(c);
    // One NUL decides at once, whatever the rest of the bytes.
    if (u == 0) return true;
    control += (u < 0x20 && !text::is_white_space(u)) || u == 0x7f;
  }
  // More than an eighth: 100 bytes with 13 control bytes gives 104 > 100 (binary), with 12 gives
  // 96 (text). White space bytes are never counted.
  return control * 8 > bytes.size();
}

void warn_binary(const std::string& path, Findings& findings) {
  findings.warning(path, 0,
                   i18n::tr("not a text file: it holds NUL bytes or many other control bytes, "
                            "which the screen would show as garbage; its lines were not checked "
                            "one by one"));
}

LineMap::LineMap(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') breaks_.push_back(i);
  }
  // A last line with no LF after it is one line more for after_last.
  open_last_ = !bytes.empty() && bytes.back() != '\n';
}

int LineMap::line_at(std::size_t offset) const {
  return 1 + static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) -
                              breaks_.begin());
}

// "a\nb" and "a\nb\n" both give 3: one break plus the open line, or two breaks.
int LineMap::after_last() const {
  return 1 + static_cast<int>(breaks_.size()) + (open_last_ ? 1 : 0);
}

FileLines read_lines(std::string_view bytes, std::size_t limit) {
  text::BytesInput file(bytes);
  FileLines out;
  std::string line;
  while (file.in.get_line(line)) {
    // A line beyond the limit is read before stopping, so `more` is set only when another line
    // really exists.
    if (out.lines.size() == limit) {
      out.more = true;
      break;
    }
    out.lines.push_back(line);
  }
  return out;
}

std::string word_at(std::string_view bytes, std::size_t& offset) {
  // If only white space remains, offset ends at the size and the word is empty.
  while (offset < bytes.size() && text::is_white_space(static_cast<unsigned char>(bytes[offset]))) {
    ++offset;
  }
  std::size_t end = offset;
  while (end < bytes.size() && !text::is_white_space(static_cast<unsigned char>(bytes[end]))) ++end;
  return std::string(bytes.substr(offset, end - offset));
}

bool blank_from(std::string_view line, std::size_t from) {
  for (std::size_t i = from; i < line.size(); ++i) {
    if (line[i] != ' ' && line[i] != '\t') return false;
  }
  return true;
}

LimitedWarnings::~LimitedWarnings() {
  if (dropped_ > 0) {
    // Issued here so the count is final; it carries the line of the first warning not listed.
    findings_.warning(path_, first_dropped_, count_of(dropped_, summary_(dropped_)));
  }
}

void LimitedWarnings::add(int line, std::string message) {
  if (listed_ < kSameKindLimit) {
    findings_.warning(path_, line, std::move(message));
    ++listed_;
  } else if (dropped_++ == 0) {
    first_dropped_ = line;
  }
}

void check_bytes(std::string_view line, int number, LimitedWarnings& out) {
  long count = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!is_printable(static_cast<unsigned char>(line[i]))) {
      // Only the first such byte is named, with its 1-based column; the others are only counted.
      if (count++ == 0) first = i;
    }
  }
  if (count == 0) return;
  const std::string byte = hex_byte(static_cast<unsigned char>(line[first]));
  const std::string column = std::to_string(first + 1);
  std::string message =
      count == 1
          ? i18n::format(i18n::tr("byte %1$s at column %2$s outside printable ASCII; screens "
                                  "show such bytes differently from console to console"),
                         {byte, column})
          : i18n::format(i18n::trn("byte %1$s at column %2$s and %3$s more byte outside "
                                   "printable ASCII; screens show such bytes differently from "
                                   "console to console",
                                   "byte %1$s at column %2$s and %3$s more bytes outside "
                                   "printable ASCII; screens show such bytes differently from "
                                   "console to console",
                                   count - 1),
                         {byte, column, std::to_string(count - 1)});
  message += bytes_advice(line, number);
  out.add(number, std::move(message));
}

const char* more_lines_with_bytes(long n) {
  return i18n::trn(
      "%s more line from here on with bytes outside printable ASCII (not listed one by one)",
      "%s more lines from here on with bytes outside printable ASCII (not listed one by one)", n);
}

const char* more_lines_too_wide(long n) {
  return i18n::trn("%s more line from here on with lines too wide (not listed one by one)",
                   "%s more lines from here on with lines too wide (not listed one by one)", n);
}

void check_width(std::string_view prefix, std::string_view line, int number,
                 CountedMessage too_wide, LimitedWarnings& out) {
  // Room is the screen's width less the prefix's bytes, while `columns` expands tabs; the warning
  // gets columns, room and the screen's width, in that order.
  int room = kScreenColumns - static_cast<int>(prefix.size());
  int columns = screen_columns(prefix, line);
  if (columns > room) {
    out.add(number, i18n::format(too_wide(columns), {std::to_string(columns), std::to_string(room),
                                                     std::to_string(kScreenColumns)}));
  }
}

}  // namespace check
