/*
 * Implements TextFile on top of disk::open for reading and disk::Save for writing. Reads go
 * through the attached TextInput. Writes are gathered in pending_ with CRLF line breaks and handed
 * to the save's commit at close.
 */
#include "study/text_file.h"

#include "study/disk.h"
#include "text/line_breaks.h"

void TextFile::fail_open() { in_.set_state(text::TextInput::kFail); }

bool TextFile::open_read(const std::string& path) {
  close();
  disk::Opened opened = disk::open(path);
  missing_ = opened.missing;
  busy_ = false;
  if (!opened.source) {
    fail_open();
    return false;
  }
  source_ = std::move(opened.source);
  in_.clear_state();
  in_.attach(source_.get());
  return true;
}

bool TextFile::open_write(const std::string& path, disk::SaveOptions options) {
  close();
  missing_ = false;
  auto save = std::make_unique<disk::Save>(path, options);
  // busy_ is set before the readiness check, so busy() can tell why a failed open_write failed.
  busy_ = save->state() == disk::Save::State::kBusy;
  if (!save->ready()) {
    fail_open();
    return false;
  }
  save_ = std::move(save);
  in_.clear_state();
  in_.attach(nullptr);
  pending_.clear();
  return true;
}

const std::optional<std::string>& TextFile::previous() const {
  static const std::optional<std::string> none;
  return save_ ? save_->old_bytes() : none;
}

void TextFile::write(std::string_view text) {
  if (save_ && in_.good()) text::append_crlf(pending_, text);
}

bool TextFile::close() {
  // A stream open for reading, or not open at all, counts as saved; only a commit can fail.
  bool saved = !save_ || save_->commit(pending_);
  in_.attach(nullptr);
  source_.reset();
  save_.reset();
  pending_.clear();
  return saved;
}
