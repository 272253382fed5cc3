// Reading text the way every file and standard input are read here: lines
// and integers from a stream of bytes, with the stream states end-of-file,
// failure and bad. While any state is set, every read fails and leaves its
// target unchanged. A line ends at "\n"; a "\r\n" pair is one line break and
// a lone "\r" is an ordinary character.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "text/byte_source.h"

namespace text {

// The white space an integer read skips: blank, tab, line feed, vertical
// tab, form feed and carriage return.
inline bool is_white_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

class TextInput {
 public:
  enum State : unsigned { kEof = 1, kFail = 2, kBad = 4 };

  // Reads from `source` from now on (nullptr: no source, every read meets the
  // end). Drops what was buffered from the previous source; keeps the states.
  void attach(ByteSource* source);

  unsigned state() const { return state_; }
  bool good() const { return state_ == 0; }
  bool eof() const { return (state_ & kEof) != 0; }
  bool fail() const { return (state_ & (kFail | kBad)) != 0; }
  bool bad() const { return (state_ & kBad) != 0; }
  void set_state(unsigned bits) { state_ |= bits; }
  void clear_state() { state_ = 0; }

  // Reads the next line into `target`, without its line break. A last line
  // without a line break is a line and sets end-of-file; an end before any
  // character leaves `target` empty and fails.
  bool get_line(std::string& target);

  // Skips white space and reads an optional sign and decimal digits into
  // `target`; the byte after the digits stays unread. No digits give 0 and a
  // failure; a value out of the 32-bit range gives the nearest limit and a
  // failure; the end while skipping keeps `target` and fails.
  bool get_int(int& target);

  // Reads one byte; -1 (and the states end-of-file and failure) at the end.
  int get_byte();

  // How many bytes of the source the reads have taken since attach(): the
  // place of the next byte to be read. A tool tells lines apart by it.
  std::size_t offset() const { return taken_ + pos_; }

 private:
  bool fill();  // false at the end of the source (or on an error)
  int peek();   // next byte or -1, not consumed

  ByteSource* source_ = nullptr;
  std::unique_ptr<char[]> buf_;
  std::size_t pos_ = 0, end_ = 0;
  std::size_t taken_ = 0;  // bytes of the fills before the current one
  unsigned state_ = 0;
};

// A reader over bytes held in memory, as the program reads its files.
struct BytesInput {
  explicit BytesInput(std::string_view bytes) : source(std::string(bytes)) { in.attach(&source); }
  BytesInput(const BytesInput&) = delete;
  BytesInput& operator=(const BytesInput&) = delete;
  StringSource source;
  TextInput in;
};

}  // namespace text
