/*
 * Runs check_list on small list files held in memory. One table of cases compares each file's
 * findings with the expected line, severity and message piece. A second test checks the count and
 * titles that check_list returns alongside its findings, which is what the list screen would read.
 */
#include "check/list_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_findings.h"

namespace {

using check::Findings;
using check_testing::Case;
using check_testing::expect_findings;
using check_testing::Expected;
using check_testing::repeat;

TEST(ListRules, EachRuleOnASmallFile) {
  // The count may stand behind empty lines and have text after it on its line. A count the screen
  // reads differently from its text, such as one behind a byte order mark, a lone sign or a value
  // beyond 32 bits, gets its own account of what the screen then shows.
  const std::vector<Case> cases = {
      {"clean", "3\nA\nB (C)\nD\n", {}},
      {"count behind empty lines, text after it", "\r\n\n  3 ALGORYTMY\nA\nB\nC\n", {}},
      {"count 0", "0\n", {}},
      {"empty", "", {{1, 'E', "no count"}}},
      {"blank", " \n\t\n", {{1, 'E', "no count"}}},
      {"letters", "\nabc\nA\n", {{2, 'E', "no count: the file must begin"}}},
      {"byte order mark",
       "\xEF\xBB\xBF"
       "2\r\nA\r\nB\r\n",
       {{1, 'E',
         "not \"\\xEF\\xBB\\xBF2\"; the list screen reads a count of 0 and shows no "
         "algorithms; the file begins with a UTF-8 byte order mark"}}},
      {"sign only", "-\nA\n", {{1, 'E', "no count"}}},
      {"ten",
       "10\nA\nB\nC\nD\nE\nF\nG\nH\nI\nJ\n",
       {{1, 'E',
         "\"10\" is out of range: a topic holds 0 to 9 algorithms; the list shows 10 "
         "titles, and no key chooses title 10; to add an algorithm to a full topic, put it in "
         "the place of one that goes"}}},
      {"twelve", "12\nA\n", {{1, 'E', "the list shows only the first 10 titles"}}},
      {"negative",
       "-1\n",
       {{1, 'E',
         "\"-1\" is out of range: a topic holds 0 to 9 algorithms; "
         "the list shows no algorithms"}}},
      {"beyond 32 bits",
       "99999999999\nA\n",
       {{1, 'E',
         "\"99999999999\" is out of range: a topic holds 0 to 9 algorithms; the program "
         "reads it as 2147483647 and stops reading the file there, so the list shows 10 "
         "empty titles"}}},
      {"below 32 bits", "-99999999999\n", {{1, 'E', "the list shows no algorithms"}}},
      {"too few titles", "3\nA\nB\n", {{4, 'E', "the count is 3 but only 2 title lines"}}},
      {"no title at all", "2", {{2, 'E', "only 0 title lines"}}},
      {"lines after the last title",
       "2\nA\nB\nC\nD\n",
       {{4, 'W', "2 lines after the last title the count (2) covers"}}},
      {"lower case",
       "2\nALGORYTM\nSito eratostenesa\n",
       {{3, 'W', "\"Sito eratostenesa\" is not in upper case"}}},
      {"empty title", "2\nA\n  \n", {{3, 'W', "title of algorithm 2 is empty"}}},
      {"68 columns", "1\n" + std::string(68, 'A') + "\n", {}},
      {"69 columns", "1\n" + std::string(69, 'A') + "\n", {{2, 'W', "69 columns wide"}}},
      {"diacritics",
       "1\nZA\xC5\xBB\xC3\x93\xC5\x81\xC4\x86\n",
       {{2, 'W', "byte 0xC5 at column 3 and 7 more bytes"}}},
  };
  // Each case gets fresh Findings, so no finding of one file is counted toward the next.
  for (const Case& c : cases) {
    Findings findings;
    check::check_list("a/list.txt", c.bytes, findings);
    expect_findings(findings, c.expected, c.name);
  }
}

TEST(ListRules, GivesTheCountAndTitlesTheScreenReads) {
  Findings findings;
  // The leading blank line and the text after the count are passed over. Titles keep their
  // trailing spaces, and only as many titles as the count (2) are returned, so THIRD is left out.
  check::ListContent content = check::check_list("l", "\n 2 x\nFIRST \nSECOND\nTHIRD\n", findings);
  ASSERT_TRUE(content.count.has_value());
  EXPECT_EQ(*content.count, 2);
  EXPECT_EQ(content.titles, (std::vector<std::string>{"FIRST ", "SECOND"}));

  // An out-of-range count (12) and an unreadable one (x) both give no count at all. Findings is
  // reused here because only the returned content is checked.
  EXPECT_FALSE(check::check_list("l", "12\n", findings).count.has_value());
  EXPECT_FALSE(check::check_list("l", "x\n", findings).count.has_value());
}

}  // namespace
