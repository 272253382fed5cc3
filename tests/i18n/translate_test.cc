#include "i18n/translate.h"

#include <gtest/gtest.h>

namespace {

using i18n::Language;

// A message of po/pl.po: the checker's last line in a console window of its own.
constexpr const char* kPressAnyKey = "Press any key to close this window.";

TEST(Translate, PolishFromTheCatalogueEnglishAsGiven) {
  i18n::set_language_for_tests(Language::polish);
  EXPECT_EQ(i18n::language(), Language::polish);
  EXPECT_STREQ(i18n::tr(kPressAnyKey), "Naciśnij dowolny klawisz, aby zamknąć to okno.");
  // The same text at every call: a caller may keep it.
  EXPECT_EQ(i18n::tr(kPressAnyKey), i18n::tr(kPressAnyKey));

  i18n::set_language_for_tests(Language::english);
  EXPECT_EQ(i18n::language(), Language::english);
  EXPECT_EQ(i18n::tr(kPressAnyKey), kPressAnyKey);
}

TEST(Translate, AMessageTheCatalogueLacksStaysEnglish) {
  const char* unknown = "A message no catalogue has.";
  for (Language language : {Language::polish, Language::english}) {
    i18n::set_language_for_tests(language);
    EXPECT_EQ(i18n::tr(unknown), unknown);
    const char* empty = "";
    EXPECT_EQ(i18n::tr(empty), empty);  // not the catalogue's header
  }
}

TEST(Translate, PluralsInEnglishAndTheirFallbackInPolish) {
  const char* one = "%s pupil no catalogue has";
  const char* many = "%s pupils no catalogue has";
  for (Language language : {Language::english, Language::polish}) {
    i18n::set_language_for_tests(language);
    EXPECT_EQ(i18n::trn(one, many, 1), one);
    for (long n : {0L, 2L, 5L, 21L, -1L}) EXPECT_EQ(i18n::trn(one, many, n), many) << n;
  }
}

}  // namespace
