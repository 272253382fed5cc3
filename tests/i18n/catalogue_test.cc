// The generator (cmake/po_to_cc.cmake) over the odd entries of odd.po, its
// table looked up through a Catalogue as the tools' own is.
#include "i18n/catalogue.h"

#include <gtest/gtest.h>

namespace i18n {
extern const Message kOddMessages[];
}

namespace {

const i18n::Catalogue& odd() {
  static const i18n::Catalogue catalogue(i18n::kOddMessages);
  return catalogue;
}

TEST(Catalogue, ReadsEveryStringAsGettextDoes) {
  const struct {
    const char *english, *polish;
  } cases[] = {
      {"Two lines of a message.\nThe second.", "Dwie linijki wiadomości.\nDruga."},
      {"Say \"yes\"; [or] \\no\\ \ttab", "Powiedz \"tak\"; [albo] \\nie\\ \ttab"},
      {"AB", "BC"},
      {"What?\?! Really?\?=", "Co?\?! Naprawdę?\?\?"},
  };
  for (const auto& c : cases) EXPECT_STREQ(odd().text(c.english), c.polish) << c.english;
}

TEST(Catalogue, PluralFormsByThePolishRule) {
  const struct {
    long n;
    const char* polish;
  } cases[] = {{1, "%s plik"},    {2, "%s pliki"},  {5, "%s plików"},
               {12, "%s plików"}, {22, "%s pliki"}, {0, "%s plików"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(odd().plural("%s file", "%s files", c.n), c.polish) << c.n;
  }
}

// gettext leaves these messages untranslated: so does the table.
TEST(Catalogue, LeavesOutWhatIsNotAWholeTranslation) {
  for (const char* english :
       {"Fuzzy, so English.", "Untranslated, so English.", "Obsolete, so English.", ""}) {
    EXPECT_EQ(odd().text(english), english) << english;
  }
  for (const char* one : {"%s fuzzy plural", "%s half-translated plural"}) {
    const char* many = "the English plural";
    EXPECT_EQ(odd().plural(one, many, 1), one);
    EXPECT_EQ(odd().plural(one, many, 2), many);
  }
}

// A message asked for as the other kind it is in the catalogue stays English.
TEST(Catalogue, AMessageAndAPluralMessageAreNotTakenForEachOther) {
  const char* one = "%s file";
  EXPECT_EQ(odd().text(one), one);
  const char* english = "AB";
  EXPECT_EQ(odd().plural(english, "ABs", 1), english);
}

}  // namespace
