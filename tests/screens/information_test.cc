/*
 * Checks the two information screens: each clears the console, prints its heading and a fixed
 * number of lines of its home text file, indented, then waits for any key or end of input. Missing
 * lines print blank, and every visit reads the file again.
 */
#include "screens/information.h"

#include <gtest/gtest.h>

#include <string>

#include "screens_fixture.h"
#include "study/globals.h"
#include "support/scripted_console.h"
#include "support/temp_tree.h"

namespace {

using screens_fixture::kClear;
using testing_support::ScriptedConsole;
using testing_support::TempTree;

std::string numbered_lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "LINIA " + std::to_string(i) + "\n";
  return text;
}

// The exact bytes one screen writes: clear, heading, the lines, then the key prompt.
std::string shown(const std::string& heading, const std::string& lines) {
  return kClear + heading + lines + "\n  (WCISNIJ DOWOLNY KLAWISZ)";
}

std::string indented(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "  LINIA " + std::to_string(i) + "\n";
  return text;
}

std::string blank_lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "  \n";
  return text;
}

TEST(InformationScreens, ShowExactlyTheirLineCountOfTheFile) {
  TempTree tree;
  tree.write("home/oprogramie.txt", numbered_lines(1, 20));
  tree.write("home/oautorze.txt", numbered_lines(1, 14));
  ScriptedConsole console("00");
  oprogramie();
  oautorze();
  // oprogramie shows 15 lines, dropping the last five of twenty; oautorze shows all 14 of its
  // lines.
  EXPECT_EQ(console.output(), shown("\n  O PROGRAMIE:\n\n", indented(1, 15)) +
                                  shown("\n  O AUTORZE:\n\n", indented(1, 14)));
  EXPECT_FALSE(plik.is_open());
}

TEST(InformationScreens, MissingOrShortFilesShowBlankLinesNeverStaleText) {
  TempTree tree;
  tree.write("home/oautorze.txt", "\nJEDNA\r\nDRUGA");
  // The buffer holds text from an earlier read; none of it may show.
  s = "STARE";
  ScriptedConsole console("xy");
  oprogramie();
  oautorze();
  // A missing file gives 15 blank lines; the short file's CR is dropped, its unterminated last
  // line shown, and 11 blanks fill it to 14.
  EXPECT_EQ(console.output(),
            shown("\n  O PROGRAMIE:\n\n", blank_lines(15)) +
                shown("\n  O AUTORZE:\n\n", "  \n  JEDNA\n  DRUGA\n" + blank_lines(11)));
  EXPECT_FALSE(plik.is_open());
}

TEST(InformationScreens, EachVisitReadsTheFileAnew) {
  TempTree tree;
  tree.write("home/oautorze.txt", numbered_lines(1, 14));
  ScriptedConsole console("");
  oautorze();
  // The file is rewritten between visits, and the second visit shows the new text.
  tree.write("home/oautorze.txt", numbered_lines(2, 15));
  oautorze();
  EXPECT_EQ(console.output(), shown("\n  O AUTORZE:\n\n", indented(1, 14)) +
                                  shown("\n  O AUTORZE:\n\n", indented(2, 15)));
}

}  // namespace
