#include "report/collation.h"

#include <array>
#include <cstddef>

#include "text/utf8.h"

namespace report {

namespace {

// The Polish alphabet, in order, by the code points of its lower case.
constexpr std::array<char32_t, 35> kAlphabet = {
    U'a', U'ą', U'b', U'c', U'ć', U'd', U'e', U'ę', U'f', U'g', U'h', U'i',
    U'j', U'k', U'l', U'ł', U'm', U'n', U'ń', U'o', U'ó', U'p', U'q', U'r',
    U's', U'ś', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'ź', U'ż'};

// Beyond every code point: a byte that is not part of valid UTF-8.
constexpr char32_t kInvalid = 0x110000;

// The character at `i` of `text`, and `i` moved past it; a byte that does
// not start valid UTF-8 is kInvalid plus the byte.
char32_t next_character(std::string_view text, std::size_t& i) {
  const unsigned char byte = static_cast<unsigned char>(text[i]);
  char32_t c = text::next_utf8(text, i);
  return c == text::kNotUtf8 ? kInvalid + byte : c;
}

// The lower case of `c` for ASCII, Latin-1 and Latin Extended-A (where
// upper and lower case come in pairs; not the Turkish İ and ı, which pair
// with ASCII), and whether `c` is the upper case.
char32_t lower_of(char32_t c, bool& upper) {
  char32_t lower = c;
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
    lower = c + 0x20;
  } else if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) ||
             (c >= 0x14A && c <= 0x177)) {
    lower = c | 1;  // upper case even, lower case odd
  } else if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
    lower = c % 2 == 1 ? c + 1 : c;  // upper case odd, lower case even
  } else if (c == 0x178) {
    lower = 0xFF;  // Ÿ, whose lower case is in Latin-1
  }
  upper = lower != c;
  return lower;
}

// Where a character stands, its case aside: a blank first, then the
// letters of the alphabet, then everything else by code point.
char32_t place_of(char32_t lower) {
  if (lower == U' ') return 0;
  for (std::size_t n = 0; n < kAlphabet.size(); ++n) {
    if (kAlphabet[n] == lower) return static_cast<char32_t>(1 + n);
  }
  return static_cast<char32_t>(1 + kAlphabet.size()) + lower;
}

}  // namespace

bool name_before(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  int case_order = 0;  // at the first difference of case only: -1 a first, 1 b first
  while (i < a.size() && j < b.size()) {
    bool a_upper = false, b_upper = false;
    char32_t a_place = place_of(lower_of(next_character(a, i), a_upper));
    char32_t b_place = place_of(lower_of(next_character(b, j), b_upper));
    if (a_place != b_place) return a_place < b_place;
    if (case_order == 0 && a_upper != b_upper) case_order = a_upper ? 1 : -1;
  }
  if (i < a.size() || j < b.size()) return j < b.size();  // the shorter first
  if (case_order != 0) return case_order < 0;
  return a < b;
}

}  // namespace report
