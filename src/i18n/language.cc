#include "i18n/language.h"

namespace i18n {
namespace {

// The language part of a locale name: "pl" of "pl_PL.UTF-8@euro".
std::string_view language_part(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_.@"));
}

// Whether `locale` is the C locale, whose messages are the untranslated ones.
bool is_c_locale(std::string_view locale) {
  std::string_view language = language_part(locale);
  return language.empty() || language == "C" || language == "POSIX";
}

std::string_view value(const Environment& environment, const char* name) {
  const char* text = environment(name);
  return text != nullptr ? text : "";
}

}  // namespace

Language choose_language(const Environment& environment, std::string_view system_locale) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(environment, name);
    if (!locale.empty()) break;
  }
  if (locale.empty()) locale = system_locale;
  if (is_c_locale(locale)) return Language::english;

  std::string_view list = value(environment, "LANGUAGE");
  while (!list.empty()) {
    std::size_t colon = list.find(':');
    std::string_view entry = list.substr(0, colon);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    if (entry.empty()) continue;
    if (language_part(entry) == "pl") return Language::polish;
    // "C" in the list stands for the untranslated messages, as in gettext.
    if (language_part(entry) == "en" || is_c_locale(entry)) return Language::english;
  }
  return language_part(locale) == "pl" ? Language::polish : Language::english;
}

}  // namespace i18n
