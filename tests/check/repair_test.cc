/*
 * Tests the progress repair in two layers. plan_repair takes the old bytes and each topic's count,
 * and must give the repaired text, whether a rewrite is due, and its changes in order.
 * repair_progress works on a temporary tree on disk: it writes home/staty.txt in CRLF rows and
 * reports what changed, or fails and leaves the file untouched when it cannot read or write it.
 * FailingDisk fails a chosen call of the save, or runs a hook before each call, to reach the
 * failure and race paths. A repaired file is then read back through the program's own load_rows
 * and format_rows and checked with check_tree.
 */
#include "check/repair.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "check/findings.h"
#include "check/tree.h"
#include "expect_findings.h"
#include "fixture_tree.h"
#include "study/globals.h"
#include "study/text_file.h"
#include "support/failing_disk.h"
#include "support/scripted_console.h"
#include "support/temp_tree.h"
#include "text/line_breaks.h"

namespace {

namespace fs = std::filesystem;
using check_testing::crlf_lines;
using check_testing::topic_folder;
using check_testing::write_good_tree;
using testing_support::FailingDisk;
using testing_support::TempTree;

using Counts = std::array<std::optional<int>, kTopicCount>;
// Every list naming 9 algorithms: the counts under which kNineRow is a complete row.
const Counts kNines = {9, 9, 9, 9, 9, 9};
// A row of nine unlearned marks ended by 2, with no line break; crlf_lines adds the "\r\n".
const std::string kNineRow = "0 0 0 0 0 0 0 0 0 2";

// Lines joined with "\n", used only to print changes and reports in failure messages.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// One plan_repair case; old_bytes is nullopt when there is no progress file.
struct PlanCase {
  const char* name;
  std::optional<std::string> old_bytes;
  Counts counts;
  std::string text;                  // the file as repaired
  // Each piece need only appear somewhere in its change, but the changes must match in number and
  // in order.
  std::vector<std::string> changes;  // a piece of each change, in order
};

TEST(RepairPlan, KeepsTheMarksThatStillHaveTheirAlgorithm) {
  // Marks are kept up to the new count and padded with 0. A 3-mark row under a count of 5 becomes
  // 0 1 0 0 0, and a 4-mark row under a count of 2 keeps 1 0. Marks other than 0 and 1 become 1.
  // Where text stops the program's read, the marks before it stay and every row behind it is
  // written afresh from its count: in the x case, row 2 keeps 0 1 and gains a 0, and row 3 becomes
  // 0 2.
  const std::vector<PlanCase> cases = {
      {"agrees already",
       crlf_lines(kNineRow, kTopicCount),
       kNines,
       crlf_lines(kNineRow, kTopicCount),
       {}},
      {"a row grows",
       "0 1 0 2\n" + crlf_lines(kNineRow, 5),
       {5, 9, 9, 9, 9, 9},
       crlf_lines("0 1 0 0 0 2", 1) + crlf_lines(kNineRow, 5),
       {"row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH): marks for algorithms 4 to 5 added"}},
      {"a row shrinks",
       crlf_lines(kNineRow, 1) + "1 0 1 1 2\r\n" + crlf_lines(kNineRow, 4),
       {9, 2, 9, 9, 9, 9},
       crlf_lines(kNineRow, 1) + crlf_lines("1 0 2", 1) + crlf_lines(kNineRow, 4),
       {"row 2 (ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)): marks of algorithms 3 "
        "to 4 dropped, as the list has no such algorithms (2 of them learned)"}},
      {"odd marks become learned",
       "5 0 -3 2\n2\n2\n2\n2\n2\n",
       {3, 0, 0, 0, 0, 0},
       crlf_lines("1 0 1 2", 1) + crlf_lines("2", 5),
       {"the mark of algorithm 1 was 5, now 1", "the mark of algorithm 3 was -3, now 1"}},
      {"no file",
       std::nullopt,
       {2, 0, 1, 9, 0, 3},
       "0 0 2\r\n2\r\n0 2\r\n" + crlf_lines(kNineRow, 1) + "2\r\n0 0 0 2\r\n",
       {"there was no progress file"}},
      {"same marks, other layout",
       "0 0\n2 2 2\n2 2 2\n",
       {2, 0, 0, 0, 0, 0},
       "0 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n",
       {"rewritten in the program's own layout"}},
      {"a topic without a count keeps its row",
       "1 1 1 2\n" + crlf_lines(kNineRow, 5),
       {std::nullopt, 9, 9, 9, 9, 9},
       "1 1 1 2\r\n" + crlf_lines(kNineRow, 5),
       {"row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH): kept as the program reads it, since its "
        "list file gives no usable count"}},
      {"a row of twelve marks",
       "1 1 1 1 1 1 1 1 1 1 1 1 2\n" + crlf_lines(kNineRow, 5),
       kNines,
       crlf_lines("1 1 1 1 1 1 1 1 1 2", 1) + crlf_lines(kNineRow, 5),
       {"marks of algorithms 10 to 12, which the program skips, dropped (3 of them learned)"}},
      {"twelve marks and no count",
       "1 1 1 1 1 1 1 1 1 1 1 1 2\n" + crlf_lines(kNineRow, 5),
       {std::nullopt, 9, 9, 9, 9, 9},
       crlf_lines("1 1 1 1 1 1 1 1 1 2", 1) + crlf_lines(kNineRow, 5),
       {"which the program skips, dropped", "kept as the program reads it"}},
      {"a bad text cuts the file",
       "1 0 2\n0 1 x 2\n2\n",
       {2, 3, 1, 0, 0, 0},
       "1 0 2\r\n0 1 0 2\r\n0 2\r\n2\r\n2\r\n2\r\n",
       {"line 2: \"x\" is not an integer: the program stops reading there, so the marks before "
        "it are kept and everything from there on is dropped",
        "row 2 (ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)): marks for algorithm 3 "
        "added",
        "row 3 (ALGORYTMY NUMERYCZNE): behind where the program stops reading; written with 1 "
        "unlearned mark",
        "row 4 (ALGORYTMY NA TEKSTACH): behind where the program stops reading; written with no "
        "marks",
        "row 5", "row 6"}},
      {"a file that ends early",
       "1 0 2\n",
       {2, 1, 0, 0, 0, 0},
       "1 0 2\r\n0 2\r\n2\r\n2\r\n2\r\n2\r\n",
       {"row 2 (ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)): missing; written with 1 "
        "unlearned mark",
        "row 3", "row 4", "row 5", "row 6"}},
      // The program reads 0 and 1, then stops at the x: the second mark shows.
      {"letters after digits",
       "0 1x 2\n" + crlf_lines(kNineRow, 5),
       {3, 9, 9, 9, 9, 9},
       "0 1 0 2\r\n" + crlf_lines(kNineRow, 5),
       {"line 1: \"x\" is not an integer",
        "row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH): marks "
        "for algorithm 3 added",
        "row 2", "row 3", "row 4", "row 5", "row 6"}},
      // The program shows no mark behind a byte order mark, so none is kept.
      {"a byte order mark in front",
       "\xEF\xBB\xBF"
       "1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n",
       {2, 0, 0, 0, 0, 0},
       "0 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n",
       {"line 1: the file begins with a UTF-8 byte order mark, at which the program stops "
        "reading, so it shows no marks",
        "row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH): behind where the program stops reading; "
        "written with 2 unlearned marks",
        "row 2", "row 3", "row 4", "row 5", "row 6"}},
      {"a seventh row",
       crlf_lines(kNineRow, kTopicCount + 1),
       kNines,
       crlf_lines(kNineRow, kTopicCount),
       {"line 7: the text after the last row, which the program never reads, is dropped"}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    // plan_repair takes an optional string_view, so one is lent only when the case has old bytes.
    std::optional<std::string_view> old;
    if (c.old_bytes) old = *c.old_bytes;
    check::RepairPlan plan = check::plan_repair(old, c.counts);
    EXPECT_EQ(plan.text, c.text);
    // A rewrite is due when there was no file, or when the planned text differs from the old bytes
    // in any byte, line breaks included. This is why the LF cases and "same marks, other layout"
    // are rewritten.
    EXPECT_EQ(plan.rewrite, !c.old_bytes || *c.old_bytes != c.text);
    // ASSERT ends the whole test here, so the loop below never indexes past either vector.
    ASSERT_EQ(plan.changes.size(), c.changes.size()) << joined(plan.changes);
    for (std::size_t i = 0; i < c.changes.size(); ++i) {
      EXPECT_NE(plan.changes[i].find(c.changes[i]), std::string::npos)
          << "wanted \"" << c.changes[i] << "\" in:\n"
          << joined(plan.changes);
    }
  }
}

TEST(RepairProgress, RewritesTheFileAsTheProgramSavesIt) {
  TempTree tree;
  write_good_tree(tree);
  // Topic 1 gets a third algorithm; topic 4 loses its second, which was learned.
  tree.write(topic_folder(1) + "/list.txt", "3\nA\nB\nC\n");
  tree.write(topic_folder(1) + "/3.txt", "int c;\n");
  tree.write(topic_folder(4) + "/list.txt", "1\nA\n");
  fs::remove(topic_folder(4) + "/2.txt");
  // Row 2 (topic index 1) holds 2 marks against its new count of 3. Row 5 holds 1 1 against its
  // count of 1, so its learned second mark goes.
  tree.write("home/staty.txt", "1 0 2\n1 1 2\n0 0 2\n0 1 2\n1 1 2\n0 0 2\n");

  std::vector<std::string> report;
  std::string problem;
  // An empty base means the working directory, which holds the temporary tree.
  ASSERT_TRUE(check::repair_progress("", report, problem)) << problem;
  // The file is written with CRLF breaks even though the old one used plain "\n".
  EXPECT_EQ(tree.read("home/staty.txt"), "1 0 2\r\n1 1 0 2\r\n0 0 2\r\n0 1 2\r\n1 2\r\n0 0 2\r\n");
  std::string said = joined(report);
  EXPECT_NE(said.find("row 2 (ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)): marks for "
                      "algorithm 3 added"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("row 5 (ALGORYTMY KOMPRESJII I SZYFROWANIA): marks of algorithm 2 "
                      "dropped"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("home/staty.txt rewritten"), std::string::npos) << said;
  // The program's own load and save agree with what was written.
  ProgressTable table = {};
  TextFile file;
  ASSERT_TRUE(file.open_read("home/staty.txt"));
  load_rows(file.input(), table);
  file.close();
  // load_rows reads back exactly the intended rows, shown by format_rows with plain "\n" breaks.
  EXPECT_EQ(format_rows(table), "1 0 2\n1 1 0 2\n0 0 2\n0 1 2\n1 2\n0 0 2\n");
  // And the tree is clean now.
  check::Findings findings;
  check::check_tree("", findings);
  // No findings at all means every repaired row now agrees with its list, and nothing else in the
  // tree is flagged.
  EXPECT_EQ(findings.items().size(), 0u) << check_testing::describe(findings);
}

TEST(RepairProgress, WritesAMissingFileAndLeavesAGoodOneAlone) {
  TempTree tree;
  // The tree lies under t/, so the repair is given a base folder and names its file with it in the
  // report.
  write_good_tree(tree, "t/");
  fs::remove("t/home/staty.txt");
  std::vector<std::string> report;
  std::string problem;
  ASSERT_TRUE(check::repair_progress("t", report, problem)) << problem;
  // With no file, each row is one 0 for each of the fixture's two algorithms, then 2.
  EXPECT_EQ(tree.read("t/home/staty.txt"), crlf_lines("0 0 2", kTopicCount));
  EXPECT_NE(joined(report).find("t/home/staty.txt: there was no progress file"), std::string::npos)
      << joined(report);

  report.clear();
  // A second run finds the file it just wrote already agrees, so the report is one line and
  // nothing is rewritten.
  ASSERT_TRUE(check::repair_progress("t", report, problem)) << problem;
  EXPECT_EQ(joined(report), "t/home/staty.txt: nothing to change; left as it was\n");
}

TEST(RepairProgress, FailsWithoutTouchingWhatItCannotWrite) {
  TempTree tree;
  write_good_tree(tree);
  // With no home folder the repair fails instead of creating one; home still does not exist
  // afterward.
  fs::remove_all("home");
  std::vector<std::string> report;
  std::string problem;
  EXPECT_FALSE(check::repair_progress("", report, problem));
  EXPECT_NE(problem.find("cannot write home/staty.txt"), std::string::npos) << problem;
  EXPECT_FALSE(tree.exists("home"));

  TempTree folder_tree;
  write_good_tree(folder_tree);
  fs::remove("home/staty.txt");
  fs::create_directory("home/staty.txt");
  // A folder in the file's place is a read problem. report and problem are reused from the first
  // half.
  EXPECT_FALSE(check::repair_progress("", report, problem));
  EXPECT_NE(problem.find("cannot read home/staty.txt"), std::string::npos) << problem;
}

TEST(RepairProgress, LeavesAWriteProtectedFileAsItWas) {
#ifndef _WIN32
  // Root is not stopped by the removed write bits, so the refusal could not be seen.
  if (geteuid() == 0) GTEST_SKIP() << "write protection does not hold for this user";
#endif
  TempTree tree;
  write_good_tree(tree);
  tree.write("home/staty.txt", "0 2\n0 2\n0 2\n0 2\n0 2\n0 2\n");
  // All write bits are removed. The LF rows differ from the CRLF rows the repair would write, so a
  // write is wanted, and it must be refused with the old bytes left intact.
  fs::permissions("home/staty.txt",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  std::vector<std::string> report;
  std::string problem;
  EXPECT_FALSE(check::repair_progress("", report, problem));
  EXPECT_NE(problem.find("write-protected"), std::string::npos) << problem;
  EXPECT_EQ(tree.read("home/staty.txt"), "0 2\n0 2\n0 2\n0 2\n0 2\n0 2\n");
}

// A repair whose save did not happen says so, with the system's words, and
// fails; the file is as it was. Every call of the save is failed in turn.
TEST(RepairProgress, ASaveThatDidNotHappenIsAFailureWithItsReason) {
  // One 0 per row differs from the fixture's two-algorithm rows, so every run attempts a save.
  const std::string old = "0 2\n0 2\n0 2\n0 2\n0 2\n0 2\n";
  const FailingDisk::Call calls[] = {FailingDisk::kOpenExisting, FailingDisk::kTakeTurn,
                                     FailingDisk::kWrite, FailingDisk::kCut, FailingDisk::kFlush};
  // A second name: the save has no other route to take than the rewrite in
  // place, so the failed call is the save's end.
  auto tree_in_place = [&old](TempTree& tree) {
    write_good_tree(tree);
    tree.write("home/staty.txt", old);
    fs::create_hard_link("home/staty.txt", "second-name");
  };
  for (FailingDisk::Call call : calls) {
    SCOPED_TRACE(FailingDisk::kNames[call]);
    TempTree tree;
    tree_in_place(tree);
    std::vector<std::string> report;
    std::string problem;
    bool repaired;
    {
      FailingDisk failing(call, 1);
      repaired = check::repair_progress("", report, problem);
      EXPECT_TRUE(failing.failed());
    }
    EXPECT_FALSE(repaired);
    // A failed repair reports no changes. Everything it says is in problem, which names the file
    // and says it was left as it was.
    EXPECT_TRUE(report.empty()) << joined(report);
    EXPECT_NE(problem.find("home/staty.txt"), std::string::npos) << problem;
    EXPECT_NE(problem.find("it was left as it was"), std::string::npos) << problem;
    // A turn that cannot be taken carries no injected system message, so only the other calls are
    // checked for one.
    if (call != FailingDisk::kTakeTurn) {
      EXPECT_NE(problem.find("injected: "), std::string::npos) << problem;
    }
    // The old LF bytes survive each failed call.
    EXPECT_EQ(tree.read("home/staty.txt"), old);
  }
  TempTree tree;
  tree_in_place(tree);
  std::vector<std::string> report;
  std::string problem;
  // A write that fails with ENOSPC must carry the system's own text for that error into problem.
  FailingDisk failing(FailingDisk::kWrite, 1, ENOSPC);
  EXPECT_FALSE(check::repair_progress("", report, problem));
  EXPECT_NE(problem.find(std::strerror(ENOSPC)), std::string::npos) << problem;
  // A turn that cannot be taken is reported as the program having held its lock throughout.
  FailingDisk busy(FailingDisk::kTakeTurn, 1);
  EXPECT_FALSE(check::repair_progress("", report, problem));
  EXPECT_NE(problem.find("held its lock all the while"), std::string::npos) << problem;
}

// A mark the program saves between the repair's first read and its turn is
// kept: the repair reads the file again under the save's turn.
TEST(RepairProgress, KeepsAMarkSavedWhileItWasPlanning) {
  TempTree tree;
  write_good_tree(tree);
  // Row 1 holds one mark against a count of 2, so the repair plans to add a 0 to it.
  tree.write("home/staty.txt", "0 2\n0 0 2\n0 0 2\n0 0 2\n0 0 2\n0 0 2\n");
  std::vector<std::string> report;
  std::string problem;
  {
    FailingDisk disk;
    bool saved_meanwhile = false;
    // The hook runs before each call of the save. On the first opening of the existing file it
    // writes a new file once, standing for a save by the program between the repair's first read
    // and its turn.
    disk.before = [&](FailingDisk::Call call) {
      if (call != FailingDisk::kOpenExisting || saved_meanwhile) return;
      saved_meanwhile = true;
      // The program toggles algorithm 1 of topic 1 and saves, just now.
      tree.write("home/staty.txt", "1 2\r\n0 0 2\r\n0 0 2\r\n0 0 2\r\n0 0 2\r\n0 0 2\r\n");
    };
    ASSERT_TRUE(check::repair_progress("", report, problem)) << problem;
    EXPECT_TRUE(saved_meanwhile);
  }
  // Row 1 reads 1 0 2: the learned mark saved meanwhile is kept and the planned 0 is still added,
  // so the repair planned again from the file it read under its turn.
  EXPECT_EQ(tree.read("home/staty.txt"), "1 0 2\r\n" + crlf_lines("0 0 2", kTopicCount - 1));
}

}  // namespace
