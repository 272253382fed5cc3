// The program's one file stream: open for reading or for writing, read lines
// and integers, write text, close. Text mode on every platform: "\n" is
// written as "\r\n", and "\r\n" or "\n" read as one line break. A failed open
// leaves the stream closed with the failure state, so reads deliver nothing
// and writes are dropped, silently. Writing is a save (disk::Save): the file
// is replaced by what is written at close, so a failed save leaves the old
// file as it was, and from the open to the close no other save of the file
// runs.
#pragma once

#include <memory>
#include <optional>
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
  // it is not a regular file, and when another save of it holds the turn
  // all the while (busy()).
  bool open_write(const std::string& path, disk::SaveOptions options = {});
  // Writes out pending output and closes; nothing happens when not open.
  // False when the output could not be saved (the old file then stays).
  bool close();
  bool is_open() const { return source_ != nullptr || save_ != nullptr; }

  // After a failed open_read: there was no such file at all (not a file
  // that could not be read).
  bool missing() const { return missing_; }
  // After a failed open_write: another save held the file's turn.
  bool busy() const { return busy_; }
  // While open for writing: what the file held when the save's turn came;
  // nothing when there was no file.
  const std::optional<std::string>& previous() const;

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
  std::unique_ptr<disk::Save> save_;          // while open for writing
  bool missing_ = false, busy_ = false;
  std::string pending_;
};
