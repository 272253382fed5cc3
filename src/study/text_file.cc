#include "study/text_file.h"

#include "study/disk.h"
#include "text/line_breaks.h"

void TextFile::fail_open() { in_.set_state(text::TextInput::kFail); }

bool TextFile::open_read(const std::string& path) {
  close();
  source_ = disk::open_for_reading(path);
  if (!source_) {
    fail_open();
    return false;
  }
  in_.clear_state();
  in_.attach(source_.get());
  return true;
}

bool TextFile::open_write(const std::string& path) {
  close();
  target_ = disk::look(path);
  if (!target_.writable) {
    fail_open();
    return false;
  }
  in_.clear_state();
  in_.attach(nullptr);
  pending_.clear();
  writing_ = true;
  return true;
}

void TextFile::write(std::string_view text) {
  if (writing_ && in_.good()) text::append_crlf(pending_, text);
}

bool TextFile::close() {
  bool saved = !writing_ || disk::replace(target_, pending_);
  in_.attach(nullptr);
  source_.reset();
  writing_ = false;
  pending_.clear();
  return saved;
}
