// A small content tree that passes every check: every topic with two
// algorithms, their progress rows and both information files. Tests break
// one thing in it and look for the finding.
#pragma once

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "check/cli.h"
#include "study/content.h"
#include "support/temp_tree.h"

namespace check_testing {

// The checker's command line run in memory: its status and both outputs.
struct Outcome {
  int status;
  std::string out, err;
};

inline Outcome run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = check::run(args, out, err);
  return {status, out.str(), err.str()};
}

// "$ algorytmy-check ARGS", then its standard output (as `shown` gives it:
// by default as it is), "[stderr]" and its standard error when there is
// any, and "[status N]", for each command run in turn.
inline std::string commands_transcript(
    const std::vector<std::vector<std::string>>& commands,
    const std::function<std::string(const std::string&)>& shown = {}) {
  std::string out;
  for (const std::vector<std::string>& args : commands) {
    out += "$ algorytmy-check";
    for (const std::string& arg : args) out += " " + arg;
    out += "\n";
    Outcome r = run(args);
    out += shown ? shown(r.out) : r.out;
    if (!r.err.empty()) out += "[stderr]\n" + r.err;
    out += "[status " + std::to_string(r.status) + "]\n";
  }
  return out;
}

inline std::string topic_folder(int topic) {
  return topic_directory(kTopicTitles[static_cast<std::size_t>(topic)]);
}

// `count` lines of `line`, each ending in "\r\n", as the program writes them.
inline std::string crlf_lines(const std::string& line, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line + "\r\n";
  return out;
}

// Writes the tree under `base` ("" or a folder ending in "/") of `tree`.
inline void write_good_tree(const testing_support::TempTree& tree, const std::string& base = "") {
  for (int topic = 0; topic < kTopicCount; ++topic) {
    std::string folder = base + topic_folder(topic);
    tree.write(folder + "/list.txt", "2\r\nPIERWSZY ALGORYTM\r\nDRUGI ALGORYTM\r\n");
    tree.write(folder + "/1.txt", "// pierwszy\r\nint a = 1;\r\n");
    tree.write(folder + "/2.txt", "int b = 2; // drugi\r\n");
  }
  tree.write(base + "home/staty.txt", crlf_lines("0 0 2", kTopicCount));
  tree.write(base + "home/oprogramie.txt", crlf_lines("O PROGRAMIE", kAboutProgramLines));
  tree.write(base + "home/oautorze.txt", crlf_lines("O AUTORZE", kAboutAuthorLines));
}

#ifdef _WIN32
inline bool permissions_hold() { return false; }
#else
// Taking the read permission stops only an unprivileged user.
inline bool permissions_hold() { return geteuid() != 0; }
#endif

// Whether the file system tells names apart by letter case: where it does
// not (Windows), a name in other capitals is the same file.
inline bool names_keep_case() {
  testing_support::TempTree probe;
  probe.write("case-probe", "");
  return !std::filesystem::exists("CASE-PROBE");
}

}  // namespace check_testing
