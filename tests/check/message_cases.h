// The checker's every kind of message, pinned in each language: a table of
// small broken trees (the fixture tree with things broken in it), each run
// through the checker's command line, and the whole transcript of each
// compared with a committed file, tests/check/expected/CASE.LANG.txt
// (messages_test.cc). write_expected.cc writes those files anew, by hand
// only, when a message is meant to change.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixture_tree.h"
#include "i18n/translate.h"
#include "study/content.h"
#include "support/expected_files.h"
#include "support/temp_tree.h"

namespace check_testing {

struct MessageCase {
  const char* name;
  std::function<void(const testing_support::TempTree&)> breakage;
  // The command lines run one after another in the broken tree (each after
  // the program's name); by default one check of the tree.
  std::vector<std::vector<std::string>> commands = {{}};
  // Where names differ in capitals only, the file system must tell them
  // apart (not Windows); where a file is made unreadable, the permission
  // must hold (not for root, not on Windows).
  bool needs_case_sensitive_names = false;
  bool needs_permissions = false;
};

using testing_support::expected_file;
using testing_support::kExpectedLanguages;

// The whole transcript of the case's commands in its broken tree.
inline std::string transcript(const MessageCase& c) {
  testing_support::TempTree tree;
  write_good_tree(tree);
  c.breakage(tree);
  return commands_transcript(c.commands);
}

namespace cases {

namespace fs = std::filesystem;
using testing_support::TempTree;

inline const std::string kBom = "\xEF\xBB\xBF";

// Topic folder `topic` (0 to 5) of the fixture tree.
inline std::string topic(int t) { return topic_folder(t); }

// The titles "A", "B" ... of `count` algorithms, one a line.
inline std::string titles(int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out += std::string(1, static_cast<char>('A' + k)) + "\r\n";
  return out;
}

// Files k.txt for k = from to `to` in topic `t`, each a line of code.
inline void algorithm_files(const TempTree& tree, int t, int from, int to) {
  for (int k = from; k <= to; ++k)
    tree.write(topic(t) + "/" + std::to_string(k) + ".txt", "x;\r\n");
}

// The fixture's progress file with row `row` (1 to 6) as `text`.
inline std::string rows_with(int row, const std::string& text) {
  std::string out;
  for (int r = 1; r <= kTopicCount; ++r) out += r == row ? text : "0 0 2\r\n";
  return out;
}

}  // namespace cases

inline std::vector<MessageCase> message_cases() {
  using namespace cases;
  const std::vector<std::string> check = {};
  const std::vector<std::string> repair = {"--repair-progress"};
  return {
      // No progress file: a fresh tree, as the packages ship it.
      {"fresh_tree", [](const TempTree&) { fs::remove("home/staty.txt"); }, {check, repair, check}},
      // A topic folder missing, one a file, a list missing, one a folder, one
      // empty; a folder under algorithm/ that is no topic.
      {"topics",
       [](const TempTree& t) {
         fs::remove_all(topic(0));
         fs::remove_all(topic(1));
         t.write(topic(1), "2\r\n");
         fs::remove(topic(2) + "/list.txt");
         fs::remove(topic(3) + "/list.txt");
         fs::create_directory(topic(3) + "/list.txt");
         t.write(topic(4) + "/list.txt", "");
         t.write("algorithm/stare/list.txt", "0\r\n");
       }},
      {"misspelt_topic",
       [](const TempTree& t) { t.write("algorithm/Algorytmy numeryczne/list.txt", "0\r\n"); },
       {{}},
       true},
      // The counts the list screen cannot work with.
      {"list_counts",
       [](const TempTree& t) {
         t.write(topic(0) + "/list.txt", "DWA\r\n");
         t.write(topic(1) + "/list.txt", kBom + "2\r\nA\r\nB\r\n");
         t.write(topic(2) + "/list.txt", "-1\r\n");
         t.write(topic(3) + "/list.txt", "12\r\n" + titles(12));
         algorithm_files(t, 3, 3, 9);
         t.write(topic(4) + "/list.txt", "99999999999\r\n" + titles(2));
         algorithm_files(t, 4, 3, 8);
         t.write(topic(5) + "/list.txt", "10\r\n" + titles(10));
         algorithm_files(t, 5, 3, 9);
       }},
      // Titles: too few, empty, in lower case, with bytes outside ASCII
      // (Polish letters, a lone carriage return), too wide, lines behind them.
      {"list_titles",
       [](const TempTree& t) {
         t.write(topic(0) + "/list.txt", "3\r\nA\r\nB\r\n");
         t.write(topic(1) + "/list.txt", "2\r\n\r\nPierwszy\r\n");
         t.write(topic(2) + "/list.txt", "2\r\n\xC5\x81\xC3\x93\x44\xC5\xB9\r\nX\rY\r\n");
         t.write(topic(3) + "/list.txt", "2\r\n" + std::string(80, 'W') + "\r\nB\r\n");
         t.write(topic(4) + "/list.txt", "2\r\nA\r\nB\r\nC\r\n");
         t.write(topic(5) + "/list.txt", "2\r\nA\r\nB\r\n" + titles(5));
       }},
      {"list_more",
       [](const TempTree& t) {
         t.write(topic(0) + "/list.txt", "1\r\n");
         t.write(topic(1) + "/list.txt", "5\r\nA\r\n");
         algorithm_files(t, 1, 3, 5);
         t.write(topic(2) + "/list.txt", "4\r\nA\r\nB\r\n");
         algorithm_files(t, 2, 3, 4);
         t.write(topic(3) + "/list.txt", "2\r\nA\r\nB\r\nC\r\nD\r\n");
         t.write(topic(4) + "/list.txt", "2\r\nA\r\nB\r\n" + crlf_lines("C", 1001));
         t.write(topic(5) + "/list.txt", std::string("2\r\nA\0\r\nB\r\n", 10));
       }},
      // One algorithm file for each rule of an algorithm.
      {"algorithms",
       [](const TempTree& t) {
         t.write(topic(0) + "/1.txt", "s = \"a/b\";\r\n");
         t.write(topic(0) + "/2.txt", "/* open\r\nstill\r\n*/ x = 1;\r\n");
         t.write(topic(1) + "/1.txt", "x = 1; /* c */ y = 2;\r\n");
         t.write(topic(1) + "/2.txt", "x = a / b;\r\n");
         t.write(topic(2) + "/1.txt", "  koniec // the end\r\nint a;\r\n");
         t.write(topic(2) + "/2.txt", "\tint a;\r\n");
         t.write(topic(3) + "/1.txt", "// only a comment\r\n\r\n");
         t.write(topic(3) + "/2.txt", std::string("\0\1\2x", 4));
         t.write(topic(4) + "/1.txt", crlf_lines("a = 1;", 20));
         t.write(topic(4) + "/2.txt", crlf_lines("a = 1;", 42));
         t.write(topic(5) + "/1.txt", "int \xC4\x85 = 1;\r\n" + std::string(90, 'x') + ";\r\n");
         t.write(topic(5) + "/2.txt", kBom + "int a;\r\n");
       }},
      // More warnings of a kind than are listed one by one.
      {"many_of_a_kind",
       [](const TempTree& t) {
         t.write(topic(0) + "/1.txt",
                 crlf_lines("\tx = a / b; // \xC4\x85 " + std::string(70, '-'), 16));
         t.write("home/staty.txt", crlf_lines("3\r\n3\r\n2", kTopicCount));
       },
       {check, repair}},
      {"information",
       [](const TempTree& t) {
         t.write("home/oprogramie.txt", "O PROGRAMIE\r\n");
         t.write("home/oautorze.txt",
                 "A\r\n" + std::string(80, 'W') + "\r\n\xC5\x81\r\n" + crlf_lines("O AUTORZE", 13));
       }},
      {"information_short",
       [](const TempTree& t) {
         t.write("home/oprogramie.txt", crlf_lines("O PROGRAMIE", 2));
         t.write("home/oautorze.txt", crlf_lines("O AUTORZE", 5));
       }},
      // Files and folders the program never reads.
      {"stray_files",
       [](const TempTree& t) {
         t.write(topic(0) + "/3.txt", "x;\r\n");
         t.write(topic(0) + "/01.txt", "x;\r\n");
         t.write(topic(0) + "/notes.txt", "x");
         t.write(topic(0) + "/stare/1.txt", "x;\r\n");
         t.write("home/kopia/staty.txt", "2\r\n");
         t.write("home/staty.txt.new-12", "0");  // a save's leftover: the program's own
       }},
      {"home_missing", [](const TempTree&) { fs::remove_all("home"); }, {check, repair}},
      // The progress file: where the program's load stops, and the repair.
      {"progress_text_in_a_row",
       [](const TempTree& t) {
         t.write(topic(4) + "/list.txt", "0\r\n");
         fs::remove(topic(4) + "/1.txt");
         fs::remove(topic(4) + "/2.txt");
         t.write(topic(5) + "/list.txt", "1\r\nPIERWSZY ALGORYTM\r\n");
         fs::remove(topic(5) + "/2.txt");
         t.write("home/staty.txt", rows_with(2, "0 x 2\r\n"));
       },
       {check, repair, check}},
      {"progress_mark_in_front",
       [](const TempTree& t) {
         t.write(topic(0) + "/list.txt", "x\r\n");
         t.write("home/staty.txt", kBom + crlf_lines("0 0 2", kTopicCount));
       },
       {check, repair}},
      {"progress_last_row",
       [](const TempTree& t) { t.write("home/staty.txt", rows_with(6, "1 y 2\r\n")); },
       {check, repair}},
      {"progress_beyond_range",
       [](const TempTree& t) { t.write("home/staty.txt", rows_with(6, "99999999999 0 2\r\n")); },
       {check, repair}},
      {"progress_ends_after_one_row",
       [](const TempTree& t) {
         t.write(topic(5) + "/list.txt", "x\r\n");
         t.write("home/staty.txt", "0 1 2\r\n0 1\r\n");
       },
       {check, repair}},
      {"progress_ends_after_three_rows",
       [](const TempTree& t) {
         t.write(topic(3) + "/list.txt", "1\r\nA\r\n");
         fs::remove(topic(3) + "/2.txt");
         t.write("home/staty.txt", crlf_lines("0 0 2", 3));
       },
       {check, repair}},
      {"progress_ends_after_five_rows",
       [](const TempTree& t) {
         t.write(topic(5) + "/list.txt", "0\r\n");
         fs::remove(topic(5) + "/1.txt");
         fs::remove(topic(5) + "/2.txt");
         t.write("home/staty.txt", crlf_lines("0 0 2", 5));
       },
       {check, repair}},
      // Rows too long, marks beyond the list and missing from it, marks
      // neither 0 nor 1, text behind the last row.
      {"progress_rows",
       [](const TempTree& t) {
         t.write("home/staty.txt",
                 "0 0 0 0 0 0 0 0 0 0 0 1 2\r\n"
                 "5 1 0 0 0 0 0 0 0 0 2\r\n"
                 "0 0 1 2\r\n"
                 "1 0 1 1 1 2\r\n"
                 "2\r\n"
                 "0 0 2\r\n"
                 "7\r\n");
       },
       {check, repair, check}},
      {"progress_layout",
       [](const TempTree& t) { t.write("home/staty.txt", "0 0 2 0 0 2 0 0 2 0 0 2 0 0 2 0 0 2"); },
       {check, repair, repair}},
      {"progress_is_a_folder",
       [](const TempTree&) {
         fs::remove("home/staty.txt");
         fs::create_directory("home/staty.txt");
       },
       {check, repair}},
      // Files beyond what the checker reads of them.
      {"huge_files",
       [](const TempTree& t) {
         t.write(topic(0) + "/1.txt", crlf_lines("a;", 80'000));
         t.write("home/staty.txt", crlf_lines("0 0 2", 50'000));
       },
       {check, repair}},
      {"unreadable",
       [](const TempTree& t) {
         fs::permissions(topic(0) + "/1.txt", fs::perms::all, fs::perm_options::remove);
         t.write("sub/home/x", "");
         fs::permissions("sub", fs::perms::all, fs::perm_options::remove);
       },
       {check, {"sub"}},
       false,
       true},
      // Command lines the checker does not take, and trees it cannot check.
      {"command_line",
       [](const TempTree& t) {
         t.write("plain.txt", "x");
         t.write("junk/a.bin", "x");
       },
       {{"--verbose"},
        {"--csv"},
        {"--strict", "--report", "a", "b"},
        {"--report", "a"},
        {"--csv", "f.csv"},
        {"a", "b"},
        {"missing"},
        {"plain.txt"},
        {"junk"},
        {"--repair-progress", "junk"}}},
  };
}

}  // namespace check_testing
