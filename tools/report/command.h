// The class report as algorytmy-check --report TREE PATH... [--csv FILE]
// [--html FILE] [--class NAME] asks for it (the command line is parsed in
// check/cli.cc), and its exit status.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace report {

inline constexpr int kReportClean = 0;            // every pupil reported as the file holds
inline constexpr int kReportReadDifferently = 1;  // a progress file is read otherwise
inline constexpr int kReportFailed = 2;           // no report: command line, tree, output file
inline constexpr int kReportSkipped = 3;          // a path or a pupil left out

struct ReportRequest {
  std::string tree;
  std::vector<std::string> paths;         // progress files, pupils' folders, class folders
  std::string csv, html;                  // files to write ("-": standard output); empty: none
  std::optional<std::string> class_name;  // --class; else the class folder's name
};

// Makes the report asked for: the terminal's table to `out` unless a file
// is named, one line for each problem to `err`. Returns the status.
int run_report(const ReportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace report
