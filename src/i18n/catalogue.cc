/*
 * Indexes a message table by English text; lookups fall back to the English when an entry is
 * missing or of the wrong kind, plain versus plural.
 */
#include "i18n/catalogue.h"

#include "i18n/plural.h"

namespace i18n {

Catalogue::Catalogue(const Message* table) {
  // A duplicate English key keeps its first entry, as emplace does not overwrite.
  for (const Message* m = table; m->english != nullptr; ++m) by_english_.emplace(m->english, m);
}

const char* Catalogue::text(const char* english) const {
  auto found = by_english_.find(english);
  if (found == by_english_.end() || found->second->english_plural != nullptr) return english;
  return found->second->polish[0];
}

const char* Catalogue::plural(const char* one, const char* many, long n) const {
  auto found = by_english_.find(one);
  if (found == by_english_.end() || found->second->english_plural == nullptr) {
    return english_plural_form(n) == 0 ? one : many;
  }
  return found->second->polish[polish_plural_form(n)];
}

}  // namespace i18n
