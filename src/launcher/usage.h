// What the launcher says of its own command line, in the user's language:
// the answer to --help, and what is wrong with a command line it does not
// take (it takes no option but --help and --version, and no argument).
#pragma once

#include <string>

#include "cli/command_line.h"

namespace launcher {

// The answer to --help, as this system's launcher finds its folders.
std::string usage();

// The lines of the help that say where this system keeps the own copy
// (usage_posix.cc, usage_win32.cc).
const char* own_copy_places();

// What is wrong with `line`: the parser's error, or the first argument;
// empty when nothing is.
std::string command_line_problem(const cli::CommandLine& line);

}  // namespace launcher
