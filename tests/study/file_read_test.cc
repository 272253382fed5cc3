/*
 * Tests `read_whole_file`, which reads up to a byte limit, flags truncation, and reports missing
 * paths and non-files through `state`.
 */
#include "study/file_read.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_tree.h"

namespace {

using testing_support::TempTree;

TEST(FileRead, ReadsNoMoreThanItsLimitAndTellsWhatKeptItFromReading) {
  TempTree tree;
  tree.write("big", std::string(100, 'x'));
  // A limit equal to the size reads everything without truncation; one less keeps 99 bytes and
  // sets `truncated`.
  FileRead whole = read_whole_file("big", 100);
  EXPECT_EQ(whole.state, FileState::kOk);
  EXPECT_EQ(whole.bytes.size(), 100u);
  EXPECT_FALSE(whole.truncated);
  FileRead cut = read_whole_file("big", 99);
  EXPECT_EQ(cut.bytes, std::string(99, 'x'));
  EXPECT_TRUE(cut.truncated);
  EXPECT_EQ(read_whole_file("none").state, FileState::kMissing);
  EXPECT_EQ(read_whole_file("none/deeper").state, FileState::kMissing);
  // A directory is not a file.
  EXPECT_EQ(read_whole_file(".").state, FileState::kNotAFile);
}

#ifndef _WIN32
TEST(FileRead, ALinkIsReadOnlyWhereLinksAreFollowed) {
  TempTree tree;
  tree.write("real", "bytes");
  std::filesystem::create_symlink("real", "link");
  EXPECT_EQ(read_whole_file("link").bytes, "bytes");
  // By default the link is followed; `disk::Links::kRefuse` reports it as not a file.
  EXPECT_EQ(read_whole_file("link", 100, disk::Links::kRefuse).state, FileState::kNotAFile);
}
#endif

}  // namespace
