/*
 * Tests the text scanning that the checkers share, by running check_information, check_algorithm
 * and check_list on in-memory bytes and reading their findings. It covers how lines are counted,
 * how screen columns grow with tabs, and how a binary file is told from text.
 */
#include "check/text_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/algorithm_rules.h"
#include "check/information_rules.h"
#include "check/list_rules.h"
#include "expect_findings.h"

namespace {

using check::Findings;
using check_testing::Case;
using check_testing::expect_findings;
using check_testing::Expected;
using check_testing::repeat;

TEST(TextScan, CountLinesAsTheProgramReadsThem) {
  struct LinesCase {
    std::string bytes;
    int lines;
  };
  const std::vector<LinesCase> cases = {
      {"", 0},        {"a\nb\n", 2}, {"a\r\nb", 2},  // a last line without a break is a line
      {"\n\n", 2},                                   // empty lines count, the empty rest does not
      {"a\rb\n", 1},                                 // a lone CR is an ordinary byte
      {"a\r\r\n", 1},                                // only the CR right before LF is the break's
  };
  for (const LinesCase& c : cases) {
    Findings findings;
    // 100 is above every case's line count, so the first finding should be the line-count message.
    check::check_information("home/oprogramie.txt", c.bytes, 100, findings);
    ASSERT_FALSE(findings.items().empty()) << check::in_quotes(c.bytes);
    // A position of 0 means the message starts with the count, and a count of 1 takes the singular
    // "line;".
    EXPECT_EQ(findings.items()[0].message.find("the file has " + std::to_string(c.lines) +
                                               (c.lines == 1 ? " line;" : " lines;")),
              0u)
        << check::in_quotes(c.bytes) << ": " << findings.items()[0].message;
  }
}

TEST(ScreenColumns, ExpandsTabsFromTheScreensEdge) {
  EXPECT_EQ(check::screen_columns(" |  ", "abc"), 3);
  EXPECT_EQ(check::screen_columns(" |  ", "\tx"), 5);  // tab from column 4 to 8
  EXPECT_EQ(check::screen_columns("  ", "\tx"), 7);    // tab from column 2 to 8
  // Tab stops fall every 8 columns, counted from the prefix's start, and only the second text's
  // width is returned: a and b reach column 2, the tab goes to 8, c to 9, and the last tab to 16.
  EXPECT_EQ(check::screen_columns("", "ab\tc\t"), 16);
}

TEST(TextScan, ABinaryFileGetsOneWarningInPlaceOfOneALine) {
  std::string junk;
  for (int i = 0; i < 200; ++i) junk += std::string("\x01\x00/\xFF\n", 5);
  std::string control = repeat("int a;\x1B\x02\n", 10);  // no NUL, but no text either
  Findings algorithm, list, information, mostly_control;
  check::check_algorithm("a/1.txt", junk, algorithm);
  expect_findings(algorithm,
                  {{16, 'W', "has 200 lines, so its screen"},
                   {41, 'W', "has 200 lines, more than"},
                   {0, 'W', "not a text file"}},
                  "algorithm");
  check::check_list("a/list.txt", "2\n" + junk, list);
  expect_findings(list, {{0, 'W', "not a text file"}, {4, 'W', "198 lines after the last title"}},
                  "list");
  check::check_information("home/oautorze.txt", junk, 14, information);
  expect_findings(information, {{15, 'W', "never shown"}, {0, 'W', "not a text file"}},
                  "information");
  // Ten lines are too few for the length warnings, so only the whole-file warning is left.
  check::check_algorithm("a/1.txt", control, mostly_control);
  expect_findings(mostly_control, {{0, 'W', "not a text file"}}, "no NUL");
  // A line of non-ASCII bytes that ends in CR LF still counts as text.
  EXPECT_FALSE(check::looks_binary("ZA\xC5\xBB\xC3\x93\xC5\x81\xC4\x86 GESLA JAZN\r\n"));
}

}  // namespace
