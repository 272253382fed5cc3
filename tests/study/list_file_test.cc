#include "study/list_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "study/content.h"

namespace {

TEST(ListFileCount, ReadsTheCountLineAsTheListScreenDoes) {
  struct Case {
    std::string bytes;
    int value;
    bool read;
    int titles;
    std::string first_title;  // the line after the count line; "<fail>" if none
  } cases[] = {
      {"3 TYTULY\r\nA\r\n", 3, true, 3, "A"},
      {"\n\n  +2\nA\n", 2, true, 2, "A"},
      {"0\nA\n", 0, true, 0, "A"},
      {"-2\nA\n", -2, true, 0, "A"},
      {"12\nA\n", 12, true, kListRows, "A"},
      {"abc\nA\n", 0, false, 0, "<fail>"},
      {"", 0, false, 0, "<fail>"},
      // A number past 32 bits stands at its limit, and the reader reads
      // nothing more: the titles it gives are empty.
      {"99999999999\nA\n", INT_MAX, false, kListRows, "<fail>"},
      {"-99999999999\nA\n", INT_MIN, false, 0, "<fail>"},
      {"4", 4, true, 4, "<fail>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    text::StringSource source(c.bytes);
    text::TextInput in;
    in.attach(&source);
    ListCount count = read_count_line(in);
    EXPECT_EQ(count.value, c.value);
    EXPECT_EQ(count.read, c.read);
    EXPECT_EQ(count.titles, c.titles);
    std::string title = "stale";
    EXPECT_EQ(read_title(in, title) ? title : "<fail>", c.first_title);
  }
}

TEST(ListFileTitle, AMissingLineIsAnEmptyTitle) {
  text::StringSource source("1\nNWW \n");
  text::TextInput in;
  in.attach(&source);
  read_count_line(in);
  std::string title = "stale";
  EXPECT_TRUE(read_title(in, title));
  EXPECT_EQ(title, "NWW ");
  EXPECT_FALSE(read_title(in, title));
  EXPECT_EQ(title, "");
}

}  // namespace
