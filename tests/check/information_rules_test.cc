/*
 * Runs check_information on small files held in memory, each judged against a screen of 15 lines,
 * and compares the findings of each table case with its expected line, severity and message piece
 * through expect_findings.
 */
#include "check/information_rules.h"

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

TEST(InformationRules, EachRuleOnASmallFile) {
  std::string line = "TEKST\n";
  const std::vector<Case> cases = {
      {"exactly 15 lines", repeat(line, 15), {}},
      {"15 lines, the last without a break", repeat(line, 14) + "TEKST", {}},
      {"empty lines count", repeat("\n", 15), {}},
      {"14 lines", repeat(line, 14), {{0, 'E', "has 14 lines; its screen shows 15"}}},
      {"empty", "", {{0, 'E', "has 0 lines"}}},
      {"17 lines", repeat(line, 17), {{16, 'W', "lines after line 15 are never shown"}}},
      {"78 columns", std::string(78, 'A') + "\n" + repeat(line, 14), {}},
      {"79 columns",
       repeat(line, 2) + std::string(79, 'A') + "\n" + repeat(line, 12),
       {{3, 'W', "79 columns wide; the screen has room for 78"}}},
      {"a byte", repeat(line, 4) + "\x7F\n" + repeat(line, 10), {{5, 'W', "byte 0x7F"}}},
      // Lines that are never shown are not held to the screen's rules.
      {"bad line never shown", repeat(line, 15) + "\x01\n", {{16, 'W', "never shown"}}},
  };
  for (const Case& c : cases) {
    Findings findings;
    check::check_information("home/oprogramie.txt", c.bytes, 15, findings);
    expect_findings(findings, c.expected, c.name);
  }
}

}  // namespace
