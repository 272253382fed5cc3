#include "i18n/plural.h"

namespace i18n {

int polish_plural_form(long n) {
  // The magnitude as unsigned, so that the most negative long has one too.
  unsigned long m = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  if (m == 1) return 0;
  if (m % 10 >= 2 && m % 10 <= 4 && (m % 100 < 10 || m % 100 >= 20)) return 1;
  return 2;
}

int english_plural_form(long n) { return n == 1 ? 0 : 1; }

}  // namespace i18n
