// The program's one file stream: open for reading or for writing, read lines
// and integers, write text, close. Text mode on every platform: "\n" is
// written as "\r\n", and "\r\n" or "\n" read as one line break. A failed open
// leaves the stream closed with the failure state, so reads deliver nothing
// and writes are dropped, silently. Writing replaces the file at close
// (disk::replace), so a failed save leaves the old file as it was.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "study/disk.h"
#include "text/text_input.h"

class TextFile {
 public:
  TextFile() = default;
  ~TextFile() { close(); }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens an existing file as text input. Success clears every state.
  bool open_read(const std::string& path);
  // Opens `path` as text output: the file is replaced by what is written
  // before close. Fails when its folder is missing, it is write-protected or
  // it is not a regular file. The file is looked at here once, for the save.
  bool open_write(const std::string& path);
  // Writes out pending output and closes; nothing happens when not open.
  // False when the output could not be saved (the old file then stays).
  bool close();
  bool is_open() const { return source_ != nullptr || writing_; }

  bool get_line(std::string& target) { return in_.get_line(target); }
  bool get_int(int& target) { return in_.get_int(target); }
  void write(std::string_view text);
  // The reader behind the stream, for parsers that take any text input.
  text::TextInput& input() { return in_; }

  bool good() const { return in_.good(); }
  bool eof() const { return in_.eof(); }
  bool fail() const { return in_.fail(); }

 private:
  void fail_open();

  text::TextInput in_;
  std::unique_ptr<text::ByteSource> source_;  // while open for reading
  bool writing_ = false;
  disk::Target target_;
  std::string pending_;
};
