// The checker against the program itself: what the checker measures and
// what its repair keeps, held against the screens the program draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "check/algorithm_rules.h"
#include "check/expect_findings.h"
#include "check/findings.h"
#include "check/fixture_tree.h"
#include "check/repair.h"
#include "screens/algolista.h"
#include "screens/algorytm.h"
#include "screens/layout.h"
#include "study/content.h"
#include "study/globals.h"
#include "study/progress.h"
#include "support/scripted_console.h"
#include "support/temp_tree.h"
#include "text/line_breaks.h"
#include "text/text_input.h"

namespace {

namespace fs = std::filesystem;
using check::Findings;
using check_testing::crlf_lines;
using check_testing::expect_findings;
using check_testing::repeat;
using check_testing::topic_folder;
using testing_support::TempTree;

// Each report line gets its own line feed, for a readable failure message.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// Every topic's list screen as the program draws it from the tree.
std::string list_screens() {
  std::string screens;
  // Each topic's screen is drawn with a scripted console fed "0" as its only input, and all the
  // topics' output is concatenated.
  for (int topic = 0; topic < kTopicCount; ++topic) {
    testing_support::ScriptedConsole console("0");
    algolista(std::string(kTopicTitles[static_cast<std::size_t>(topic)]), topic);
    screens += console.output();
  }
  return screens;
}

// Whether `bytes` are whole rows, one a line, as the program saves them.
bool six_whole_rows(const std::string& bytes) {
  // Loading the bytes and formatting the table back, with CRLF breaks, gives the same bytes only
  // when they are already whole rows; any extra, missing or malformed byte makes them differ.
  ProgressTable table = {};
  text::BytesInput file(bytes);
  load_rows(file.in, table);
  return bytes == text::crlf(format_rows(table));
}

TEST(RepairProgress, EveryMarkTheListsShowIsShownTheSameAfterwards) {
  // The rows that follow each case's own first rows, built by crlf_lines with kTopicCount - 1 as
  // its count.
  const std::string rows = crlf_lines("1 0 1 2", kTopicCount - 1);
  struct ShownCase {
    const char* name;
    std::string progress;                              // "<none>": no progress file
    std::array<std::string, kTopicCount> count_lines;  // "<none>": no list file
  };
  // Each case pairs a progress file the loader must cope with (signs, letters, numbers past 32
  // bits, stray carriage returns, a byte order mark, a cut row) with list counts below, at and
  // above the marks in a row.
  const std::vector<ShownCase> cases = {
      {"letters after digits", "0 1x 2\n" + rows, {"3", "3", "3", "3", "3", "3"}},
      {"signs", "+1 -0 +1 +2\n-5 2\n" + rows, {"3", "1", "3", "3", "3", "3"}},
      {"a number past 32 bits",
       "1 1 2\n1 99999999999 1 2\n" + rows,
       {"2", "3", "3", "3", "3", "3"}},
      {"a row cut by the end", "1 1 1 2\n1 0", {"3", "3", "3", "3", "3", "3"}},
      {"carriage returns", "1\r0\r1\r2\r\r\n\r1 1 2\r" + rows, {"3", "3", "3", "3", "3", "3"}},
      {"too many marks",
       "1 1 1 1 1 1 1 1 1 1 1 2\n1 1 1 1 1 1 1 1 1 1 2\n" + rows,
       {"9", "10", "12", "3", "3", "3"}},
      {"counts the repair cannot use",
       "1 1 1 2\n1 1 2\n0 1 2\n" + rows,
       {"-1", "x", "99999999999", "<none>", "3", "3"}},
      {"shorter and longer lists",
       crlf_lines("1 1 2", kTopicCount),
       {"0", "1", "2", "3", "9", "12"}},
      {"a byte order mark",
       "\xEF\xBB\xBF" + crlf_lines("1 1 2", kTopicCount),
       {"2", "2", "2", "2", "2", "2"}},
      {"no progress file", "<none>", {"1", "2", "3", "4", "0", "9"}},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    fs::create_directories("home");
    if (c.progress != "<none>") tree.write("home/staty.txt", c.progress);
    for (int topic = 0; topic < kTopicCount; ++topic) {
      const std::string& count = c.count_lines[static_cast<std::size_t>(topic)];
      if (count == "<none>") continue;
      // Each list file holds the case's count line and then four titles, whatever the count says.
      tree.write(topic_folder(topic) + "/list.txt", count + "\r\nA\r\nB\r\nC\r\nD\r\n");
    }
    // The screens drawn before the repair are the reference: the repair may rewrite the file but
    // must not change a single mark the lists show.
    const std::string before = list_screens();
    std::vector<std::string> report;
    std::string problem;
    ASSERT_TRUE(check::repair_progress("", report, problem)) << problem;
    EXPECT_EQ(list_screens(), before) << joined(report);
    // The repaired file must also be in the saved form, so that a later load reads exactly what
    // was written.
    EXPECT_TRUE(six_whole_rows(tree.read("home/staty.txt"))) << tree.read("home/staty.txt");
  }
}

TEST(AlgorithmRules, TheLongestFileThatFitsFillsTheWindowExactly) {
  // The rows the rule counts are the rows the algorithm screen draws: a
  // file of the most lines that fit makes a screen of exactly the window's
  // rows, the cursor resting on the last.
  testing_support::TempTree tree;
  const std::string folder = topic_directory(kTopicTitles[0]);
  // The most lines the rule lets fit, each "a;" ended by a bare line feed.
  const std::string lines = repeat("a;\n", check::kFittingAlgorithmLines);
  tree.write(algorithm_path(folder, 1), lines);
  s1 = folder;
  testing_support::ScriptedConsole console("0");
  algorytm(0, folder, "A", 1);
  const std::string& output = console.output();
  // Only the last screen counts: everything after the final clear-screen sequence, which is four
  // bytes long.
  const std::string screen = output.substr(output.rfind("\x1b[2J") + 4);
  // A screen of N rows holds N - 1 line feeds when its last row has none, so feeds plus one gives
  // the rows; the next check makes sure the last row is indeed unended.
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n') + 1, screens::kWindowRows) << screen;
  EXPECT_FALSE(screen.ends_with("\n"));

  Findings fits, one_more;
  // The checker on the very lines the screen drew must find nothing; one line more must give a
  // single warning on that extra line.
  check::check_algorithm("a/1.txt", lines, fits);
  expect_findings(fits, {}, "fits");
  check::check_algorithm("a/1.txt", lines + "a;\n", one_more);
  expect_findings(one_more, {{check::kFittingAlgorithmLines + 1, 'W', "its screen is 31 rows"}},
                  "one more");
}

}  // namespace
