// Every message of the checker, whole, in English and in Polish: each case
// of message_cases.h and the answer to --help against its expected file.
// When a message is meant to change, write the files anew (write_expected.cc
// says how) and read the difference before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "check/cli.h"
#include "i18n/translate.h"
#include "message_cases.h"

namespace {

namespace fs = std::filesystem;
using check_testing::MessageCase;
using testing_support::expected_file;
using testing_support::kExpectedLanguages;
using testing_support::read_expected;

// The expected files' folder, made absolute while the working directory is
// still the test's (a temporary tree becomes it later; under wine it lies
// on another drive).
const fs::path& expected_folder() {
  static const fs::path folder = fs::absolute(ALGORYTMY_CHECK_EXPECTED);
  return folder;
}

// The checker speaks English again after each test, as the other tests of
// this program expect.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override { expected_folder(); }
  void TearDown() override { i18n::set_language_for_tests(i18n::Language::english); }
};

TEST_F(Messages, EachBrokenTreeReadsAsItsExpectedFile) {
  const bool keep_case = check_testing::names_keep_case();
  const bool permissions = check_testing::permissions_hold();
  for (const MessageCase& c : check_testing::message_cases()) {
    if ((c.needs_case_sensitive_names && !keep_case) || (c.needs_permissions && !permissions)) {
      continue;
    }
    for (const auto& [language, code] : kExpectedLanguages) {
      i18n::set_language_for_tests(language);
      const fs::path file = expected_file(expected_folder(), c.name, code);
      EXPECT_EQ(check_testing::transcript(c), read_expected(file)) << file.string();
    }
  }
}

TEST_F(Messages, HelpReadsAsItsExpectedFile) {
  for (const auto& [language, code] : kExpectedLanguages) {
    i18n::set_language_for_tests(language);
    std::ostringstream out, err;
    EXPECT_EQ(check::run({"--help"}, out, err), check::kExitClean);
    EXPECT_EQ(out.str(), read_expected(expected_file(expected_folder(), "help", code))) << code;
    EXPECT_EQ(err.str(), "");
  }
}

// The summary's plural forms beyond those the table meets: Polish takes
// "błędy" for 2-4 and 22-24 but "błędów" for 12-14.
TEST_F(Messages, TheSummaryTakesEachPluralForm) {
  i18n::set_language_for_tests(i18n::Language::polish);
  const std::pair<int, const char*> cases[] = {
      {3, ".: 3 błędy, 0 ostrzeżeń\n"},
      {12, ".: 12 błędów, 0 ostrzeżeń\n"},
      {22, ".: 22 błędy, 0 ostrzeżeń\n"},
  };
  for (const auto& [errors, summary] : cases) {
    testing_support::TempTree tree;
    check_testing::write_good_tree(tree);
    std::filesystem::remove("home/staty.txt");  // a fresh tree: no rows to compare
    // An error for each algorithm a list names beyond the fixture's two
    // files, up to 9 a topic.
    for (int t = 0, left = errors; left > 0; ++t, left -= 7) {
      int count = 2 + std::min(left, 7);
      tree.write(check_testing::topic_folder(t) + "/list.txt",
                 std::to_string(count) + "\r\n" + check_testing::crlf_lines("T", count));
    }
    check_testing::Outcome r = check_testing::run({});
    EXPECT_TRUE(r.out.ends_with(summary)) << r.out;
  }
}

}  // namespace
