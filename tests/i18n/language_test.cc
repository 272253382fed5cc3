#include "i18n/language.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using i18n::Language;

struct Case {
  std::map<std::string, std::string> environment;
  Language expected;
};

i18n::Environment lookup(const std::map<std::string, std::string>& environment) {
  return [&environment](const char* name) -> const char* {
    auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
}

std::string shown(const std::map<std::string, std::string>& environment) {
  std::string out;
  for (const auto& [name, value] : environment) out += name + "=" + value + " ";
  return out.empty() ? "(nothing set)" : out;
}

TEST(Language, ChosenFromTheLocaleVariablesAsGettextDoes) {
  const Language en = Language::english, pl = Language::polish;
  const Case cases[] = {
      {{}, en},
      {{{"LANG", "pl_PL.UTF-8"}}, pl},
      {{{"LANG", "pl"}}, pl},
      {{{"LANG", "pl_PL@euro"}}, pl},
      {{{"LANG", "en_US.UTF-8"}}, en},
      {{{"LANG", "de_DE.UTF-8"}}, en},
      {{{"LANG", "plx"}}, en},
      {{{"LANG", "PL_pl"}}, en},  // locale names are case-sensitive
      {{{"LANG", "C"}}, en},
      {{{"LANG", "POSIX"}}, en},
      {{{"LANG", "C.UTF-8"}}, en},
      {{{"LANG", ""}}, en},
      // The first non-empty of LC_ALL, LC_MESSAGES, LANG.
      {{{"LC_ALL", "C"}, {"LANG", "pl_PL.UTF-8"}}, en},
      {{{"LC_ALL", "pl_PL.UTF-8"}, {"LANG", "en_US.UTF-8"}}, pl},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "pl_PL.UTF-8"}, {"LANG", "C"}}, pl},
      {{{"LC_MESSAGES", "pl_PL.UTF-8"}, {"LANG", "en_US.UTF-8"}}, pl},
      {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, en},
      // LANGUAGE: its first Polish or English entry, unless the locale is C.
      {{{"LANGUAGE", "pl"}, {"LANG", "en_US.UTF-8"}}, pl},
      {{{"LANGUAGE", "pl_PL.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, pl},
      {{{"LANGUAGE", "de:en"}, {"LANG", "pl_PL.UTF-8"}}, en},
      {{{"LANGUAGE", "de:pl:en"}, {"LANG", "en_US.UTF-8"}}, pl},
      {{{"LANGUAGE", "en_US:pl"}, {"LANG", "pl_PL.UTF-8"}}, en},
      {{{"LANGUAGE", "::pl"}, {"LANG", "en_US.UTF-8"}}, pl},
      {{{"LANGUAGE", "C:pl"}, {"LANG", "pl_PL.UTF-8"}}, en},
      {{{"LANGUAGE", "de:fr"}, {"LANG", "pl_PL.UTF-8"}}, pl},  // no usable entry: the locale
      {{{"LANGUAGE", ""}, {"LANG", "pl_PL.UTF-8"}}, pl},
      {{{"LANGUAGE", "pl"}, {"LANG", "C"}}, en},
      {{{"LANGUAGE", "pl"}, {"LANG", "C.UTF-8"}}, en},
      {{{"LANGUAGE", "pl"}, {"LC_ALL", "POSIX"}, {"LANG", "pl_PL.UTF-8"}}, en},
      {{{"LANGUAGE", "pl"}}, en},  // no locale at all is the C locale on POSIX
  };
  for (const Case& c : cases) {
    EXPECT_EQ(i18n::choose_language(lookup(c.environment), "C"), c.expected)
        << shown(c.environment);
  }
}

// On Windows the user's UI language stands for the locale when no locale
// variable is set, and LANGUAGE counts over it as over any other locale.
TEST(Language, TheSystemLocaleCountsWhenNoLocaleVariableIsSet) {
  const Language en = Language::english, pl = Language::polish;
  const struct {
    std::map<std::string, std::string> environment;
    const char* system;
    Language expected;
  } cases[] = {
      {{}, "pl", pl},
      {{}, "en", en},
      {{{"LANG", ""}}, "pl", pl},
      {{{"LANG", "en_US"}}, "pl", en},
      {{{"LC_ALL", "C"}}, "pl", en},
      {{{"LANG", "pl_PL"}}, "en", pl},
      {{{"LANGUAGE", "pl"}}, "en", pl},
      {{{"LANGUAGE", "en"}}, "pl", en},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(i18n::choose_language(lookup(c.environment), c.system), c.expected)
        << shown(c.environment) << "system " << c.system;
  }
}

// system_language() over the process's real environment: the variables are
// set and unset here, each put back as it was at the end.
class ProcessEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      if (value != nullptr) saved_[name] = value;
      put(name, "");
    }
  }
  void TearDown() override {
    for (const char* name : kNames) {
      auto found = saved_.find(name);
      put(name, found == saved_.end() ? "" : found->second.c_str());
    }
  }
  // Sets `name` to `value`; an empty value unsets it.
  static void put(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    if (*value == '\0') {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
#endif
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::map<std::string, std::string> saved_;
};

TEST_F(ProcessEnvironment, TheVariablesOfTheProcessDecide) {
  put("LANG", "pl_PL.UTF-8");
  EXPECT_EQ(i18n::system_language(), Language::polish);
  put("LC_ALL", "C");
  EXPECT_EQ(i18n::system_language(), Language::english);
  put("LC_ALL", "");
  put("LANG", "en_US.UTF-8");
  put("LANGUAGE", "pl");
  EXPECT_EQ(i18n::system_language(), Language::polish);
}

TEST_F(ProcessEnvironment, WithoutTheVariablesThePlatformDecides) {
#ifdef _WIN32
  LANGID ui = GetUserDefaultUILanguage();
  Language chosen = i18n::system_language();
  std::printf("the user's UI language: 0x%04x, so %s\n", static_cast<unsigned>(ui),
              chosen == Language::polish ? "Polish" : "English");
  EXPECT_EQ(chosen, PRIMARYLANGID(ui) == LANG_POLISH ? Language::polish : Language::english);
#else
  EXPECT_EQ(i18n::system_language(), Language::english);  // the C locale
#endif
}

}  // namespace
