// On Windows the locale variables count when one is set, as in gettext;
// without them the user's UI language stands for the locale.
#include <windows.h>

#include <cstdlib>

#include "i18n/language.h"

namespace i18n {

Language system_language() {
  const bool polish = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_POLISH;
  return choose_language([](const char* name) -> const char* { return std::getenv(name); },
                         polish ? "pl" : "en");
}

}  // namespace i18n
