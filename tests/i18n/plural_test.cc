/*
 * Checks the plural form index that each language's rule gives for a count, for Polish and
 * English, against a table of counts and expected indices.
 */
#include "i18n/plural.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Plural, PolishFormsFollowTheCatalogueHeadersRule) {
  // 0: "1 plik", 1: "2 pliki", 2: "5 plików".
  const struct {
    long n;
    int form;
  } cases[] = {
      {0, 2},   {1, 0},   {2, 1},    {3, 1},    {4, 1},  {5, 2},   {11, 2},  {12, 2},
      {14, 2},  {21, 2},  {22, 1},   {24, 1},   {25, 2}, {101, 2}, {102, 1}, {111, 2},
      {112, 2}, {122, 1}, {1001, 2}, {1012, 2}, {-1, 0}, {-2, 1},  {-12, 2}, {LONG_MIN, 2},
  };
  // Negative counts take the form of their magnitude in this table: -2 gives 1 like 2, -12 gives 2
  // like 12, and LONG_MIN gives 2.
  for (const auto& c : cases) EXPECT_EQ(i18n::polish_plural_form(c.n), c.form) << c.n;
}

TEST(Plural, EnglishHasOneFormForOneAndAnotherForEveryOtherNumber) {
  EXPECT_EQ(i18n::english_plural_form(1), 0);
  for (long n : {0L, 2L, 11L, 21L, -1L}) EXPECT_EQ(i18n::english_plural_form(n), 1) << n;
}

}  // namespace
