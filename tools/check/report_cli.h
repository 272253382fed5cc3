// The command line of the class report, algorytmy-check --report TREE
// PATH... [--csv FILE] [--html FILE], and its exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace check {

inline constexpr int kReportClean = 0;            // every pupil reported as the file holds
inline constexpr int kReportReadDifferently = 1;  // a progress file is read otherwise
inline constexpr int kReportFailed = 2;           // no report: command line, tree, output file
inline constexpr int kReportSkipped = 3;          // a path or a pupil left out

// Whether `args` ask for the report (their first is "--report").
bool is_report(const std::vector<std::string>& args);

// Makes the report `args` ask for: the terminal's table to `out` unless a
// file is named, one line for each problem to `err`. Returns the status.
int run_report(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace check
