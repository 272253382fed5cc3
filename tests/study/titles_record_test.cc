#include "study/titles_record.h"

#include <gtest/gtest.h>

namespace {

TEST(TitlesRecord, ReadsBackWhatItWrites) {
  TopicTitles titles;
  titles[0] = {"A", "", "B C", "D\r"};
  titles[5] = {"Z"};
  std::string record = format_titles(titles);
  EXPECT_EQ(record.substr(0, 5), "4\r\nA\r");
  EXPECT_EQ(parse_titles(record), titles);
  // A broken record reads as the lists it still gives, never as more.
  TopicTitles broken = parse_titles("2\r\nA\r\n");
  EXPECT_EQ(broken[0], (std::vector<std::string>{"A", ""}));
  EXPECT_TRUE(broken[1].empty());
}

}  // namespace
