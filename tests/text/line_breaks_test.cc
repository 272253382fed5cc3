/*
 * Checks that text::crlf turns each "\n" into "\r\n" and leaves every other byte, a lone "\r"
 * included, as it is, and that text::append_crlf gives the same bytes after what its target
 * already held.
 */
#include "text/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(LineBreaks, EveryLineFeedIsWrittenAsCarriageReturnAndLineFeed) {
  struct Case {
    std::string_view text, file;
  } cases[] = {
      {"", ""},
      {"no break", "no break"},
      {"0 1 2\n2\n", "0 1 2\r\n2\r\n"},
      {"\n\nend", "\r\n\r\nend"},
      {"a\r\nb\rc", "a\r\r\nb\rc"},  // bytes other than "\n" stay as they are
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text::crlf(c.text), c.file) << c.text;
    std::string out = "kept";
    text::append_crlf(out, c.text);
    EXPECT_EQ(out, "kept" + std::string(c.file)) << c.text;
  }
}

}  // namespace
