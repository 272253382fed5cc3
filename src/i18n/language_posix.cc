// On POSIX the environment alone decides; with no locale set it is "C".
#include <cstdlib>

#include "i18n/language.h"

namespace i18n {

Language system_language() {
  return choose_language([](const char* name) -> const char* { return std::getenv(name); }, "C");
}

}  // namespace i18n
