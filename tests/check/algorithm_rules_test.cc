/*
 * Runs check::check_algorithm on small files held in memory. It compares the findings, in order,
 * with the line, severity and message piece each table row expects, by way of expect_findings. The
 * first test gives each rule one row, and a near miss where it helps: a '/' among comments and
 * quotes, the 15-line and 40-line limits, a width of 76 columns, bytes outside printable ASCII,
 * tabs, the end word, and files with nothing to type. The second test shows that findings of one
 * kind stop being listed after ten lines and are summed up after that.
 */
#include "check/algorithm_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expect_findings.h"
#include "study/content.h"
#include "study/globals.h"
#include "support/scripted_console.h"
#include "support/temp_tree.h"

namespace {

using check::Findings;
using check_testing::Case;
using check_testing::expect_findings;
using check_testing::Expected;
using check_testing::repeat;

TEST(AlgorithmRules, EachRuleOnASmallFile) {
  const std::vector<Case> cases = {
      {"clean", "int a = 0; // start\n// comment\n\n{\r\n  a = 1;\r\n}", {}},
      {"comment closed before a // comment", "int a; /* x */ // y\n", {}},
      {"comment alone on its line", "/* x */\nint a;\n", {}},
      {"escaped quote before a comment", "char c = '\\''; // quote\n", {}},
      {"division", "x = a / b;\n", {{1, 'W', "cuts \" b;\" out of what the exercise expects"}}},
      {"code after a /* */ comment", "int a;\n/* x */ a = 1;\n", {{2, 'W', "code follows"}}},
      {"/* comment over lines",
       "int a;\n/* one\ntwo / three\n*/\nint b;\n",
       {{2, 'W', "goes on past this line"}}},
      {"slash in a string", "s = \"a/b\"; // c\n", {{1, 'W', "inside quotes"}}},
      {"// in a string", "s = \"http://x\";\n", {{1, 'W', "inside quotes"}}},
      {"slash in a character", "c = '/';\n", {{1, 'W', "inside quotes"}}},
      {"15 lines", repeat("a;\n", 15), {}},
      {"16 lines",
       repeat("a;\n", 16),
       {{16, 'W',
         "the file has 16 lines, so its screen is 31 rows tall (the lines and 15 rows "
         "of title, frame and keys), more than the 30 rows of a 120 x 30 console "
         "window: the title and the first lines scroll out of sight; keep to 15 lines"}}},
      {"40 lines", repeat("a;\n", 40), {{16, 'W', "has 40 lines, so its screen is 55 rows"}}},
      {"41 lines",
       repeat("a;\n", 41),
       {{16, 'W', "has 41 lines, so its screen is 56 rows"},
        {41, 'W',
         "has 41 lines, more than the 40 an algorithm should have: the program shows "
         "every line"}}},
      {"far too many lines",
       repeat("a;\n", 5000),
       {{16, 'W', "more than 1000 lines, so its screen is more than 1000 rows tall"},
        {41, 'W', "more than 1000 lines, more than the 40"}}},
      {"76 columns", std::string(76, 'x') + "\n", {}},
      {"77 columns", std::string(77, 'x') + "\n", {{1, 'W', "77 columns wide"}}},
      {"tabs to column 81",
       std::string(10, '\t') + "x\n",
       {{1, 'W', "77 columns wide"}, {1, 'W', "tab at column 1"}}},
      {"diacritics", "int \xC4\x85;\n", {{1, 'W', "byte 0xC4 at column 5 and 1 more byte"}}},
      {"byte order mark",
       "\xEF\xBB\xBFint a;\n",
       {{1, 'W',
         "byte 0xEF at column 1 and 2 more bytes outside printable ASCII; screens show "
         "such bytes differently from console to console; the file begins with a UTF-8 "
         "byte order mark"}}},
      {"lone carriage return",
       "int a;\rint b;\n",
       {{1, 'W',
         "byte 0x0D at column 7 outside printable ASCII; screens show such bytes "
         "differently from console to console; byte 0x0D is a carriage return with no "
         "line feed behind it, the line break of old Mac editors: it does not end the "
         "line"}}},
      {"carriage return before the break's",
       "int a;\r\r\n",
       {{1, 'W',
         "byte 0x0D at column 7 outside printable ASCII; screens show such bytes "
         "differently from console to console; byte 0x0D is a carriage return"}}},
      {"a tab",
       "int a;\n  \tint b;\n",
       {{2, 'W', "tab at column 3: the house style indents by 4 spaces and uses no tabs"}}},
      {"the end word",
       "int a;\nkoniec\r\nint b;\n",
       {{2, 'E',
         "a pupil who types this line back types \"koniec\" (blanks and comments never "
         "count), which the exercise takes as the end word: the typing ends there"}}},
      {"the end word indented, with a comment",
       "    koniec   // tu\n",
       {{1, 'E', "types \"koniec\""}}},
      {"the end word among code", "int koniec;\nkoniec();\nKONIEC\nkon iec\n", {}},
      {"the end word in a comment", "// koniec\nint a;\n", {}},
      {"empty file", "", {{0, 'W', "nothing to type"}}},
      {"only comments and blanks",
       "// a\n\n  \t\n/* b */\n",
       {{3, 'W', "tab at column 3"}, {0, 'W', "nothing to type"}}},
  };
  // Each case gets a fresh Findings because expect_findings also compares the error and warning
  // totals, and counts left over from an earlier row would break that.
  for (const Case& c : cases) {
    Findings findings;
    check::check_algorithm("a/1.txt", c.bytes, findings);
    expect_findings(findings, c.expected, c.name);
  }
}

TEST(AlgorithmRules, ManyLinesOfOneKindAreSummedUp) {
  // 30 lines that each break two rules: ten of each are listed, the rest
  // summed up from the line where the listing stops.
  Findings findings;
  // Each of the 30 lines breaks two rules: the division's '/' at column 7 cuts code, and the bytes
  // behind the // comment start at column 15 with 0xC5.
  check::check_algorithm("a/1.txt", repeat("x = a / b; // \xC5\xBC\n", 30), findings);
  std::vector<Expected> expected = {{16, 'W', "has 30 lines, so its screen is 45 rows"}};
  for (int line = 1; line <= 10; ++line) {
    expected.push_back({line, 'W', "cuts"});
    expected.push_back({line, 'W', "byte 0xC5 at column 15"});
  }
  expected.push_back({11, 'W', "20 more lines from here on with bytes outside printable ASCII"});
  expected.push_back({11, 'W', "20 more lines from here on with a '/' that cuts code"});
  expect_findings(findings, expected, "30 bad lines");
}

}  // namespace
