// The titles record beside a pupil's marks: where it names other lists than
// the tree's, each mark is credited to its title, a mark whose algorithm
// is gone is named, and a record that cannot be read skips the pupil.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/fixture_tree.h"
#include "report/command.h"
#include "report_support.h"
#include "study/content.h"
#include "study/titles_record.h"
#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
using check_testing::crlf_lines;
using check_testing::Outcome;
using check_testing::run;
using check_testing::write_good_tree;
using report_testing::parse_csv;
using testing_support::TempTree;

// The tree's lists: two algorithms in every topic (write_good_tree).
TopicTitles tree_lists() {
  TopicTitles titles;
  for (auto& list : titles) list = {"PIERWSZY ALGORYTM", "DRUGI ALGORYTM"};
  return titles;
}

// The cells of the listed algorithms in the CSV's only pupil row, joined
// by ';'; empty when no pupil is reported.
std::string marks_of_only_pupil(const std::string& csv) {
  bool ok = false;
  std::vector<std::vector<std::string>> rows = parse_csv(csv, ok);
  EXPECT_TRUE(ok) << csv;
  if (rows.size() < 2) return "";
  EXPECT_EQ(rows.size(), 2u);
  std::string marks;
  for (int i = 1; i <= 2 * kTopicCount; ++i) marks += (i > 1 ? ";" : "") + rows[1].at(i);
  return marks;
}

TEST(ReportTitles, EachMarkIsCreditedToTheTitleItWasMadeFor) {
  TopicTitles reordered = tree_lists();
  reordered[0] = {"DRUGI ALGORYTM", "PIERWSZY ALGORYTM"};
  TopicTitles gone = tree_lists();
  gone[0] = {"PIERWSZY ALGORYTM", "STARY ALGORYTM", "DRUGI ALGORYTM"};
  gone[5] = {"PIERWSZY ALGORYTM", "DRUGI ALGORYTM", "TRZECI ALGORYTM"};
  const std::string rest = crlf_lines("0 0 2", kTopicCount - 1);
  const std::string file = "klasa/ala/home/staty.txt";
  struct Case {
    const char* name;
    std::string record;  // the titles record; none when empty, "<dir>": a folder
    std::string progress;
    std::string marks;  // the twelve cells, topic 1's first; empty: not reported
    int status;
    std::string err;
  } cases[] = {
      {"no record: by place", "", "1 0 2\r\n" + rest, "1;0;0;0;0;0;0;0;0;0;0;0",
       report::kReportClean, ""},
      {"a record of the tree's own lists: by place", format_titles(tree_lists()),
       "1 0 2\r\n" + rest, "1;0;0;0;0;0;0;0;0;0;0;0", report::kReportClean, ""},
      {"made against lists in another order", format_titles(reordered), "1 0 2\r\n" + rest,
       "0;1;0;0;0;0;0;0;0;0;0;0", report::kReportClean, ""},
      // The file agrees with the lists it was made against, so it is not
      // judged against the tree's (three marks in rows of two).
      {"made against lists with algorithms the tree no longer lists", format_titles(gone),
       "1 1 0 2\r\n" + crlf_lines("0 0 2", kTopicCount - 2) + "0 1 1 2\r\n",
       "1;0;0;0;0;0;0;0;0;0;0;1", report::kReportReadDifferently,
       "algorytmy-check: " + file +
           ": pupil ala: the mark of \"STARY ALGORYTM\" in row 1 (ALGORYTMY NA LICZBACH "
           "CALKOWITYCH) is counted nowhere: the tree's list no longer names that algorithm\n"
           "algorytmy-check: " +
           file +
           ": pupil ala: the mark of \"TRZECI ALGORYTM\" in row 6 (ALGORYTMY BADAJACE WLASNOWCI "
           "GEOMETRYCZNE) is counted nowhere: the tree's list no longer names that algorithm\n"},
      // Judged against the lists it was made against: its first row is
      // short of the three they name.
      {"a file that differs from the lists it was made against", format_titles(gone),
       "0 1 2\r\n" + crlf_lines("0 0 2", kTopicCount - 2) + "0 0 0 2\r\n",
       "0;0;0;0;0;0;0;0;0;0;0;0", report::kReportReadDifferently,
       "algorytmy-check: " + file +
           ":1: pupil ala is reported with the marks the list screens show, which differ from "
           "what the file holds: row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH) has 2 marks but its "
           "list names 3 algorithms: the list screen shows algorithm 3 unlearned\n"
           "algorytmy-check: " +
           file +
           ": pupil ala: the mark of \"STARY ALGORYTM\" in row 1 (ALGORYTMY NA LICZBACH "
           "CALKOWITYCH) is counted nowhere: the tree's list no longer names that algorithm\n"},
      {"a record that cannot be read", "<dir>", "1 0 2\r\n" + rest, "", report::kReportSkipped,
       "algorytmy-check: klasa/ala/home/tytuly.txt: not a plain file: pupil ala skipped: "
       "without the titles its marks were made against, they could be credited to other "
       "algorithms\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The class folder, the pupil's folder and the pupil's own progress
    // file all find the record beside the marks.
    for (const char* path : {"klasa", "klasa/ala", "klasa/ala/home/staty.txt"}) {
      SCOPED_TRACE(path);
      TempTree tree;
      write_good_tree(tree);
      tree.write(file, c.progress);
      if (c.record == "<dir>") {
        fs::create_directories(std::string("klasa/ala/") + kTitlesPath);
      } else if (!c.record.empty()) {
        tree.write(std::string("klasa/ala/") + kTitlesPath, c.record);
      }
      Outcome got = run({"--report", ".", path, "--csv", "-"});
      EXPECT_EQ(got.status, c.status);
      EXPECT_EQ(got.err, c.err);
      EXPECT_EQ(marks_of_only_pupil(got.out), c.marks);
    }
  }
}

}  // namespace
