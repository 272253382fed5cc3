// Reading UTF-8 character by character, for the tools that show or order
// names: pure, the same on every system.
#pragma once

#include <cstddef>
#include <string_view>

namespace text {

// What next_utf8() gives for a byte that does not start a valid UTF-8
// character: a stray continuation byte, a sequence cut short, an overlong
// form, a surrogate or a value past U+10FFFF. Beyond every code point.
inline constexpr char32_t kNotUtf8 = 0x110000;

// The character that starts at `i` in `text` (i < text.size()), and `i`
// moved past it; kNotUtf8, and `i` moved one byte, where no valid one starts.
char32_t next_utf8(std::string_view text, std::size_t& i);

}  // namespace text
