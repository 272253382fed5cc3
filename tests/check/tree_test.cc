/*
 * Tests check_tree on temporary trees that write_good_tree fills with a tree giving no findings.
 * Each case breaks that tree in one way and expects exactly the findings listed. Each finding is a
 * line (0 for the whole file), a severity letter, a piece of the message and a path relative to
 * the tree. Further tests cover a file that cannot be read, tree_is_readable's answers for things
 * that are not a tree, and a tree named by a path.
 */
#include "check/tree.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "expect_findings.h"
#include "fixture_tree.h"
#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
using check::Findings;
using check_testing::crlf_lines;
using check_testing::Expected;
using check_testing::names_keep_case;
using check_testing::permissions_hold;
using check_testing::topic_folder;
using check_testing::write_good_tree;
using testing_support::TempTree;

// One broken-tree case: its name labels the failures, breakage changes the good tree, and expected
// lists every finding that must come out.
struct TreeCase {
  const char* name;
  std::function<void(const TempTree&)> breakage;
  std::vector<Expected> expected;
  // When this is set, the case is skipped on a file system that folds letter case, because names
  // such as LIST.TXT would there be the same file as list.txt.
  bool needs_case_sensitive_names = false;
};

TEST(TreeCheck, TheFixtureTreeIsClean) {
  TempTree tree;
  write_good_tree(tree);
  Findings findings;
  check::check_tree("", findings);
  check_testing::expect_findings(findings, {}, "good tree");
}

TEST(TreeCheck, EachBrokenTreeGivesItsFinding) {
  // From the expected messages, topic_folder(2) goes with row 3 of home/staty.txt, the ALGORYTMY
  // NUMERYCZNE row.
  const std::string numeric = topic_folder(2);
  const std::string texts = topic_folder(3);
  // Lambdas capture numeric and texts by reference, which both outlive the loop below. In "huge
  // algorithm file", each line takes at least three bytes, so the file passes 256 KiB (262,144
  // bytes) long before its millionth line. Only exceeding 1000 lines can then be reported, not an
  // exact count.
  const std::vector<TreeCase> cases = {
      {"topic folder missing",
       [&](const TempTree&) { fs::remove_all(numeric); },
       {{0, 'E', "topic folder is missing", numeric}}},
      {"topic folder is a file",
       [&](const TempTree& t) {
         // A plain file takes the topic folder's name, so the error is about its kind, not its
         // absence.
         fs::remove_all(numeric);
         t.write(numeric, "2\n");
       },
       {{0, 'E', "topic folder is not a folder", numeric}}},
      {"list file missing",
       [&](const TempTree&) { fs::remove(numeric + "/list.txt"); },
       {{0, 'E', "list file is missing", numeric + "/list.txt"}}},
      {"list file is a folder",
       [&](const TempTree&) {
         fs::remove(numeric + "/list.txt");
         // A folder named list.txt gives the "not a plain file" error rather than the missing-file
         // one.
         fs::create_directory(numeric + "/list.txt");
       },
       {{0, 'E', "list file is not a plain file", numeric + "/list.txt"}}},
      {"list without a count",
       [&](const TempTree& t) { t.write(numeric + "/list.txt", "DWA\n"); },
       {{1, 'E', "no count", numeric + "/list.txt"}}},
      {"algorithm file missing",
       [&](const TempTree&) { fs::remove(numeric + "/2.txt"); },
       {{0, 'E', "algorithm 2 (\"DRUGI ALGORYTM\") is missing", numeric + "/2.txt"}}},
      {"algorithm file too long",
       [&](const TempTree& t) { t.write(numeric + "/1.txt", crlf_lines("a = 1;", 41)); },
       {{16, 'W', "has 41 lines, so its screen is 56 rows", numeric + "/1.txt"},
        {41, 'W', "has 41 lines, more than the 40", numeric + "/1.txt"}}},
      {"count above the files",
       [&](const TempTree& t) { t.write(numeric + "/list.txt", "3\nA\nB\nC\n"); },
       {{0, 'E', "algorithm 3 (\"C\") is missing", numeric + "/3.txt"},
        {3, 'E', "row 3 (ALGORYTMY NUMERYCZNE) has 2 marks but its list names 3",
         "home/staty.txt"}}},
      {"algorithm above the count",
       [&](const TempTree& t) { t.write(numeric + "/3.txt", "int c;\n"); },
       {{0, 'W', "algorithm 3 is never shown: the list's count is 2", numeric + "/3.txt"}}},
      {"file with a leading zero",
       [&](const TempTree& t) { t.write(numeric + "/01.txt", "x;\n"); },
       {{0, 'W', "never read", numeric + "/01.txt"}}},
      {"list in capitals",
       [&](const TempTree& t) { t.write(numeric + "/LIST.TXT", "2\nA\nB\n"); },
       {{0, 'W', "never read", numeric + "/LIST.TXT"}},
       true},
      {"other files in a topic folder",
       [&](const TempTree& t) {
         t.write(numeric + "/notes.txt", "x");
         t.write(numeric + "/a.md", "x");
         // A subfolder gives one "folder never read" finding; the file inside it gets none of its
         // own.
         t.write(numeric + "/stare/1.txt", "x;\n");
       },
       {{0, 'W',
         "file never read: the program reads only list.txt and the files 1.txt to 9.txt "
         "here; keep other files out of the tree",
         numeric + "/a.md"},
        {0, 'W', "file never read", numeric + "/notes.txt"},
        {0, 'W', "folder never read", numeric + "/stare"}}},
      {"other files in home",
       [](const TempTree& t) {
         t.write("home/notatki.txt", "x");
         // As with stare above, only the folder kopia is reported, not the staty.txt inside it.
         t.write("home/kopia/staty.txt", "2\n");
         t.write("home/staty.txt.new-12", "0");  // left by a save cut short: the program's own
       },
       {{0, 'W',
         "folder never read: the program reads only staty.txt, oprogramie.txt and "
         "oautorze.txt here",
         "home/kopia"},
        {0, 'W', "file never read", "home/notatki.txt"}}},
      {"misspelt topic folder",
       [&](const TempTree& t) { t.write("algorithm/Algorytmy numeryczne/list.txt", "0\n"); },
       {{0, 'W', "did you mean \"ALGORYTMY NUMERYCZNE\"?", "algorithm/Algorytmy numeryczne"}},
       true},
      {"title and division",
       [&](const TempTree& t) {
         t.write(texts + "/list.txt", "2\nPalindrom\nB\n");
         t.write(texts + "/2.txt", "x = a / b;\n");
       },
       {{2, 'W', "not in upper case", texts + "/list.txt"}, {1, 'W', "cuts", texts + "/2.txt"}}},
      // A fresh tree, as the packages ship it: no marks yet.
      {"progress file missing", [](const TempTree&) { fs::remove("home/staty.txt"); }, {}},
      {"progress file is a folder",
       [](const TempTree&) {
         fs::remove("home/staty.txt");
         // A missing progress file gives no finding, as the case before shows, but a folder in its
         // place is an error.
         fs::create_directory("home/staty.txt");
       },
       {{0, 'E', "progress file is not a plain file", "home/staty.txt"}}},
#ifndef _WIN32
      // Read as the program reads it: without waiting for a writer.
      {"progress file is a FIFO",
       [](const TempTree&) {
         fs::remove("home/staty.txt");
         // Opening a FIFO for reading blocks until a writer opens it, so a checker that opened it
         // the usual way would hang here.
         mkfifo("home/staty.txt", 0600);
       },
       {{0, 'E', "progress file is not a plain file; the program reads no marks from it",
         "home/staty.txt"}}},
#endif
      {"progress row too long",
       [](const TempTree& t) { t.write("home/staty.txt", crlf_lines("0 0 2", 5) + "0 0 0 2\n"); },
       {{6, 'E', "row 6 (ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE) has 3 marks",
         "home/staty.txt"}}},
      {"information file short",
       [](const TempTree& t) { t.write("home/oautorze.txt", crlf_lines("O AUTORZE", 13)); },
       {{0, 'E', "has 13 lines; its screen shows 14", "home/oautorze.txt"}}},
      {"information file missing",
       [](const TempTree&) { fs::remove("home/oprogramie.txt"); },
       {{0, 'E', "information file is missing", "home/oprogramie.txt"}}},
      {"home missing",
       [](const TempTree&) { fs::remove_all("home"); },
       {{0, 'E', "information file is missing", "home/oprogramie.txt"},
        {0, 'E', "information file is missing", "home/oautorze.txt"}}},
      {"huge algorithm file",
       [&](const TempTree& t) { t.write(numeric + "/1.txt", crlf_lines("a;", 1'000'000)); },
       {{0, 'W', "larger than 256 KiB; only its start was checked", numeric + "/1.txt"},
        {16, 'W', "more than 1000 lines", numeric + "/1.txt"},
        {41, 'W', "more than 1000 lines", numeric + "/1.txt"}}},
  };
  // Asked once, since the file system's case handling is the same for every case.
  const bool keep_case = names_keep_case();
  for (const TreeCase& c : cases) {
    if (c.needs_case_sensitive_names && !keep_case) continue;
    // Each case gets a fresh good tree, so no breakage carries over into the next case.
    TempTree tree;
    write_good_tree(tree);
    c.breakage(tree);
    Findings findings;
    check::check_tree("", findings);
    check_testing::expect_findings(findings, c.expected, c.name);
  }
}

TEST(TreeCheck, AFileThatCannotBeReadIsAnError) {
  // For a user whom file permissions do not bind, the file below would still be readable and no
  // finding would come.
  if (!permissions_hold()) GTEST_SKIP() << "read permission does not hold for this user";
  TempTree tree;
  write_good_tree(tree);
  // Removing every permission bit from one algorithm file must give a single error that names that
  // file.
  fs::permissions(topic_folder(0) + "/1.txt", fs::perms::all, fs::perm_options::remove);
  Findings findings;
  check::check_tree("", findings);
  check_testing::expect_findings(
      findings, {{0, 'E', "cannot be read (check its permissions)", topic_folder(0) + "/1.txt"}},
      "unreadable algorithm file");
}

TEST(TreeCheck, WhatIsNotATreeIsToldApart) {
  TempTree tree;
  tree.write("file.txt", "x");
  fs::create_directory("empty");
  write_good_tree(tree, "good/");
  // A tree with home/ alone is accepted; tree_is_readable needs either algorithm/ or home/, not
  // both.
  tree.write("only-home/home/staty.txt", "2\n");
  std::string problem;
  EXPECT_FALSE(check::tree_is_readable("no-such", problem));
  EXPECT_EQ(problem, "no-such: no such folder");
  EXPECT_FALSE(check::tree_is_readable("file.txt", problem));
  EXPECT_NE(problem.find("not a folder"), std::string::npos) << problem;
  EXPECT_FALSE(check::tree_is_readable("empty", problem));
  EXPECT_NE(problem.find("neither algorithm/ nor home/"), std::string::npos) << problem;
  EXPECT_TRUE(check::tree_is_readable("good", problem));
  // A trailing slash names the same tree.
  EXPECT_TRUE(check::tree_is_readable("good/", problem));
  EXPECT_TRUE(check::tree_is_readable("only-home", problem));
}

TEST(TreeCheck, ATreeNamedByItsPathIsCheckedThere) {
  TempTree tree;
  write_good_tree(tree, "sub/tree/");
  // Removing one file leaves a single finding whose path shows the form the paths take.
  fs::remove("sub/tree/home/oautorze.txt");
  Findings findings;
  check::check_tree("sub/tree", findings);
  // Paths stay relative to the tree; the command line puts the tree in front.
  check_testing::expect_findings(
      findings, {{0, 'E', "information file is missing", "home/oautorze.txt"}}, "sub/tree");
}

}  // namespace
