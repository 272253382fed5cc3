/*
 * Checks text::next_utf8 on valid sequences of one to four bytes and on each kind of invalid byte:
 * a stray continuation, a cut sequence, an overlong form, a surrogate and a value past U+10FFFF.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The characters of `text` one by one, kNotUtf8 for each byte that starts none.
std::vector<char32_t> characters(std::string_view text) {
  std::vector<char32_t> out;
  // next_utf8 moves `i` itself, past a whole sequence or past one invalid byte, so the loop has no
  // increment; the test's "\xC0\xAF" thus gives two kNotUtf8.
  for (std::size_t i = 0; i < text.size();) out.push_back(text::next_utf8(text, i));
  return out;
}

TEST(Utf8, ValidCharactersAndEveryKindOfInvalidByte) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<char32_t> want;
  };
  const char32_t x = text::kNotUtf8;
  const Case cases[] = {
      {"ASCII", "Ab", {U'A', U'b'}},
      {"Polish letters", "\xC5\x81\xC3\xB3\xC5\xBC", {U'Ł', U'ó', U'ż'}},
      {"three and four bytes", "\xE2\x80\x93\xF0\x9F\x98\x80", {U'–', U'\U0001F600'}},
      {"a stray continuation byte",
       "\x80"
       "a",
       {x, U'a'}},
      {"a sequence cut short", "a\xC5", {U'a', x}},
      {"an overlong form", "\xC0\xAF", {x, x}},
      {"a surrogate", "\xED\xA0\x80", {x, x, x}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {x, x, x, x}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(characters(c.text), c.want);
  }
}

}  // namespace
