#include "study/text_file.h"

#include "study/disk.h"

void TextFile::fail_open() { in_.set_state(TextInput::kFail); }

bool TextFile::open_read(const std::string& path) {
  close();
  source_ = disk::open_for_reading(path);
  if (!source_) {
    fail_open();
    return false;
  }
  in_.clear_state();
  in_.attach(source_.get());
  reading_ = true;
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
  if (!writing_ || !in_.good()) return;
  for (std::string_view::size_type nl; (nl = text.find('\n')) != std::string_view::npos;) {
    pending_.append(text.substr(0, nl));
    pending_.append("\r\n");
    text.remove_prefix(nl + 1);
  }
  pending_.append(text);
}

void TextFile::close() {
  if (writing_ && !disk::replace(target_, pending_)) in_.set_state(TextInput::kBad);
  in_.attach(nullptr);
  source_.reset();
  reading_ = writing_ = false;
  pending_.clear();
}
