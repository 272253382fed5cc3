/*
 * Drives the topic list screen with scripted keys and compares every byte it draws: a numbered row
 * per title with a [#] or [ ] mark from the progress table, and a bell and a fresh drawing for
 * each key that picks nothing. Cases cover odd list files, progress rows of the wrong length,
 * opening an algorithm, a mark that could not be saved and a list file changed between drawings.
 */
#include "screens/algolista.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "screens_fixture.h"
#include "study/globals.h"
#include "support/scripted_console.h"
#include "support/temp_tree.h"

namespace {

using namespace screens_fixture;
using testing_support::ScriptedConsole;
using testing_support::TempTree;

// The small tree's topic 0: three titles with only NWW marked; the blank after NWW belongs to its
// title and is drawn.
const std::string kRows = "  [1]  [ ]  NWD\n  [2]  [#]  NWW \n  [3]  [ ]  SITO\n";

TEST(ListScreen, ShowsTitlesWithMarksAndRingsForNumbersBeyondTheCount) {
  TempTree tree;
  write_small_tree(tree);
  // 4 and 9 lie beyond the three titles and a letter picks nothing: each rings and redraws before
  // 0 leaves.
  ScriptedConsole console("49a0");
  algolista(kTopic0, 0);
  std::string screen = list_screen(kTopic0, kRows);
  EXPECT_EQ(console.output(), screen + kBell + screen + kBell + screen + kBell + screen);
  EXPECT_FALSE(plik.is_open());
}

// A count that is not a positive number draws no rows; a count after blank lines and spaces is
// read and the text behind it ignored; missing titles draw empty, and at most ten rows show.
TEST(ListScreen, CountsThatListNothingOrTooMuch) {
  struct Case {
    const char* name;
    std::string list;  // "<none>": no list file
    std::string rows;
  } cases[] = {
      {"zero", "0\nA\n", ""},
      {"negative", "-3\nA\n", ""},
      {"not a number", "drei\nA\n", ""},
      {"empty file", "", ""},
      {"no file", "<none>", ""},
      {"count with text behind it, blanks before", "\n\n  2 titles follow\nA\nB\nC\n",
       "  [1]  [ ]  A\n  [2]  [ ]  B\n"},
      {"fewer titles than the count", "3\nA\n", "  [1]  [ ]  A\n  [2]  [ ]  \n  [3]  [ ]  \n"},
      {"twelve", "12\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
       "  [1]  [ ]  1\n  [2]  [ ]  2\n  [3]  [ ]  3\n  [4]  [ ]  4\n  [5]  [ ]  5\n"
       "  [6]  [ ]  6\n  [7]  [ ]  7\n  [8]  [ ]  8\n  [9]  [ ]  9\n  [10]  [ ]  10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    // Each row holds only its ending 2, so no title shows a mark.
    tree.write("home/staty.txt", "2\n2\n2\n2\n2\n2\n");
    if (c.list != "<none>") tree.write(kTopic0Dir + "/list.txt", c.list);
    ScriptedConsole console("0");
    algolista(kTopic0, 0);
    EXPECT_EQ(console.output(), list_screen(kTopic0, c.rows));
  }
}

TEST(ListScreen, EveryDigitBeyondAnEmptyListRings) {
  TempTree tree;
  tree.write(kTopic0Dir + "/list.txt", "0\n");
  ScriptedConsole console("1234567890");
  algolista(kTopic0, 0);
  std::string screen = list_screen(kTopic0, "");
  std::string want = screen;
  // Digits 1 to 9 ring, since no title exists; 0 leaves, so nine bells.
  for (int i = 0; i < 9; ++i) want += kBell + screen;
  EXPECT_EQ(console.output(), want);
}

TEST(ListScreen, TenthTitleShowsNoMarkAndCannotBeChosen) {
  TempTree tree;
  tree.write(kTopic0Dir + "/list.txt", "10\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
  // Nine marks, then the row end: title 10 has no mark, and no single key reaches it.
  tree.write("home/staty.txt", "1 1 1 1 1 1 1 1 1 2\n2\n2\n2\n2\n2\n");
  ScriptedConsole console("0");
  algolista(kTopic0, 0);
  EXPECT_NE(console.output().find("  [9]  [#]  9\n  [10]  [ ]  10\n"), std::string::npos);
}

TEST(ListScreen, ShortProgressRowGrowsAndTheRowEndNeverShowsAsAMark) {
  TempTree tree;
  write_small_tree(tree);
  // One mark for three titles: the row grows to three marks, and its ending 2 does not show as
  // NWW's mark.
  tree.write("home/staty.txt", "1 2\n2\n2\n2\n2\n2\n");
  ScriptedConsole console("0");
  algolista(kTopic0, 0);
  EXPECT_EQ(console.output(),
            list_screen(kTopic0, "  [1]  [#]  NWD\n  [2]  [ ]  NWW \n  [3]  [ ]  SITO\n"));
  EXPECT_EQ(mark_count(t, 0), 3);
}

TEST(ListScreen, OpensTheAlgorithmChosenAndShowsItsNewMarkWithoutAReload) {
  TempTree tree;
  write_small_tree(tree);
  // Key 3, mark it, back: the list shows the mark from memory.
  ScriptedConsole console("3200");
  algolista(kTopic0, 0);
  const std::string& out = console.output();
  EXPECT_NE(out.find(algorithm_screen("SITO", " |  x = a / b;\n", kTopic0Dir + "/3.txt", false)),
            std::string::npos);
  EXPECT_TRUE(
      out.ends_with(list_screen(kTopic0, "  [1]  [ ]  NWD\n  [2]  [#]  NWW \n  [3]  [#]  SITO\n")));
  // Opening an algorithm leaves its folder in s1 and its number as text in s3.
  EXPECT_EQ(s1, kTopic0Dir);
  EXPECT_EQ(s3, "3");
}

TEST(ListScreen, UnsavedMarkShowsUntilTheListIsOpenedAgain) {
  TempTree tree;
  write_small_tree(tree);
  // No "home" folder: the load finds nothing and the save cannot write.
  std::filesystem::remove_all(tree.root() / "home");
  {
    ScriptedConsole console("1200");
    algolista(kTopic0, 0);
    // The mark shows though nothing was saved, since the list draws from the table in memory.
    EXPECT_TRUE(console.output().ends_with(
        list_screen(kTopic0, "  [1]  [#]  NWD\n  [2]  [ ]  NWW \n  [3]  [ ]  SITO\n")));
  }
  EXPECT_FALSE(tree.exists("home"));
  ScriptedConsole console("0");
  // Opening the list again reloads the table from the absent file, so the mark is gone.
  algolista(kTopic0, 0);
  EXPECT_EQ(console.output(),
            list_screen(kTopic0, "  [1]  [ ]  NWD\n  [2]  [ ]  NWW \n  [3]  [ ]  SITO\n"));
}

// Input that changes the list file while the learner is pressing a key.
class EditingSource : public text::ByteSource {
 public:
  explicit EditingSource(const TempTree& tree) : tree_(tree) {}
  // Read 1 gives a key that rings; read 2 rewrites the list to one title, then gives another;
  // later reads give end of input, which leaves the screen.
  long read(char* buf, std::size_t) override {
    switch (++reads_) {
      case 1:
        buf[0] = 'x';
        return 1;
      case 2:
        tree_.write(kTopic0Dir + "/list.txt", "1\nNOWY\n");
        buf[0] = 'y';
        return 1;
      default:
        return 0;
    }
  }

 private:
  const TempTree& tree_;
  int reads_ = 0;
};

TEST(ListScreen, ReadsTheListFileAnewAtEveryDrawing) {
  TempTree tree;
  write_small_tree(tree);
  EditingSource source(tree);
  testing_support::RecordingSink sink;
  console::StreamConsole editing(source, sink);
  console::Console* previous = console::use(&editing);
  algolista(kTopic0, 0);
  editing.flush();
  console::use(previous);
  std::string before = list_screen(kTopic0, kRows);
  std::string after = list_screen(kTopic0, "  [1]  [ ]  NOWY\n");
  // The third drawing already shows NOWY, so each drawing reads the list file anew.
  EXPECT_EQ(sink.bytes_, before + kBell + before + kBell + after);
}

}  // namespace
