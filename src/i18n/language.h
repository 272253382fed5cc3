// The language of the tools' messages, chosen as GNU gettext chooses it from
// the user's settings. The rule is a pure function of the environment it is
// given (language.cc); reading the real one, and on Windows the user's UI
// language, is the platform's part (language_posix.cc, language_win32.cc).
#pragma once

#include <functional>
#include <string_view>

namespace i18n {

// The languages of the tools' messages; English is the messages' own.
enum class Language { english, polish };

// An environment variable's value by its name, nullptr when it is unset.
using Environment = std::function<const char*(const char* name)>;

// The language for the locale that is the first non-empty one of LC_ALL,
// LC_MESSAGES and LANG, or `system_locale` when all three are unset or empty
// ("C" on POSIX, the user's UI language on Windows). For the C locale ("C",
// "POSIX", "C.UTF-8", "" ...) English, whatever LANGUAGE says. Otherwise the
// first entry of the colon-separated LANGUAGE that names Polish ("pl",
// "pl_PL.UTF-8" ...) or English ("en_US" ..., or "C") decides; without one,
// Polish for a locale whose language is "pl", English for any other.
Language choose_language(const Environment& environment, std::string_view system_locale);

// The user's language by choose_language() over the process's environment,
// and on Windows its UI language (GetUserDefaultUILanguage()). Reads them at
// each call; translate.h keeps the first answer for the process.
Language system_language();

}  // namespace i18n
