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
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "i18n/translate.h"
#include "message_cases.h"

namespace {

namespace fs = std::filesystem;

bool write(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: report_write_expected FOLDER [CASE...]\n";
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  if (!fs::is_directory(folder)) {
    std::cerr << folder.string() << ": no such folder\n";
    return 2;
  }
  const std::set<std::string> only(argv + 2, argv + argc);
  int status = 0;
  for (const auto& [language, code] : report_testing::kLanguages) {
    i18n::set_language_for_tests(language);
    for (const report_testing::MessageCase& c : report_testing::message_cases()) {
      if (!only.empty() && !only.count(c.name)) continue;
      if (!report_testing::runs_here(c)) {
        std::cerr << c.name << ": left as it is (not here: " << code << ")\n";
        continue;
      }
      if (!write(check_testing::expected_file(folder, c.name, code),
                 report_testing::transcript(c))) {
        std::cerr << c.name << ": cannot write its file\n";
        status = 1;
      }
    }
  }
  return status;
}
