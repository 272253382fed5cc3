/*
 * Reads lines, integers and bytes from a ByteSource through one buffer filled on demand. fill()
 * replaces the buffer's contents and adds the previous fill's length to taken_, so offset() counts
 * from attach(); peek() refills whenever the buffer is spent. Every public read returns at once
 * while any state bit is set, so a caller must clear_state() to read on.
 */
#include "text/text_input.h"

#include <climits>
#include <cstring>

namespace text {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}  // namespace

void TextInput::attach(ByteSource* source) {
  source_ = source;
  pos_ = end_ = taken_ = 0;
}

bool TextInput::fill() {
  // An exhausted source is not read again, so a StringSource at its end costs no read call.
  if (source_ == nullptr || source_->exhausted()) return false;
  // The buffer is allocated on the first fill and kept across later attach() calls.
  if (!buf_) buf_.reset(new char[kBufferSize]);
  long n = source_->read(buf_.get(), kBufferSize);
  // A read error sets bad, then ends the fill like the end of the source.
  if (n < 0) state_ |= kBad;
  if (n <= 0) return false;
  // Adding end_ before resetting counts the whole previous fill: after fills of 65536 and 10
  // bytes, with pos_ at 3, offset() is 65539.
  taken_ += end_;
  pos_ = 0;
  end_ = static_cast<std::size_t>(n);
  return true;
}

int TextInput::peek() {
  if (pos_ == end_ && !fill()) return -1;
  return static_cast<unsigned char>(buf_[pos_]);
}

int TextInput::get_byte() {
  if (state_ != 0) return -1;
  int c = peek();
  if (c < 0) {
    state_ |= kEof | kFail;
    return -1;
  }
  ++pos_;
  return c;
}

bool TextInput::get_line(std::string& target) {
  if (state_ != 0) return false;
  target.clear();
  bool any = false;
  for (;;) {
    if (pos_ == end_ && !fill()) {
      state_ |= any ? kEof : (kEof | kFail);
      return any;
    }
    const char* from = buf_.get() + pos_;
    std::size_t avail = end_ - pos_;
    const void* nl = std::memchr(from, '\n', avail);
    if (nl == nullptr) {
      target.append(from, avail);
      pos_ = end_;
      any = true;
      continue;
    }
    std::size_t len = static_cast<const char*>(nl) - from;
    target.append(from, len);
    pos_ += len + 1;
    // The carriage return of a "\r\n" pair is part of the line break. It is
    // the last byte stored, even when the pair straddles two buffer fills.
    if (!target.empty() && target.back() == '\r') target.pop_back();
    return true;
  }
}

bool TextInput::get_int(int& target) {
  if (state_ != 0) return false;
  int c = peek();
  while (c >= 0 && is_white_space(c)) {
    ++pos_;
    c = peek();
  }
  if (c < 0) {
    state_ |= kEof | kFail;
    return false;
  }
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++pos_;
    c = peek();
  }
  long long value = 0;
  bool digits = false, overflow = false;
  while (c >= '0' && c <= '9') {
    digits = true;
    if (!overflow) {
      value = value * 10 + (c - '0');
      // The limit INT_MAX + 1 lets -2147483648 through; past it, digits are still consumed but no
      // longer added, so value cannot overflow.
      if (value > static_cast<long long>(INT_MAX) + 1) overflow = true;
    }
    ++pos_;
    c = peek();
  }
  // The end right after digits sets only end-of-file, so the number still counts as read.
  if (c < 0) state_ |= kEof;
  if (!digits) {
    target = 0;
    state_ |= kFail;
    return false;
  }
  if (negative) value = -value;
  if (overflow || value > INT_MAX || value < INT_MIN) {
    target = (negative ? INT_MIN : INT_MAX);
    state_ |= kFail;
    return false;
  }
  target = static_cast<int>(value);
  return true;
}

}  // namespace text
