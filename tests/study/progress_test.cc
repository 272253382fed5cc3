#include "study/progress.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "study/globals.h"
#include "study/progress_file.h"
#include "support/failing_disk.h"
#include "support/temp_tree.h"
#include "text/line_breaks.h"

namespace {

using testing_support::FailingDisk;
using testing_support::TempTree;

#ifdef _WIN32
// Windows: taking the write permission sets the read-only attribute, which
// holds for every user.
bool write_protection_holds() { return true; }
#else
// Write protection holds only for an unprivileged user.
bool write_protection_holds() { return geteuid() != 0; }
#endif

// The slots 1..10 of a row, for comparisons.
std::vector<int> row_of(const ProgressTable& table, int row) {
  return std::vector<int>(table[row] + 1, table[row] + kSlots);
}

void load_text(const std::string& text, ProgressTable& table) {
  text::BytesInput file(text);
  load_rows(file.in, table);
}

const char* const kSixRows = "0 1 0 0 2\n0 0 2\n1 2\n2\n0 0 0 0 0 0 0 0 0 2\n5 0 2\n";

TEST(ProgressLoad, RowsEndAtTheirFirstTwo) {
  ProgressTable table = {};
  load_text(kSixRows, table);
  EXPECT_EQ(row_of(table, 0), (std::vector<int>{0, 1, 0, 0, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row_of(table, 3), (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row_of(table, 4), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(row_of(table, 5)[0], 5);
  EXPECT_EQ(mark_count(table, 0), 4);
  EXPECT_EQ(mark_count(table, 3), 0);
  EXPECT_EQ(mark_count(table, 4), 9);
}

TEST(ProgressLoad, LinesCarryNoMeaning) {
  ProgressTable one_per_line = {}, as_written = {}, all_on_one = {};
  load_text("0\n1\n2\n2\n2\n2\n2\n2\n", one_per_line);
  load_text("0 1 2\n2\n2\n2\n2\n2\n", as_written);
  load_text("0 1 2 2 2\t2 2 2", all_on_one);
  EXPECT_EQ(std::memcmp(one_per_line, as_written, sizeof(ProgressTable)), 0);
  EXPECT_EQ(std::memcmp(all_on_one, as_written, sizeof(ProgressTable)), 0);
}

TEST(ProgressLoad, BrokenFilesLeaveEveryRowWellFormed) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> counts;  // marks per row after the load
  } cases[] = {
      {"empty", "", {0, 0, 0, 0, 0, 0}},
      {"not a number", "x 0 0 2\n", {0, 0, 0, 0, 0, 0}},
      {"ends in row two", "0 0 2\n1 1", {2, 2, 0, 0, 0, 0}},
      {"text inside a row", "0 0 2\n1 a 0 2\n2\n2\n2\n2\n", {2, 1, 0, 0, 0, 0}},
      {"overflowing value", "0 99999999999 2\n2\n2\n2\n2\n2\n", {1, 0, 0, 0, 0, 0}},
      {"twelve marks", "1 1 1 1 1 1 1 1 1 0 0 0 2\n0 2\n2\n2\n2\n2\n", {9, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ProgressTable table;
    // Whatever an earlier load left must not matter.
    for (auto& row : table)
      for (auto& slot : row) slot = 7;
    load_text(c.text, table);
    for (int r = 0; r < kTopicCount; ++r) {
      SCOPED_TRACE(std::string(c.name) + ", row " + std::to_string(r));
      EXPECT_EQ(mark_count(table, r), c.counts[r]);
      EXPECT_EQ(table[r][c.counts[r] + 1], kRowEnd);
    }
  }
}

TEST(ProgressLoad, ExtraMarksAreSkippedSoLaterRowsStayAligned) {
  ProgressTable table = {};
  load_text("1 1 1 1 1 1 1 1 1 0 0 0 2\n0 1 2\n2\n2\n2\n2\n", table);
  EXPECT_EQ(row_of(table, 0), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(row_of(table, 1)[0], 0);
  EXPECT_EQ(row_of(table, 1)[1], 1);
  EXPECT_EQ(row_of(table, 1)[2], 2);
}

TEST(ProgressLoad, TellsEachValueItReadsWithItsRow) {
  ProgressTable table = {};
  text::StringSource source("1 1 1 1 1 1 1 1 1 0 5 2\n0 2\nx 2\n");
  text::TextInput in;
  in.attach(&source);
  std::vector<std::pair<int, int>> seen;
  load_rows(in, table, [&](int row, int value) { seen.emplace_back(row, value); });
  // The marks the load skips are told too; nothing behind the failed read.
  std::vector<std::pair<int, int>> want;
  for (int k = 0; k < 9; ++k) want.emplace_back(0, 1);
  want.insert(want.end(), {{0, 0}, {0, 5}, {0, 2}, {1, 0}, {1, 2}});
  EXPECT_EQ(seen, want);
}

TEST(ProgressFormat, WritesEachMarkWithABlankThenTheRowEnd) {
  ProgressTable table = {};
  load_text(kSixRows, table);
  EXPECT_EQ(format_rows(table), kSixRows);
  EXPECT_EQ(text::crlf(format_rows(table)).substr(0, 18), "0 1 0 0 2\r\n0 0 2\r\n");
}

TEST(ProgressFormat, NeverLoadedTableStaysInsideItsRows) {
  // A table of zeros has no end values: each row stops after nine marks.
  ProgressTable zeros = {};
  std::string rows;
  for (int r = 0; r < kTopicCount; ++r) rows += "0 0 0 0 0 0 0 0 0 2\n";
  EXPECT_EQ(format_rows(zeros), rows);
}

TEST(ProgressMarks, ToggleShowAndKeepUnknownValues) {
  ProgressTable table = {};
  load_text(kSixRows, table);
  toggle_mark(table, 0, 2);
  EXPECT_EQ(format_rows(table).substr(0, 10), "0 0 0 0 2\n");
  EXPECT_FALSE(is_marked(table, 0, 2));
  // A mark of 5 shows as marked, stays 5 through saves, and becomes 0.
  EXPECT_TRUE(is_marked(table, 5, 1));
  EXPECT_EQ(format_rows(table).substr(format_rows(table).size() - 6), "5 0 2\n");
  toggle_mark(table, 5, 1);
  EXPECT_FALSE(is_marked(table, 5, 1));
  toggle_mark(table, 5, 1);
  EXPECT_EQ(table[5][1], 1);
  // Twice gives the table back.
  ProgressTable before;
  std::memcpy(before, table, sizeof table);
  toggle_mark(table, 1, 1);
  toggle_mark(table, 1, 1);
  EXPECT_EQ(std::memcmp(before, table, sizeof table), 0);
}

TEST(ProgressMarks, ShortRowsGrowSoEveryTitleHasItsOwnMark) {
  ProgressTable table = {};
  load_text("1 2\n2\n2\n2\n2\n2\n", table);
  // Title 3 of row 0 has no mark: it reads as unmarked, not as the end value.
  EXPECT_FALSE(is_marked(table, 0, 2));
  EXPECT_FALSE(is_marked(table, 0, 3));
  ensure_marks(table, 0, 3);
  EXPECT_EQ(row_of(table, 0), (std::vector<int>{1, 0, 0, 2, 0, 0, 0, 0, 0, 0}));
  // A list of ten titles gets nine marks; the tenth slot keeps the end value.
  ensure_marks(table, 1, 10);
  EXPECT_EQ(mark_count(table, 1), 9);
  EXPECT_EQ(table[1][10], kRowEnd);
  EXPECT_FALSE(is_marked(table, 1, 10));
  // Toggling a mark behind the row's end grows the row first.
  toggle_mark(table, 2, 4);
  EXPECT_EQ(row_of(table, 2), (std::vector<int>{0, 0, 0, 1, 2, 0, 0, 0, 0, 0}));
  // A longer row is never cut.
  ensure_marks(table, 0, 1);
  EXPECT_EQ(mark_count(table, 0), 3);
}

TEST(ProgressFile, LoadAndSaveThroughTheFile) {
  TempTree tree;
  tree.write("home/staty.txt", "0 1 0 0 2\r\n0 2\r\n2\r\n2\r\n2\r\n2\r\n");
  tabela();
  EXPECT_TRUE(is_marked(t, 0, 2));
  toggle_mark(t, 0, 2);
  save_progress();
  EXPECT_EQ(tree.read("home/staty.txt"), "0 0 0 0 2\r\n0 2\r\n2\r\n2\r\n2\r\n2\r\n");
  EXPECT_FALSE(plik.is_open());
}

TEST(ProgressFile, MissingFileLoadsEmptyRows) {
  TempTree tree;
  t[0][1] = 1;
  tabela();
  for (int r = 0; r < kTopicCount; ++r) EXPECT_EQ(mark_count(t, r), 0);
  EXPECT_FALSE(plik.is_open());
}

TEST(ProgressFile, FailedSaveLeavesTheOldFileWhole) {
  TempTree tree;
  const std::string old = "1 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n";
  tree.write("home/staty.txt", old);
  tabela();
  toggle_mark(t, 0, 1);
  if (write_protection_holds()) {
    std::filesystem::permissions(tree.root() / "home/staty.txt",
                                 std::filesystem::perms::owner_read);
    save_progress();
    EXPECT_EQ(tree.read("home/staty.txt"), old);
    std::filesystem::permissions(
        tree.root() / "home/staty.txt",
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  // A save into a missing folder writes nothing anywhere.
  std::filesystem::rename(tree.root() / "home", tree.root() / "away");
  save_progress();
  EXPECT_FALSE(tree.exists("home"));
  EXPECT_EQ(tree.read("away/staty.txt"), old);
  // The toggled mark is still in memory until the next load.
  EXPECT_FALSE(is_marked(t, 0, 1));
}

TEST(ProgressFile, SaveLeavesNoTemporaryFileBehind) {
  TempTree tree;
  tree.write("home/staty.txt", "0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
  tabela();
  toggle_mark(t, 0, 1);
  save_progress();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(tree.root() / "home")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
  EXPECT_EQ(tree.read("home/staty.txt"), "1 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
}

TEST(ProgressMerge, ThisCopysChangesGoOverWhatTheFileHoldsNow) {
  struct Case {
    const char* name;
    const char *base, *theirs, *mine, *merged;
  };
  const Case cases[] = {
      {"nobody else saved", "0 0 2\n2\n2\n2\n2\n2\n", "0 0 2\n2\n2\n2\n2\n2\n",
       "1 0 2\n2\n2\n2\n2\n2\n", "1 0 2\n2\n2\n2\n2\n2\n"},
      {"both marked, other algorithms", "0 0 2\n2\n2\n2\n2\n2\n", "0 1 2\n2\n2\n2\n2\n2\n",
       "1 0 2\n2\n2\n2\n2\n2\n", "1 1 2\n2\n2\n2\n2\n2\n"},
      {"an unmark here, a mark there", "1 1 2\n2\n2\n2\n2\n2\n", "1 1 2\n1 2\n2\n2\n2\n2\n",
       "0 1 2\n2\n2\n2\n2\n2\n", "0 1 2\n1 2\n2\n2\n2\n2\n"},
      {"both changed one mark: this copy's stands", "0 2\n2\n2\n2\n2\n2\n", "5 2\n2\n2\n2\n2\n2\n",
       "1 2\n2\n2\n2\n2\n2\n", "1 2\n2\n2\n2\n2\n2\n"},
      // Rows grown here with unlearned marks (the list screen does that)
      // take nothing from the other copy's marks.
      {"a row grown here", "2\n2\n2\n2\n2\n2\n", "0 0 1 2\n2\n2\n2\n2\n2\n",
       "1 0 0 0 2\n2\n2\n2\n2\n2\n", "1 0 1 0 2\n2\n2\n2\n2\n2\n"},
      {"a row grown here, nobody else", "2\n2\n2\n2\n2\n2\n", "2\n2\n2\n2\n2\n2\n",
       "1 0 2\n2\n2\n2\n2\n2\n", "1 0 2\n2\n2\n2\n2\n2\n"},
      {"a row the other copy cut", "0 0 0 2\n2\n2\n2\n2\n2\n", "0 2\n2\n2\n2\n2\n2\n",
       "0 0 0 2\n1 2\n2\n2\n2\n2\n", "0 2\n1 2\n2\n2\n2\n2\n"},
      {"a mark beyond the file's row", "0 2\n2\n2\n2\n2\n2\n", "2\n2\n2\n2\n2\n2\n",
       "0 0 1 2\n2\n2\n2\n2\n2\n", "0 0 1 2\n2\n2\n2\n2\n2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressTable base = {}, theirs = {}, mine = {}, merged = {};
    load_text(c.base, base);
    load_text(c.theirs, theirs);
    load_text(c.mine, mine);
    load_text(c.merged, merged);
    merge_changes(base, theirs, mine);
    EXPECT_EQ(format_rows(mine), format_rows(merged));
  }
}

// What a school's network share does now and then: the read of the progress
// file fails. The list shows what could be read, but no toggle saves that
// table over the file; the next good load takes the marks back.
TEST(ProgressFile, ATableNotReadWholeIsNeverSavedOverTheFile) {
  const std::string seven = "1 1 1 0 2\r\n1 1 2\r\n1 2\r\n1 2\r\n2\r\n2\r\n";
  struct Case {
    const char* name;
    FailingDisk::Call call;
    int error;
  };
  const Case cases[] = {{"open: EIO", FailingDisk::kOpenToRead, EIO},
                        {"open: EACCES", FailingDisk::kOpenToRead, EACCES},
                        {"open: ENFILE", FailingDisk::kOpenToRead, ENFILE},
                        {"read: EIO", FailingDisk::kRead, EIO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.write("home/staty.txt", seven);
    {
      FailingDisk failing(c.call, 1, c.error);
      EXPECT_FALSE(tabela());
      EXPECT_TRUE(failing.failed());
    }
    toggle_mark(t, 0, 4);
    EXPECT_TRUE(is_marked(t, 0, 4));  // the screen shows the toggle
    save_progress();
    EXPECT_EQ(tree.read("home/staty.txt"), seven);
    EXPECT_FALSE(plik.is_open());
    // The next opening of a list reads again, and saves work again.
    EXPECT_TRUE(tabela());
    toggle_mark(t, 0, 4);
    save_progress();
    EXPECT_EQ(tree.read("home/staty.txt"), "1 1 1 1 2\r\n1 1 2\r\n1 2\r\n1 2\r\n2\r\n2\r\n");
  }
  // No file at all is a tree where nothing is learned yet: saved.
  TempTree fresh;
  std::filesystem::create_directory("home");
  EXPECT_TRUE(tabela());
  toggle_mark(t, 1, 1);
  save_progress();
  EXPECT_EQ(fresh.read("home/staty.txt"), "2\r\n1 2\r\n2\r\n2\r\n2\r\n2\r\n");
}

// Two copies of the program in one tree (two windows): each save keeps the
// marks the other saved since this one read the file.
TEST(ProgressFile, MarksAnotherCopySavedMeanwhileAreKept) {
  TempTree tree;
  tree.write("home/staty.txt", "0 0 0 2\r\n0 2\r\n2\r\n2\r\n2\r\n2\r\n");
  ASSERT_TRUE(tabela());
  tree.write("home/staty.txt", "0 1 0 2\r\n0 2\r\n2\r\n2\r\n2\r\n2\r\n");  // the other copy
  toggle_mark(t, 0, 1);
  save_progress();
  EXPECT_EQ(tree.read("home/staty.txt"), "1 1 0 2\r\n0 2\r\n2\r\n2\r\n2\r\n2\r\n");
  // And the other copy's unmark later goes over this one's mark alone.
  tree.write("home/staty.txt", "1 0 0 2\r\n0 2\r\n2\r\n2\r\n2\r\n2\r\n");
  toggle_mark(t, 1, 1);
  save_progress();
  EXPECT_EQ(tree.read("home/staty.txt"), "1 0 0 2\r\n1 2\r\n2\r\n2\r\n2\r\n2\r\n");
}

// A save whose turn another program held all the while writes nothing,
// but the mark stays: shown, kept through the next load, and written by the
// next save.
TEST(ProgressFile, AMarkWhoseTurnNeverCameIsWrittenByTheNextSave) {
  TempTree tree;
  tree.write("home/staty.txt", "0 0 2\r\n0 2\r\n2\r\n2\r\n2\r\n2\r\n");
  ASSERT_TRUE(tabela());
  toggle_mark(t, 0, 1);
  {
    FailingDisk busy(FailingDisk::kTakeTurn, 1);
    save_progress();
    EXPECT_TRUE(busy.failed());
  }
  EXPECT_EQ(tree.read("home/staty.txt"), "0 0 2\r\n0 2\r\n2\r\n2\r\n2\r\n2\r\n");
  EXPECT_TRUE(t_pending);
  tree.write("home/staty.txt", "0 0 2\r\n1 2\r\n2\r\n2\r\n2\r\n2\r\n");  // another copy
  ASSERT_TRUE(tabela());
  EXPECT_TRUE(is_marked(t, 0, 1));
  EXPECT_TRUE(is_marked(t, 1, 1));
  toggle_mark(t, 0, 2);
  save_progress();
  EXPECT_FALSE(t_pending);
  EXPECT_EQ(tree.read("home/staty.txt"), "1 1 2\r\n1 2\r\n2\r\n2\r\n2\r\n2\r\n");
}

// A row shorter than its list: the list screen grows it, and the save
// writes it grown, one mark for each title.
TEST(ProgressFile, ARowGrownForItsListIsSavedWhole) {
  TempTree tree;
  tree.write("home/staty.txt", "0 1 0 2\n2\n2\n2\n2\n2\n");
  ASSERT_TRUE(tabela());
  ensure_marks(t, 1, 2);  // as the list screen of a topic of two does
  toggle_mark(t, 1, 1);
  save_progress();
  EXPECT_EQ(tree.read("home/staty.txt"), "0 1 0 2\r\n1 0 2\r\n2\r\n2\r\n2\r\n2\r\n");
}

}  // namespace
