/*
 * Runs check_progress on progress files held in memory, against the number of algorithms each
 * topic's list names. The first test holds every topic at 9, so a good row is nine marks ended by
 * 2. It covers short and long rows, files that end early, text the program stops at, and marks
 * that are neither 0 nor 1. The second test gives topics other counts, one of them missing, to
 * show that a row is compared with its count only where a count exists.
 */
#include "check/progress_rules.h"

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

TEST(ProgressRules, EachRuleOnASmallFile) {
  // Nine unlearned marks, then the 2 that ends a row. Six of these make the file as the program
  // writes it; five leave row 6 without marks.
  const std::string nine = "0 0 0 0 0 0 0 0 0 2\r\n";
  const std::string all = repeat(nine, kTopicCount);
  const std::string but_one = repeat(nine, kTopicCount - 1);
  // Every list names 9 algorithms, so each row-length finding below speaks of 9.
  const std::array<std::optional<int>, kTopicCount> counts = {9, 9, 9, 9, 9, 9};
  const std::vector<Case> cases = {
      {"as the program writes it", all, {}},
      {"any white space between values",
       "0 1\t0\n0 0\r\n0\r0 0 0 2 " + repeat("0 1 0 0 0 0 0 0 0 2 ", kTopicCount - 1),
       {}},
      {"learned marks", repeat("1 1 1 1 1 1 1 1 1 2\n", kTopicCount), {}},
      {"a row too short",
       repeat(nine, 2) + "0 0 2\n" + repeat(nine, 3),
       {{3, 'E',
         "row 3 (ALGORYTMY NUMERYCZNE) has 2 marks but its list names 9 algorithms: the "
         "list screen shows algorithms 3 to 9 unlearned"}}},
      {"a row too long",
       but_one + "0 0 0 0 0 0 0 0 0 0 0 2\n",
       {{6, 'E', "has 11 marks; a row holds at most 9: the program keeps the first 9"}}},
      {"a row short of its end",
       but_one,
       {{0, 'E',
         "holds 5 complete rows; it needs one for each of the 6 topics, each ending in 2: "
         "the program reads up to the end of the file, and row 6 (ALGORYTMY BADAJACE "
         "WLASNOWCI GEOMETRYCZNE) has no marks"}}},
      {"the last row cut",
       but_one + "1 0 0",
       {{0, 'E',
         "holds 5 complete rows; it needs one for each of the 6 topics, each ending in 2: "
         "the program reads up to the end of the file, and row 6 (ALGORYTMY BADAJACE "
         "WLASNOWCI GEOMETRYCZNE) ends with the 3 marks read before it"}}},
      {"empty", "", {{0, 'E', "holds 0 complete rows"}}},
      {"seven rows",
       repeat(nine, kTopicCount + 1),
       {{7, 'E', "text after the last row: the program reads 6 rows and never reads this"}}},
      {"junk after the rows", all + "\nkoniec\n", {{8, 'E', "after the last row"}}},
      {"a word",
       nine + "0 0 x 0 2\n" + repeat(nine, 4),
       {{2, 'E',
         "\"x\" is not an integer the program can read: it stops reading the file "
         "there; row 2 (ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)) ends with the "
         "2 marks read before it, and the rows behind it have no marks"}}},
      // The program reads the 1 and stops at the x: the second mark is learned.
      {"letters after digits",
       "0 1x 2\n" + but_one,
       {{1, 'E',
         "\"x\" is not an integer the program can read: it stops reading the file "
         "there; row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH) ends with the 2 marks read "
         "before it"}}},
      {"a number beyond 32 bits",
       "99999999999 2\n" + but_one,
       {{1, 'E',
         "\"99999999999\" is a number beyond the 32-bit range the program reads: it "
         "stops reading the file there; row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH) and the "
         "rows behind it have no marks"}}},
      {"a lone sign", "0 - 2\n" + but_one, {{1, 'E', "\"-\" is not an integer"}}},
      {"byte order mark",
       "\xEF\xBB\xBF" + all,
       {{1, 'E',
         "\"\\xEF\\xBB\\xBF0\" is not an integer the program can read: it stops "
         "reading the file there; row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH) and the rows "
         "behind it have no marks; the file begins with a UTF-8 byte order mark"}}},
      {"a mark of 5",
       repeat(nine, 3) + "0 0 0 5 0 0 0 0 0 2\n" + repeat(nine, 2),
       {{4, 'W', "mark 5 for algorithm 4 in row 4 (ALGORYTMY NA TEKSTACH) is neither 0 nor 1"}}},
      {"signed values",
       "+0 -1 0 0 0 0 0 0 0 +2\n" + but_one,
       {{1, 'W', "mark -1 for algorithm 2"}}},
      {"a mark on the line of its row's end",
       "0 0 0 0 0 0 0 0\n7 2\n" + but_one,
       {{2, 'W', "mark 7 for algorithm 9 in row 1"}}},
  };
  // Fresh Findings for each case keep one file's findings out of the next case's comparison.
  for (const Case& c : cases) {
    Findings findings;
    check::check_progress("home/staty.txt", c.bytes, counts, findings);
    expect_findings(findings, c.expected, c.name);
  }
}

TEST(ProgressRules, RowsOfTopicsWithoutACountAreNotCompared) {
  // Topic 2 has no count, so its 5-mark row passes. Topic 3's count of 0 matches a row that is
  // just its ending 2, and topic 5's count of 1 matches the single mark before its 2.
  std::array<std::optional<int>, kTopicCount> counts = {2, std::nullopt, 0, 9, 1, 3};
  Findings findings;
  check::check_progress("home/staty.txt",
                        "0 0 2\n0 0 0 0 0 2\n2\n0 0 0 0 0 0 0 0 0 2\n1 2\n0 0 0 2\n", counts,
                        findings);
  expect_findings(findings, {}, "counts 2, none, 0, 9, 1, 3");

  counts[1] = 4;
  Findings mismatch;
  check::check_progress("home/staty.txt",
                        "0 0 2\n0 0 0 0 0 2\n2\n0 0 0 0 0 0 0 0 0 2\n1 2\n0 0 0 2\n", counts,
                        mismatch);
  expect_findings(mismatch, {{2, 'E', "has 5 marks but its list names 4 algorithms"}},
                  "count 4 for row 2");
}

}  // namespace
