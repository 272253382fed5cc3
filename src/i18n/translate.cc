/*
 * Routes tr and trn to the Polish catalogue or to the English by language(), where a language set
 * by a test wins over the system's.
 */
#include "i18n/translate.h"

#include <atomic>

#include "i18n/catalogue.h"
#include "i18n/plural.h"

namespace i18n {
namespace {

// The language a test set, or -1.
std::atomic<int> set_for_tests{-1};

const Catalogue& polish() {
  // Built on first use, so a process that stays in English never indexes the table.
  static const Catalogue catalogue(kPolishMessages);
  return catalogue;
}

}  // namespace

Language language() {
  int set = set_for_tests.load();
  if (set >= 0) return static_cast<Language>(set);
  static const Language chosen = system_language();
  return chosen;
}

const char* tr(const char* english) {
  return language() == Language::polish ? polish().text(english) : english;
}

const char* trn(const char* one, const char* many, long n) {
  if (language() == Language::polish) return polish().plural(one, many, n);
  return english_plural_form(n) == 0 ? one : many;
}

void set_language_for_tests(Language language) { set_for_tests.store(static_cast<int>(language)); }

}  // namespace i18n
