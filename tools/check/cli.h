// The command line of algorytmy-check: checks a content tree, or repairs its
// progress file, and gives the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace check {

inline constexpr int kExitClean = 0;       // no error (with --strict: no finding)
inline constexpr int kExitFindings = 1;    // errors found, or the repair failed
inline constexpr int kExitUnreadable = 2;  // no tree to check, or a wrong command line

// Runs the checker on `args` (the arguments after the program's name):
// findings and the summary go to `out`, trouble with the command line or
// the tree to `err`. Returns the exit status.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace check
