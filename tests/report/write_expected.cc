// Writes the expected files of messages_test.cc anew from what the class
// report says now, in every language: each case of message_cases.h as
// FOLDER/CASE.LANG.txt. Run by hand only, when a message is meant to
// change, from the checkout:
//
//   cmake --build build --target report_write_expected
//   build/tests/report/report_write_expected tests/report/expected
//
// then read `git diff tests/report/expected` before committing it. A case
// that needs what this system or user lacks (links, permissions that hold:
// a user who is not root) is left as it is, and named; run it where it
// holds. With CASE... after the folder, only those cases are written.
#include <filesystem>
#include <iostream>
#include <string>

#include "i18n/translate.h"
#include "message_cases.h"

int main(int argc, char** argv) {
  const testing_support::ExpectedWriter writer =
      testing_support::expected_writer(argc, argv, "report_write_expected");
  if (!writer.ok) return 2;
  const std::filesystem::path& folder = writer.folder;
  int status = 0;
  for (const auto& [language, code] : testing_support::kExpectedLanguages) {
    i18n::set_language_for_tests(language);
    for (const report_testing::MessageCase& c : report_testing::message_cases()) {
      if (!writer.wanted(c.name)) continue;
      if (!report_testing::runs_here(c)) {
        std::cerr << c.name << ": left as it is (not here: " << code << ")\n";
        continue;
      }
      if (!testing_support::write_expected(testing_support::expected_file(folder, c.name, code),
                                           report_testing::transcript(c))) {
        std::cerr << c.name << ": cannot write its file\n";
        status = 1;
      }
    }
  }
  return status;
}
