/*
 * Tests the typing exercise `proba` by comparing whole screens. Each run writes the model file at
 * a/1.txt in a temporary tree, or leaves it missing. It feeds the typed keys through a scripted
 * console and compares everything printed: the frame head, one prompt per line read, the frame
 * foot, the verdict and the key hint. Every run also checks that the shared stream `plik` is
 * closed afterwards.
 */
#include "screens/proba.h"

#include <gtest/gtest.h>

#include <string>

#include "study/globals.h"
#include "support/scripted_console.h"
#include "support/temp_tree.h"

namespace {

using testing_support::ScriptedConsole;
using testing_support::TempTree;

// Clear-screen sequence and frame head, printed once before the first prompt.
const std::string kTop =
    "\x1b[H\x1b[2J\n  (ABY ZAKONCZYC NAPISZ: KONIEC)\n\n #==============================#\n |\n";
const std::string kBottom = " |\n #==============================#\n";
const std::string kGood = "\n  ALGORYTM ZAPISANY POPRAWNIE!\n";
const std::string kBad = "\n  NIESTETY ALGOLRYTM NIE ZOSTAL ZAPISANY POPRAWNIE!\n";
const std::string kShort = "\n  * JEST ZBYT KROTKI!\n";
const std::string kLong = "\n  * JEST ZA DLUGI!\n";
const std::string kSame = "\n  * DLUGOSC ALGORYTMU SIE ZGADZA\n";
const std::string kAnyKey = "\n\n  (WCISNIJ DOWOLNY KLAWISZ)";

// One prompt is printed for each line the exercise reads, the end word's line included.
// "abd\nkoniec\n" gives two; input that runs out after "ab" also gives two, the second prompt
// meeting the end of input.
std::string prompts(int n) {
  std::string p;
  for (int i = 0; i < n; ++i) p += " |  ";
  return p;
}

// The percent is passed in as the exercise shows it: 2 of 3 is expected as 66, and 0 of 0 as 0.
std::string score_line(int good, int total, int percent) {
  return "  * POPRAWNYCH ZNAKOW: " + std::to_string(good) + " / " + std::to_string(total) + " (" +
         std::to_string(percent) + " %)";
}

// Runs the exercise on `file` (nullptr: no file) with `typed` as the input.
std::string run(const char* file, const std::string& typed) {
  TempTree tree;
  if (file != nullptr) tree.write("a/1.txt", file);
  ScriptedConsole console(typed);
  // The path is the same whether or not a file was written, so a null `file` exercises the
  // missing-file route.
  proba("a/1.txt");
  EXPECT_FALSE(plik.is_open());
  return console.output();
}

// Blanks and line breaks are dropped on both sides. The model loses its comments and everything
// from its first slash, so "x = a / b;" is compared as "x=a". A typed comment stays and counts:
// "int a = 0; // start" against its model scores 7 of 7 and is too long. Anything after the end
// word, like the trailing "x", is never read.
TEST(Exercise, WholeScreensForEachVerdict) {
  struct Case {
    const char* name;
    const char* file;
    std::string typed;
    std::string result;  // between the frame's bottom and the key hint
    int lines;           // line prompts written
  } cases[] = {
      {"correct, blanks and line breaks aside", "int a;\n  int b; // drugi\n",
       "int a;int\n\tb ;\nkoniec\nx", kGood, 3},
      {"the end word at once", "abc\n", "koniec\n", kBad + kShort + score_line(0, 3, 0), 1},
      {"same length", "abc\n", "abd\nkoniec\n", kBad + kSame + score_line(2, 3, 66), 2},
      {"too short", "abc\n", "ab\nkoniec\n", kBad + kShort + score_line(2, 3, 66), 2},
      {"too long at 100 %", "a\nbc", "abcd\r\nkoniec\r\n", kBad + kLong + score_line(3, 3, 100), 2},
      {"shifted", "abc\n", "xabc\nkoniec\n", kBad + kLong + score_line(0, 3, 0), 2},
      {"typed comment counts", "int a = 0; // start\n", "int a = 0; // start\nkoniec\n",
       kBad + kLong + score_line(7, 7, 100), 2},
      {"slash cuts the model", "x = a / b;\n", "x = a\nkoniec\n", kGood, 2},
      {"case counts", "int\n", "Int\nkoniec\n", kBad + kSame + score_line(2, 3, 66), 2},
      {"missing file, nothing typed", nullptr, "koniec\n", kGood, 1},
      {"missing file, something typed", nullptr, "a\nkoniec\n", kBad + kLong + score_line(0, 0, 0),
       2},
      {"only the exact lower-case end word ends", "KONIEC koniec\nkoniec\n",
       "KONIEC\nkoniec \n koniec\nkoniec\n", kGood, 4},
      {"end of input ends the capture", "ab\n", "ab", kGood, 2},
      {"nothing typed and no input left", "ab\n", "", kBad + kShort + score_line(0, 2, 0), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.file, c.typed), kTop + prompts(c.lines) + kBottom + c.result + kAnyKey);
  }
}

TEST(Exercise, ManyLinesOnBothSidesAllCount) {
  std::string file, typed;
  for (int i = 0; i < 45; ++i) {
    file += "l" + std::to_string(i) + "\n";
    typed += "l" + std::to_string(i) + "\n";
  }
  // 45 model lines plus the end word give 46 prompts, with no line limit.
  EXPECT_EQ(run(file.c_str(), typed + "koniec\n"), kTop + prompts(46) + kBottom + kGood + kAnyKey);
}

// Empty, blank and comment-only lines add no characters on either side, so these still match.
TEST(Exercise, EmptyAndCommentLinesAddNothing) {
  EXPECT_EQ(run("\n// only\n  \t\nab\n", " \t\n\nab\nkoniec\n"),
            kTop + prompts(4) + kBottom + kGood + kAnyKey);
}

}  // namespace
