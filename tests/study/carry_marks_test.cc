#include "study/carry_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/text_input.h"

namespace {

// A table as the program loads it from the progress file's text.
void load_text(const std::string& text, ProgressTable& table) {
  text::BytesInput file(text);
  load_rows(file.in, table);
}

// Row `row` of a table as the marks it holds, without the row end.
std::vector<int> marks_of(const ProgressTable& table, int row) {
  return std::vector<int>(table[row] + 1, table[row] + 1 + mark_count(table, row));
}

TopicTitles in_first_topic(std::vector<std::string> titles) {
  TopicTitles all;
  all[0] = std::move(titles);
  return all;
}

TEST(CarryMarks, EachMarkFollowsItsTitle) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::string progress;  // the first row; the other rows are empty
    std::vector<std::string> after;
    std::vector<int> want;
    std::vector<std::string> dropped;  // the titles of the marks dropped, in the first topic
  } cases[] = {
      {"unchanged", {"A", "B", "C"}, "0 1 0 2", {"A", "B", "C"}, {0, 1, 0}, {}},
      {"reordered", {"A", "B", "C"}, "1 0 7 2", {"C", "A", "B"}, {7, 1, 0}, {}},
      {"inserted", {"A", "B"}, "0 1 2", {"A", "N", "B"}, {0, 0, 1}, {}},
      {"removed, marked", {"A", "B", "C"}, "1 1 0 2", {"A", "C"}, {1, 0}, {"B"}},
      {"removed, unmarked", {"A", "B", "C"}, "1 0 1 2", {"A", "C"}, {1, 1}, {}},
      {"retitled", {"A", "B"}, "1 1 2", {"A", "B (NOWY)"}, {1, 0}, {"B"}},
      {"all gone, in the old order", {"A", "B", "C"}, "1 0 1 2", {"Z"}, {0}, {"A", "C"}},
      // Duplicates in order: the first old place to the first new one.
      {"duplicates kept in order", {"X", "A", "X"}, "1 0 5 2", {"A", "X", "X"}, {0, 1, 5}, {}},
      {"a duplicate gone", {"X", "X"}, "0 1 2", {"X"}, {0}, {"X"}},
      // Marks behind the old list's titles were never shown: not carried,
      // not counted.
      {"marks behind the list", {"A"}, "0 1 1 2", {"A", "B", "C"}, {0, 0, 0}, {}},
      // Titles the old row has no mark for: nothing to carry.
      {"short row", {"A", "B", "C"}, "1 2", {"C", "B", "A"}, {0, 0, 1}, {}},
      // The tenth title shows but has no slot: a mark moved there is gone.
      {"moved past the ninth",
       {"A", "B", "C", "D", "E", "F", "G", "H", "I"},
       "1 0 0 0 0 0 0 0 0 2",
       {"B", "C", "D", "E", "F", "G", "H", "I", "J", "A"},
       {0, 0, 0, 0, 0, 0, 0, 0, 0},
       {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressTable old_table = {};
    load_text(c.progress + "\n2\n2\n2\n2\n2\n", old_table);
    CarriedMarks carried =
        carry_marks(in_first_topic(c.before), old_table, in_first_topic(c.after));
    EXPECT_EQ(marks_of(carried.table, 0), c.want);
    std::vector<DroppedMark> dropped;
    for (const std::string& title : c.dropped) dropped.push_back({0, title});
    EXPECT_EQ(carried.dropped_marks, dropped);
    EXPECT_EQ(carried.dropped, static_cast<int>(dropped.size()));
    for (int row = 1; row < kTopicCount; ++row) EXPECT_EQ(mark_count(carried.table, row), 0);
  }
}

TEST(CarryMarks, TopicsAreKeptApartAndEveryRowFitsItsList) {
  TopicTitles before, after;
  before[1] = {"A", "B"};
  before[3] = {"Q"};
  before[4] = {"A", "B"};
  after[1] = {"B", "A"};
  after[4] = {"A", "B", "C", "D"};
  after[5] = {"Z"};
  ProgressTable old_table = {};
  load_text("2\n1 0 2\n2\n1 2\n0 1 2\n2\n", old_table);
  CarriedMarks carried = carry_marks(before, old_table, after);
  EXPECT_EQ(marks_of(carried.table, 1), (std::vector<int>{0, 1}));
  EXPECT_EQ(marks_of(carried.table, 4), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(marks_of(carried.table, 5), (std::vector<int>{0}));
  // Topic 4's only title is gone, and its mark with it.
  EXPECT_EQ(carried.dropped_marks, (std::vector<DroppedMark>{{3, "Q"}}));
  EXPECT_EQ(carried.dropped, 1);
  // The row end stands right behind the marks, as the save needs it.
  EXPECT_EQ(format_rows(carried.table), "2\n0 1 2\n2\n2\n0 1 0 0 2\n0 2\n");
}

TEST(CarryMarks, ABrokenProgressFileCarriesWhatTheProgramShows) {
  // The load stops at the text: row 0 keeps "1", rows behind have no marks,
  // so only the mark the list screen showed moves.
  ProgressTable old_table = {};
  load_text("1 x 1 2\n1 2\n2\n2\n2\n2\n", old_table);
  TopicTitles before, after;
  before[0] = {"A", "B"};
  before[1] = {"A"};
  after[0] = {"B", "A"};
  after[1] = {"A"};
  CarriedMarks carried = carry_marks(before, old_table, after);
  EXPECT_EQ(marks_of(carried.table, 0), (std::vector<int>{0, 1}));
  EXPECT_EQ(marks_of(carried.table, 1), (std::vector<int>{0}));
  EXPECT_EQ(carried.dropped, 0);
}

}  // namespace
