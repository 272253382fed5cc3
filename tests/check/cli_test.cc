/*
 * Drives the algorytmy-check command line and checks its exit status, standard output and standard
 * error. Trees are written with TempTree and write_good_tree, then changed one file at a time, so
 * each step shows the status the findings lead to: 0 when there are no errors, 1 when there are
 * errors (or warnings under --strict), 2 when the tree is missing or the arguments are wrong. Help
 * and version are answered with status 0 whatever else the arguments hold. --repair-progress
 * rewrites the progress file and reports each row it changed.
 */
#include "check/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_tree.h"
#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
using check_testing::crlf_lines;
using check_testing::topic_folder;
using check_testing::write_good_tree;
using testing_support::TempTree;

using check_testing::Outcome;
using check_testing::run;

TEST(CommandLine, ExitStatusFollowsTheWorstFinding) {
  TempTree tree;
  write_good_tree(tree);

  // With no arguments, the summary names the tree ".".
  Outcome clean = run({});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, ".: no errors, no warnings\n");
  EXPECT_EQ(run({"--strict"}).status, 0);

  // A title in lower case is only a warning, so the status stays 0 unless --strict is given.
  tree.write(topic_folder(0) + "/list.txt", "2\nPierwszy\nDRUGI\n");
  Outcome warned = run({});
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.out, topic_folder(0) +
                            "/list.txt:2: warning: title \"Pierwszy\" is not in upper case, as "
                            "all screen text is\n.: 0 errors, 1 warning\n");
  EXPECT_EQ(run({"--strict"}).status, 1);

  fs::remove(topic_folder(0) + "/2.txt");
  Outcome failed = run({});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find(topic_folder(0) + "/2.txt:0: error: "), std::string::npos)
      << failed.out;
  EXPECT_NE(failed.out.find(".: 1 error, 1 warning\n"), std::string::npos) << failed.out;
  EXPECT_EQ(failed.err, "");
}

TEST(CommandLine, FindingsNameFilesAsTheTreeWasGiven) {
  TempTree tree;
  write_good_tree(tree, "content/");
  tree.write("content/home/oautorze.txt", crlf_lines("O AUTORZE", 3));
  // With or without the trailing slash, the root must give the same file path in the finding. Only
  // the summary line repeats the root as it was given.
  for (const std::string& root : {std::string("content"), std::string("content/")}) {
    Outcome r = run({root});
    EXPECT_EQ(r.status, 1);
    // 3 lines against a screen of 14 leaves 14 - 3 = 11 rows empty.
    EXPECT_EQ(r.out,
              "content/home/oautorze.txt:0: error: the file has 3 lines; its screen "
              "shows 14, so the last 11 show empty\n" +
                  root + ": 1 error, 0 warnings\n");
  }
}

TEST(CommandLine, NoTreeOrAWrongCommandLineIsStatusTwo) {
  TempTree tree;
  tree.write("plain.txt", "x");
  tree.write("junk/a.bin", std::string("\0\1\2", 3));
  // Each case pairs arguments with a piece of the expected standard error. junk holds only
  // junk/a.bin, so it is a folder but not a content tree. With no argument, the folder in use
  // holds only these two entries.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"missing"}, "algorytmy-check: missing: no such folder\n"},
      {{"plain.txt"}, "not a folder"},
      {{"junk"}, "not a content tree"},
      {{}, "not a content tree"},
      {{"--repair-progress", "junk"}, "not a content tree"},
      {{"--verbose"},
       "algorytmy-check: unknown option '--verbose'\n"
       "Try 'algorytmy-check --help' for more information.\n"},
      {{"-x", "data"}, "unknown option '-x'"},
      {{"a", "b"}, "give one tree only"},
  };
  for (const auto& [args, needle] : cases) {
    Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << needle;
    EXPECT_NE(r.err.find(needle), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(CommandLine, HelpAndVersionAreAnsweredWhereverTheyStand) {
  TempTree tree;  // no content tree here: nothing but the answer is looked at
  // Between --help or -h and --version, whichever comes first decides the answer, even after a
  // missing tree or an unknown option.
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{"--help"}, true},
      {{"-h"}, true},
      {{"missing", "--strict", "--help"}, true},
      {{"--help", "--help"}, true},
      {{"--bogus", "-h"}, true},
      {{"--help", "--version"}, true},
      {{"--version"}, false},
      {{"--repair-progress", "missing", "--version"}, false},
      {{"--version", "--help"}, false},
  };
  for (const auto& [args, help] : cases) {
    std::ostringstream out, err;
    // check::run is called with its own streams, so the version text 9.8.7 can be passed in and
    // matched word for word.
    int status = check::run(args, out, err, "9.8.7");
    EXPECT_EQ(status, 0) << args.back();
    EXPECT_EQ(err.str(), "");
    if (help) {
      EXPECT_TRUE(out.str().starts_with("usage: algorytmy-check [--strict] [TREE]\n")) << out.str();
    } else {
      EXPECT_EQ(out.str(), "algorytmy-check 9.8.7\n");
    }
  }
}

TEST(CommandLine, RepairProgressSaysWhatItChanged) {
  TempTree tree;
  write_good_tree(tree);
  // Row 6 ends after a single mark while its topic names 2 algorithms, so the check before the
  // repair fails with status 1.
  tree.write("home/staty.txt", crlf_lines("0 1 2", 5) + "1 2\n");
  Outcome check_before = run({});
  EXPECT_EQ(check_before.status, 1);

  Outcome repaired = run({"--repair-progress"});
  EXPECT_EQ(repaired.status, 0) << repaired.err;
  EXPECT_EQ(repaired.out,
            "home/staty.txt: row 6 (ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE): marks for "
            "algorithm 2 added, unlearned\nhome/staty.txt rewritten\n");
  // The repair puts an unlearned 0 in front of the closing 2 and ends the row with CRLF like the
  // five rows above it, turning "1 2\n" into "1 0 2\r\n".
  EXPECT_EQ(tree.read("home/staty.txt"), crlf_lines("0 1 2", 5) + "1 0 2\r\n");
  EXPECT_EQ(run({}).status, 0);

  // With home gone the repair cannot write its file: that gives status 1, and the reason goes to
  // standard error.
  fs::remove_all("home");
  Outcome failed = run({"--repair-progress"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("cannot write home/staty.txt"), std::string::npos) << failed.err;
}

}  // namespace
