// The UTF-8 byte order mark, which editors on Windows may put in front of a
// file. The program's readers take those three bytes as text; the checker
// names them, the launcher skips them in its setting file, and the class
// report's spreadsheet file begins with them.
#pragma once

#include <string_view>

namespace text {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline bool starts_with_byte_order_mark(std::string_view bytes) {
  return bytes.starts_with(kByteOrderMark);
}

}  // namespace text
