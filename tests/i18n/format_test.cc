#include "i18n/format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(Format, PlaceholdersTakeTheirArguments) {
  const struct {
    std::string_view pattern, expected;
  } cases[] = {
      {"no placeholder", "no placeholder"},
      {"", ""},
      {"%s of %s", "7 of 9"},                                  // in order
      {"%2$s of %1$s", "9 of 7"},                              // by number: reordered
      {"%1$s, %1$s", "7, 7"},                                  // one argument twice
      {"%s%s%s", "79%s"},                                      // the third is missing
      {"100%%", "100%"},                                       // a percent sign
      {"%%s", "%s"},                                           // "%%" then a plain "s"
      {"%%%s", "%7"},                                          // a percent sign, then a placeholder
      {"%3$s", "%3$s"},                                        // beyond the arguments
      {"%0$s", "%0$s"},                                        // numbers start at 1
      {"%99999999999999999999$s", "%99999999999999999999$s"},  // too long a number
      {"%d %1$d %1$ %1 %", "%d %1$d %1$ %1 %"},                // not placeholders: as they stand
      {"%s%", "7%"},
      {"50% off, %s left", "50% off, 7 left"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(i18n::format(c.pattern, {"7", "9"}), c.expected) << c.pattern;
}

TEST(Format, TakesAnyTextAndNoArgumentsAtAll) {
  std::string owned = "klasa 2b";
  EXPECT_EQ(i18n::format("%s: %s, %s", {owned, std::string_view("Ala"), "3"}), "klasa 2b: Ala, 3");
  EXPECT_EQ(i18n::format("%s and %1$s", {}), "%s and %1$s");
}

}  // namespace
