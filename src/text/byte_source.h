// Where bytes come from: a file, standard input, or bytes in memory. The
// text reader and the console read through it; the platform files and the
// file system supply their own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace text {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `n` bytes into `buf`; returns how many, 0 at the end, or a
  // negative number on an error.
  virtual long read(char* buf, std::size_t n) = 0;
  // True when the source knows that nothing is left, so that the end can be
  // seen without one more read.
  virtual bool exhausted() const { return false; }
};

// A source over bytes held in memory (tests, fuzzing, parsing a string).
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  long read(char* buf, std::size_t n) override {
    std::size_t k = std::min(n, bytes_.size() - pos_);
    std::memcpy(buf, bytes_.data() + pos_, k);
    pos_ += k;
    return static_cast<long>(k);
  }
  bool exhausted() const override { return pos_ == bytes_.size(); }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

}  // namespace text
