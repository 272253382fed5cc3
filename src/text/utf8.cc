#include "text/utf8.h"

namespace text {

char32_t next_utf8(std::string_view text, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The length a lead byte announces and the smallest value it may carry,
  // so that overlong forms and surrogates count as invalid.
  std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                       : c >= 0xE0 && c <= 0xEF ? 3
                       : c >= 0xF0 && c <= 0xF4 ? 4
                                                : 0;
  bool valid = length > 0 && i + length <= text.size();
  char32_t value = length == 2 ? c & 0x1Fu : length == 3 ? c & 0x0Fu : c & 0x07u;
  for (std::size_t j = 1; valid && j < length; ++j) {
    unsigned char next = static_cast<unsigned char>(text[i + j]);
    valid = (next & 0xC0) == 0x80;
    value = value << 6 | (next & 0x3Fu);
  }
  if (valid && length == 3) valid = value >= 0x800 && (value < 0xD800 || value > 0xDFFF);
  if (valid && length == 4) valid = value >= 0x10000 && value <= 0x10FFFF;
  if (!valid) {
    ++i;
    return kNotUtf8;
  }
  i += length;
  return value;
}

}  // namespace text
