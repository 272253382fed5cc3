// The command line of algorytmy-check: checks a content tree, or repairs its
// progress file, and gives the exit status.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace check {

inline constexpr int kExitClean = 0;       // no error (with --strict: no finding)
inline constexpr int kExitFindings = 1;    // errors found, or the repair failed
inline constexpr int kExitUnreadable = 2;  // no tree to check, or a wrong command line

// Runs the checker on `args` (the arguments after the program's name):
// findings and the summary go to `out`, trouble with the command line or
// the tree to `err`. Returns the exit status. `--help` (`-h`) and
// `--version` are answered wherever they stand, the first of them winning;
// `--version` prints "algorytmy-check VERSION".
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        std::string_view version = "");

}  // namespace check
