// Writes the expected files of messages_test.cc anew from what the checker
// says now, in every language: each case of message_cases.h as
// FOLDER/CASE.LANG.txt and the answer to --help as FOLDER/help.LANG.txt.
// Run by hand only, when a message is meant to change, from the checkout:
//
//   cmake --build build --target check_write_expected
//   build/tests/check/check_write_expected tests/check/expected
//
// then read `git diff tests/check/expected` before committing it. A case
// that needs what this system or user lacks (names told apart by case,
// permissions that hold) is left as it is, and named; run it where it
// holds. With CASE... after the folder, only those cases are written.
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "check/cli.h"
#include "i18n/translate.h"
#include "message_cases.h"

int main(int argc, char** argv) {
  const testing_support::ExpectedWriter writer =
      testing_support::expected_writer(argc, argv, "check_write_expected");
  if (!writer.ok) return 2;
  const std::filesystem::path& folder = writer.folder;
  const bool keep_case = check_testing::names_keep_case();
  const bool permissions = check_testing::permissions_hold();
  int status = 0;
  for (const auto& [language, code] : testing_support::kExpectedLanguages) {
    i18n::set_language_for_tests(language);
    if (writer.wanted("help")) {
      std::ostringstream out, err;
      check::run({"--help"}, out, err);
      if (!testing_support::write_expected(testing_support::expected_file(folder, "help", code),
                                           out.str())) {
        status = 1;
      }
    }
    for (const check_testing::MessageCase& c : check_testing::message_cases()) {
      if (!writer.wanted(c.name)) continue;
      if ((c.needs_case_sensitive_names && !keep_case) || (c.needs_permissions && !permissions)) {
        std::cerr << c.name << ": left as it is (not here: " << code << ")\n";
        continue;
      }
      if (!testing_support::write_expected(testing_support::expected_file(folder, c.name, code),
                                           check_testing::transcript(c))) {
        std::cerr << c.name << ": cannot write its file\n";
        status = 1;
      }
    }
  }
  return status;
}
