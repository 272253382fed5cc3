// Every line of the class report, whole, in English and in Polish: each
// case of message_cases.h against its expected file; and the report's
// forms, Polish in every language, the same whichever language the
// messages take. When a message is meant to change, write the files anew
// (write_expected.cc says how) and read the difference before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "i18n/translate.h"
#include "message_cases.h"

namespace {

namespace fs = std::filesystem;
using report_testing::MessageCase;
using testing_support::expected_file;
using testing_support::kExpectedLanguages;
using testing_support::read_expected;

// The expected files' folder, made absolute while the working directory is
// still the test's (a temporary tree becomes it later).
const fs::path& expected_folder() {
  static const fs::path folder = fs::absolute(ALGORYTMY_REPORT_EXPECTED);
  return folder;
}

// The report speaks English again after each test, as the other tests of
// this program expect.
class ReportMessages : public ::testing::Test {
 protected:
  void SetUp() override { expected_folder(); }
  void TearDown() override { i18n::set_language_for_tests(i18n::Language::english); }
};

TEST_F(ReportMessages, EachCaseReadsAsItsExpectedFile) {
  for (const MessageCase& c : report_testing::message_cases()) {
    if (!report_testing::runs_here(c)) continue;
    for (const auto& [language, code] : kExpectedLanguages) {
      i18n::set_language_for_tests(language);
      const fs::path file = expected_file(expected_folder(), c.name, code);
      EXPECT_EQ(report_testing::transcript(c), read_expected(file)) << file.string();
    }
  }
}

// The table, the spreadsheet and the page are Polish for every teacher:
// the same bytes whichever language the messages beside them take.
TEST_F(ReportMessages, TheFormsAreTheSameInEveryLanguage) {
  testing_support::TempTree tree;
  report_testing::write_class(tree);
  tree.write("klasa/Bąk Jan/home/staty.txt", "1 x 2\r\n");
  fs::create_directories("pusta");
  for (const std::vector<std::string>& form :
       {std::vector<std::string>{}, {"--csv", "-"}, {"--html", "-"}}) {
    std::vector<std::string> args = {"--report", ".", "klasa", "brak"};
    args.insert(args.end(), form.begin(), form.end());
    std::vector<check_testing::Outcome> runs;
    for (const auto& [language, code] : kExpectedLanguages) {
      i18n::set_language_for_tests(language);
      runs.push_back(check_testing::run(args));
    }
    ASSERT_EQ(runs.size(), 2u);
    SCOPED_TRACE(form.empty() ? "the table" : form.front());
    EXPECT_NE(runs[0].out, "");
    EXPECT_EQ(report_testing::undated(runs[1].out), report_testing::undated(runs[0].out));
    EXPECT_EQ(runs[1].status, runs[0].status);
    // The lines beside them are in each language.
    EXPECT_NE(runs[1].err, runs[0].err);
  }
}

}  // namespace
