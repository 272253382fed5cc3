/*
 * Drives the algorithm screen with scripted keys and compares its output: the text file numbered
 * after the algorithm is shown whole in a frame under its title and path, key 2 toggles the
 * algorithm's mark and saves the progress file at once, key 1 runs an exercise, 0 or end of input
 * leaves, and every other key rings and redraws with the file read again.
 */
#include "screens/algorytm.h"

#include <gtest/gtest.h>

#include "screens_fixture.h"
#include "study/globals.h"
#include "study/progress_file.h"
#include "support/scripted_console.h"
#include "support/temp_tree.h"

namespace {

using namespace screens_fixture;
using testing_support::ScriptedConsole;
using testing_support::TempTree;

// The algorithm screen is opened by the list screen, which has set s1 and
// loaded the table; the tests do the same.
void enter_topic0() {
  // The screen reads marks from the table and the text from s1's folder, so both are set as the
  // list screen would set them.
  s1 = kTopic0Dir;
  tabela();
}

TEST(AlgorithmScreen, FramesTheTextAndShowsItsLocation) {
  TempTree tree;
  write_small_tree(tree);
  tree.write(kTopic0Dir + "/1.txt",
             "int a;\r\n\n    indented\n" + std::string(100, 'w') + "\nlast");
  enter_topic0();
  ScriptedConsole console("0");
  algorytm(0, s1, "NWD", 1);
  // Each line gets the frame prefix as it is: the CR is dropped, the empty line and the indent are
  // kept, the long line is not cut, and the unterminated last line still shows.
  EXPECT_EQ(console.output(), algorithm_screen("NWD",
                                               " |  int a;\n |  \n |      indented\n |  " +
                                                   std::string(100, 'w') + "\n |  last\n",
                                               kTopic0Dir + "/1.txt", false));
  // The number is left in s3 as text.
  EXPECT_EQ(s3, "1");
  EXPECT_EQ(s1, kTopic0Dir);
  EXPECT_FALSE(plik.is_open());
}

TEST(AlgorithmScreen, LongFilesAreShownWhole) {
  TempTree tree;
  std::string file, framed;
  for (int i = 1; i <= 45; ++i) {
    file += "linia " + std::to_string(i) + "\n";
    framed += " |  linia " + std::to_string(i) + "\n";
  }
  tree.write(kTopic0Dir + "/4.txt", file);
  s1 = kTopic0Dir;
  ScriptedConsole console("0");
  algorytm(0, s1, "DLUGI", 4);
  // All 45 lines are framed, with nothing left out.
  EXPECT_EQ(console.output(), algorithm_screen("DLUGI", framed, kTopic0Dir + "/4.txt", false));
}

TEST(AlgorithmScreen, NumbersNameTheirFilesInPlainDecimal) {
  TempTree tree;
  std::string dir = "algorithm/ALGORYTMY NUMERYCZNE";
  tree.write(dir + "/3.txt", "three\n");
  // A zero-padded name beside the right one shows that 3 maps to 3.txt only.
  tree.write(dir + "/03.txt", "wrong\n");
  s1 = dir;
  ScriptedConsole console("0");
  algorytm(2, s1, "T", 3);
  EXPECT_EQ(console.output(), algorithm_screen("T", " |  three\n", dir + "/3.txt", false));
}

TEST(AlgorithmScreen, MissingFileDrawsAnEmptyFrame) {
  TempTree tree;
  s1 = kTopic0Dir;
  ScriptedConsole console("0");
  algorytm(0, s1, "BRAK", 7);
  EXPECT_EQ(console.output(), algorithm_screen("BRAK", "", kTopic0Dir + "/7.txt", false));
}

TEST(AlgorithmScreen, TogglingSavesAtOnceAndRelabelsTheKey) {
  TempTree tree;
  write_small_tree(tree);
  enter_topic0();
  ScriptedConsole console("2");
  algorytm(0, s1, "NWD", 1);
  // Key 2 saves at once: NWD's mark turns to 1 and each row is written with CRLF, ending in 2.
  EXPECT_EQ(tree.read("home/staty.txt"), "1 1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
  std::string framed = " |  int nwd(int a, int b) {\n |    return b ? nwd(b, a % b) : a;\n |  }\n";
  std::string loc = kTopic0Dir + "/1.txt";
  EXPECT_EQ(console.output(), algorithm_screen("NWD", framed, loc, false) +
                                  algorithm_screen("NWD", framed, loc, true));
}

TEST(AlgorithmScreen, TogglingTwiceGivesTheFileBackInTheSavedForm) {
  TempTree tree;
  write_small_tree(tree);
  // The rows here break across lines in odd places; after two toggles of NWW the save writes six
  // CRLF rows, each ending in 2, with NWW back at 1.
  tree.write("home/staty.txt", "0\n1\n0 2 2 2 2\n2 2");
  enter_topic0();
  ScriptedConsole console("220");
  algorytm(0, s1, "NWW", 2);
  EXPECT_EQ(tree.read("home/staty.txt"), "0 1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
  const std::string& out = console.output();
  EXPECT_NE(out.find("  [2]  ZAZNACZ\n"), std::string::npos);
  // The key reads ZAZNACZ while unmarked and ODZNACZ while marked.
  EXPECT_TRUE(out.ends_with("  [2]  ODZNACZ\n" + kBack));
}

TEST(AlgorithmScreen, OtherKeysRingAndRedrawWithTheFileReadAgain) {
  TempTree tree;
  write_small_tree(tree);
  enter_topic0();
  ScriptedConsole console("39x0");
  algorytm(0, s1, "NWW", 2);
  std::string screen = algorithm_screen("NWW", " |  abc\n", kTopic0Dir + "/2.txt", true);
  // NWW is marked in the small tree, so each of the four drawings shows it marked.
  EXPECT_EQ(console.output(), screen + kBell + screen + kBell + screen + kBell + screen);
}

TEST(AlgorithmScreen, ExerciseReturnsToAFreshDrawing) {
  TempTree tree;
  write_small_tree(tree);
  enter_topic0();
  ScriptedConsole console("1abc\nkoniec\nk0");
  // Key 1 clears the screen for typed lines ending at KONIEC, confirms, waits for a key, and then
  // the screen draws afresh.
  algorytm(0, s1, "NWW", 2);
  std::string screen = algorithm_screen("NWW", " |  abc\n", kTopic0Dir + "/2.txt", true);
  EXPECT_EQ(console.output(), screen + kClear + "\n  (ABY ZAKONCZYC NAPISZ: KONIEC)\n" +
                                  "\n #==============================#\n |\n |   |   |\n" +
                                  " #==============================#\n" +
                                  "\n  ALGORYTM ZAPISANY POPRAWNIE!\n" +
                                  "\n\n  (WCISNIJ DOWOLNY KLAWISZ)" + screen);
}

}  // namespace
