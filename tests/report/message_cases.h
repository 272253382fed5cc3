// The class report's every kind of line on standard error, pinned in each
// language: a table of classes with something wrong in them, each case's
// command lines run through the checker's command line, and the whole
// transcript compared with a committed file,
// tests/report/expected/CASE.LANG.txt (messages_test.cc). write_expected.cc
// writes those files anew, by hand only, when a message is meant to change.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "check/fixture_tree.h"
#include "check/message_cases.h"
#include "study/content.h"
#include "study/titles_record.h"
#include "support/temp_tree.h"

namespace report_testing {

struct MessageCase {
  const char* name;
  // What is wrong, made in the class of write_class().
  std::function<void(const testing_support::TempTree&)> breakage;
  // The command lines run one after another (each after the program's name).
  std::vector<std::vector<std::string>> commands;
  // Where a link is made, the system must let a test make one (not
  // Windows); where a file is made unreadable, the permission must hold
  // (not for root, not on Windows).
  bool needs_links = false;
  bool needs_permissions = false;
};

// The fixture tree (two algorithms a topic) and the class folder klasa/
// with one pupil, Adamczyk Ola, who learned the first algorithm of the
// first topic.
inline void write_class(const testing_support::TempTree& tree) {
  check_testing::write_good_tree(tree);
  tree.write("klasa/Adamczyk Ola/home/staty.txt",
             "1 0 2\r\n" + check_testing::crlf_lines("0 0 2", kTopicCount - 1));
}

// `text` with each date and time the report writes ("2026-12-17 05:05")
// as YYYY-MM-DD HH:MM, so that a transcript is the same at any time.
inline std::string undated(std::string text) {
  static constexpr std::string_view kShape = "YYYY-MM-DD HH:MM";
  auto is_date = [&text](std::size_t at) {
    for (std::size_t i = 0; i < kShape.size(); ++i) {
      const char c = text[at + i], shape = kShape[i];
      bool digit = c >= '0' && c <= '9';
      if (shape == '-' || shape == ' ' || shape == ':' ? c != shape : !digit) return false;
    }
    return true;
  };
  for (std::size_t at = 0; at + kShape.size() <= text.size(); ++at) {
    if (is_date(at)) text.replace(at, kShape.size(), kShape);
  }
  return text;
}

// The whole transcript of the case's commands in its class, each
// command's standard output undated.
inline std::string transcript(const MessageCase& c) {
  testing_support::TempTree tree;
  write_class(tree);
  c.breakage(tree);
  return check_testing::commands_transcript(c.commands, undated);
}

// Whether this system lets a test make a symbolic link.
inline bool links_can_be_made() {
#ifdef _WIN32
  return false;
#else
  return true;
#endif
}

// Whether case `c` can run here.
inline bool runs_here(const MessageCase& c) {
  return (!c.needs_links || links_can_be_made()) &&
         (!c.needs_permissions || check_testing::permissions_hold());
}

namespace cases {

namespace fs = std::filesystem;
using check_testing::crlf_lines;
using testing_support::TempTree;

// A progress file of the fixture's lists with nothing learned.
inline std::string unlearned() { return crlf_lines("0 0 2", kTopicCount); }

}  // namespace cases

inline std::vector<MessageCase> message_cases() {
  using namespace cases;
  const std::vector<std::string> klasa = {"--report", ".", "klasa"};
  return {
      // A path that does not exist (the others still reported), and a tree
      // that does not exist (no report).
      {"missing_folder",
       [](const TempTree&) {},
       {{"--report", ".", "brak", "klasa"}, {"--report", "nie-ma", "klasa"}}},
      // A class folder with no pupil folders in it, only a hidden one.
      {"empty_class",
       [](const TempTree&) { fs::create_directories("pusta/.ukryty"); },
       {{"--report", ".", "pusta"}}},
      {"no_progress_file",
       [](const TempTree&) {
         fs::create_directories("klasa/Rak Bartek/home");
         fs::create_directories("klasa/Notatki");
       },
       {klasa}},
      {"not_a_plain_file",
       [](const TempTree&) { fs::create_directories("klasa/Cichy Piotr/home/staty.txt"); },
       {klasa}},
      // A progress file and a titles record without the read permission; a
      // class folder that cannot be listed; a path inside a folder that
      // cannot be entered.
      {"unreadable",
       [](const TempTree& t) {
         t.write("klasa/Bąk Jan/home/staty.txt", unlearned());
         fs::permissions("klasa/Bąk Jan/home/staty.txt", fs::perms::none);
         t.write("klasa/Celina/home/staty.txt", unlearned());
         t.write("klasa/Celina/home/tytuly.txt", "");
         fs::permissions("klasa/Celina/home/tytuly.txt", fs::perms::none);
         t.write("zamknieta/Ewa/home/staty.txt", unlearned());
         fs::permissions("zamknieta", fs::perms::none);
         t.write("zamkniety/ola.txt", unlearned());
         fs::permissions("zamkniety", fs::perms::none);
       },
       {{"--report", ".", "klasa", "zamknieta", "zamkniety/ola.txt"}},
       false,
       true},
      {"duplicate_name",
       [](const TempTree& t) { t.write("inna/Adamczyk Ola/home/staty.txt", unlearned()); },
       {{"--report", ".", "klasa", "inna"}}},
      // A progress file that is a link out of the class folder, named with
      // the class, then with the pupil's folder alone.
      {"link_out",
       [](const TempTree& t) {
         t.write("sekret.txt", "tajne\n");
         fs::create_directories("klasa/Lis Adam/home");
         fs::create_symlink("../../../sekret.txt", "klasa/Lis Adam/home/staty.txt");
       },
       {klasa, {"--report", ".", "klasa/Lis Adam"}},
       true},
      // Progress files the program reads otherwise: with one error, two,
      // three and six, so that the count of the others takes each form.
      {"read_otherwise",
       [](const TempTree& t) {
         t.write("klasa/Dorota/home/staty.txt", "1 x 2\r\n");
         t.write("klasa/Edek/home/staty.txt",
                 "1 1 1 2\r\n" + crlf_lines("0 0 2", kTopicCount - 2) + "0 1\r\n");
         t.write("klasa/Franek/home/staty.txt",
                 "1 1 1 2\r\n0 0 0 2\r\n" + crlf_lines("0 0 2", kTopicCount - 3) + "0 0 2 7\r\n");
         t.write("klasa/Gosia/home/staty.txt", "1 0 2 2 2 2 2 2 7\r\n");
       },
       {klasa}},
      // Marks made against lists with algorithms the tree no longer lists.
      {"mark_counted_nowhere",
       [](const TempTree& t) {
         TopicTitles made_against;
         for (auto& list : made_against) list = {"PIERWSZY ALGORYTM", "DRUGI ALGORYTM"};
         made_against[0] = {"PIERWSZY ALGORYTM", "STARY ALGORYTM", "DRUGI ALGORYTM"};
         made_against[4] = {"SZYFR XOR", "PIERWSZY ALGORYTM", "DRUGI ALGORYTM"};
         t.write("klasa/Sowa Maja/home/tytuly.txt", format_titles(made_against));
         t.write("klasa/Sowa Maja/home/staty.txt",
                 "1 1 0 2\r\n" + crlf_lines("0 0 2", 3) + "1 0 1 2\r\n0 0 2\r\n");
       },
       {klasa}},
      // A titles record that is a folder, and one larger than any can be.
      {"titles_record_unreadable",
       [](const TempTree& t) {
         t.write("klasa/Nowak Jan/home/staty.txt", unlearned());
         fs::create_directories("klasa/Nowak Jan/home/tytuly.txt");
         t.write("klasa/Zieliński Piotr/home/staty.txt", unlearned());
         t.write("klasa/Zieliński Piotr/home/tytuly.txt", crlf_lines("PIERWSZY ALGORYTM", 20'000));
       },
       {klasa}},
      {"output_unwritable",
       [](const TempTree&) {},
       {{"--report", ".", "klasa", "--csv", "nie/ma/raport.csv", "--html", "nie/ma/raport.html"},
        {"--report", ".", "klasa", "--csv", "klasa"}}},
  };
}

}  // namespace report_testing
