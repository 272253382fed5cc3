#include "study/text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_tree.h"

namespace {

using testing_support::TempTree;

TEST(TextFile, FailedOpenReadsNothingAndDropsWrites) {
  TempTree tree;
  TextFile f;
  EXPECT_FALSE(f.open_read("missing.txt"));
  EXPECT_FALSE(f.is_open());
  EXPECT_TRUE(f.fail());
  std::string line = "kept";
  int n = 5;
  EXPECT_FALSE(f.get_line(line));
  EXPECT_FALSE(f.get_int(n));
  EXPECT_EQ(line, "kept");
  EXPECT_EQ(n, 5);
  // A folder on the path that does not exist fails the same way.
  EXPECT_FALSE(f.open_write("nowhere/out.txt"));
  f.write("lost\n");
  f.close();
  EXPECT_FALSE(tree.exists("nowhere"));
  // A folder is not a file to read.
  tree.write("dir/x.txt", "x");
  EXPECT_FALSE(f.open_read("dir"));
}

TEST(TextFile, SuccessfulOpenClearsEarlierStates) {
  TempTree tree;
  tree.write("a.txt", "one");
  TextFile f;
  f.open_read("missing.txt");
  ASSERT_TRUE(f.open_read("a.txt"));
  EXPECT_TRUE(f.good());
  std::string line;
  EXPECT_TRUE(f.get_line(line));
  EXPECT_EQ(line, "one");
  EXPECT_FALSE(f.get_line(line));
  // Reopening after the end starts afresh.
  ASSERT_TRUE(f.open_read("a.txt"));
  EXPECT_TRUE(f.get_line(line));
  f.close();
  f.close();  // closing a closed stream does nothing
  EXPECT_FALSE(f.is_open());
}

TEST(TextFile, WritesTextModeLineBreaks) {
  TempTree tree;
  tree.write("out.txt", "old content that is longer\n");
  TextFile f;
  ASSERT_TRUE(f.open_write("out.txt"));
  f.write("0 1 2\n");
  f.write("2\nend");
  f.close();
  EXPECT_EQ(tree.read("out.txt"), "0 1 2\r\n2\r\nend");
  // Read back, "\r\n" is one line break.
  ASSERT_TRUE(f.open_read("out.txt"));
  std::string line;
  EXPECT_TRUE(f.get_line(line));
  EXPECT_EQ(line, "0 1 2");
}

TEST(TextFile, ReadsPathsWithBlanksAndParentheses) {
  TempTree tree;
  tree.write("algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/list.txt", "1\nA\n");
  TextFile f;
  EXPECT_TRUE(
      f.open_read("algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/list.txt"));
}

}  // namespace
