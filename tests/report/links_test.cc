// Links in a class folder: the report reads a pupil's files only where
// their real paths stay inside the class folder (or the pupil's folder
// named alone), and of a file behind a link that leads out it says nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/fixture_tree.h"
#include "report/command.h"
#include "report_support.h"
#include "study/content.h"
#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
using check_testing::crlf_lines;
using check_testing::Outcome;
using check_testing::run;
using check_testing::write_good_tree;
using report_testing::csv_names;
using report_testing::parse_csv;
using testing_support::TempTree;

TEST(ReportLinks, NothingIsReadThroughALinkThatLeavesTheClass) {
#ifdef _WIN32
  GTEST_SKIP() << "links need privileges on Windows";
#endif
  // Outside the class: a file that is no progress file, and a pupil's
  // folder of another class.
  const std::string secret = "tajne-haslo 1234\n";
  const std::string marks = crlf_lines("0 0 2", kTopicCount);
  struct Link {
    std::string at, to;  // `to` as the link holds it
  };
  struct Case {
    const char* name;
    std::vector<Link> links;
    std::string path;
    int status;
    std::string err;
    std::vector<std::string> pupils;
  } cases[] = {
      {"the progress file",
       {{"klasa/ewa/home/staty.txt", "../../../sekret.txt"}},
       "klasa",
       report::kReportSkipped,
       "algorytmy-check: klasa/ewa/home/staty.txt: a link that leads out of the class folder: "
       "not read: pupil ewa skipped\n",
       {"ala"}},
      {"the titles record",
       {{"klasa/ewa/home/staty.txt", "../../ala/home/staty.txt"},
        {"klasa/ewa/home/tytuly.txt", "../../../sekret.txt"}},
       "klasa",
       report::kReportSkipped,
       "algorytmy-check: klasa/ewa/home/tytuly.txt: a link that leads out of the class folder: "
       "not read: pupil ewa skipped\n",
       {"ala"}},
      {"the pupil's home folder",
       {{"klasa/ewa/home", "../../inna/olek/home"}},
       "klasa",
       report::kReportSkipped,
       "algorytmy-check: klasa/ewa/home/staty.txt: a link that leads out of the class folder: "
       "not read: pupil ewa skipped\n",
       {"ala"}},
      {"the pupil's folder",
       {{"klasa/ewa", "../inna/olek"}},
       "klasa",
       report::kReportSkipped,
       "algorytmy-check: klasa/ewa/home/staty.txt: a link that leads out of the class folder: "
       "not read: pupil ewa skipped\n",
       {"ala"}},
      {"a pupil's folder named alone",
       {{"klasa/ewa/home/staty.txt", "../../../sekret.txt"}},
       "klasa/ewa",
       report::kReportSkipped,
       "algorytmy-check: klasa/ewa/home/staty.txt: a link that leads out of the pupil's folder: "
       "not read: pupil ewa skipped\n",
       {}},
      {"a pupil's own progress file named alone",
       {{"klasa/ewa/home/staty.txt", "../../ala/home/staty.txt"}},
       "klasa/ewa/home/staty.txt",
       report::kReportSkipped,
       "algorytmy-check: klasa/ewa/home/staty.txt: a link that leads out of the pupil's folder: "
       "not read: pupil ewa skipped\n",
       {}},
      // Links that stay inside are followed.
      {"to another file in the class",
       {{"klasa/ewa/home/staty.txt", "../../.wspolne/staty.txt"}},
       "klasa",
       report::kReportClean,
       "",
       {"ala", "ewa"}},
      {"the class folder itself",
       {{"klasa-7b", "klasa"}},
       "klasa-7b",
       report::kReportClean,
       "",
       {"ala"}},
      // A progress file named alone is the one the teacher chose: read as
      // named.
      {"a progress file named alone",
       {{"ewa.txt", "inna/olek/home/staty.txt"}},
       "ewa.txt",
       report::kReportClean,
       "",
       {"ewa"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    write_good_tree(tree);
    tree.write("sekret.txt", secret);
    tree.write(std::string("inna/olek/") + kProgressPath, marks);
    tree.write(std::string("klasa/ala/") + kProgressPath, marks);
    tree.write(std::string("klasa/.wspolne/") + std::string(kProgressFileName), marks);
    for (const Link& link : c.links) {
      if (fs::path(link.at).has_parent_path())
        fs::create_directories(fs::path(link.at).parent_path());
      fs::remove_all(link.at);
      fs::create_symlink(link.to, link.at);
    }
    Outcome got = run({"--report", ".", c.path, "--csv", "-"});
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.err, c.err);
    EXPECT_EQ(csv_names(got.out), c.pupils);
    EXPECT_EQ(got.err.find("tajne"), std::string::npos);
  }
}

}  // namespace
