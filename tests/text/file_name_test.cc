#include "text/file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A file name is UTF-8 on every system: the path it gives has the name's
// characters (on Windows, not the ANSI code page's reading of its bytes),
// and the path gives the same bytes back.
TEST(FileName, IsUtf8OnEverySystemAndComesBackWhole) {
  struct Case {
    std::string name;
    std::u16string characters;
  };
  const Case cases[] = {
      {"staty.txt", u"staty.txt"},
      {"klasa/\xC5\x81ucja/home", u"klasa/\u0141ucja/home"},
      {"\xC5\xBB"
       "aneta \xC4\x86wik",
       u"\u017Baneta \u0106wik"},
      {"\xF0\x9F\x93\x9A", u"\U0001F4DA"},
      {"", u""},
  };
  for (const Case& c : cases) {
    std::filesystem::path path = text::path_of(c.name);
    EXPECT_EQ(path.generic_u16string(), c.characters) << c.name;
    EXPECT_EQ(text::name_of(path), c.name);
  }
}

}  // namespace
