// The launcher's help and its command-line errors in each language. The
// help is compared whole with tests/launcher/expected/help.SYSTEM.LANG.txt,
// SYSTEM the one this test is built for (posix, windows); when it is meant
// to change, write that file anew from the launcher itself, as
//   LC_ALL=C build/launcher/algorytmy --help > tests/launcher/expected/help.posix.en.txt
//   LC_ALL=pl_PL.UTF-8 build/launcher/algorytmy --help > tests/launcher/expected/help.posix.pl.txt
// (for windows, build-win/algorytmy.exe under wine).
#include "launcher/usage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "i18n/translate.h"

namespace {

using i18n::Language;

#ifdef _WIN32
constexpr const char* kSystem = "windows";
#else
constexpr const char* kSystem = "posix";
#endif

// Made absolute at the start, in the test's own folder: the other tests
// move into temporary ones, under wine on another drive.
const std::filesystem::path kExpected = std::filesystem::absolute(ALGORYTMY_LAUNCHER_EXPECTED);

std::string read_expected(const std::string& name) {
  std::filesystem::path file = kExpected / name;
  std::ifstream in(file, std::ios::binary);
  if (!in) return "<missing: " + file.string() + ">";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Usage : public ::testing::Test {
 protected:
  void TearDown() override { i18n::set_language_for_tests(Language::english); }
};

TEST_F(Usage, HelpReadsAsItsExpectedFile) {
  for (const auto& [language, code] :
       {std::pair(Language::english, "en"), std::pair(Language::polish, "pl")}) {
    i18n::set_language_for_tests(language);
    EXPECT_EQ(launcher::usage(),
              read_expected(std::string("help.") + kSystem + "." + code + ".txt"))
        << code;
  }
}

TEST_F(Usage, WhatIsWrongWithACommandLineInEachLanguage) {
  const struct {
    std::vector<std::string> args;
    const char* english;
    const char* polish;
  } cases[] = {
      {{}, "", ""},
      {{"--bogus", "extra"}, "unknown option '--bogus'", "nieznana opcja „--bogus”"},
      {{"extra", "more"}, "unexpected argument 'extra'", "nieoczekiwany argument „extra”"},
      {{"--", "--help"}, "unexpected argument '--help'", "nieoczekiwany argument „--help”"},
  };
  for (const auto& c : cases) {
    // The parser's error is made in the language of the moment.
    i18n::set_language_for_tests(Language::english);
    EXPECT_EQ(launcher::command_line_problem(cli::parse(c.args, {})), c.english);
    i18n::set_language_for_tests(Language::polish);
    EXPECT_EQ(launcher::command_line_problem(cli::parse(c.args, {})), c.polish);
  }
  EXPECT_EQ(cli::try_help("algorytmy"),
            "Polecenie „algorytmy --help” wyświetli więcej informacji.");
}

}  // namespace
