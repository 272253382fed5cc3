/*
 * Runs the --report mode: it parses its options, checks the tree, gathers the pupils' progress
 * into a ClassReport, and then prints it or writes it as CSV and HTML. Problems met while
 * gathering go to the error stream and set the exit status. A failed write replaces that status
 * with kReportFailed.
 */
#include "check/report_cli.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "check/report.h"
#include "check/report_format.h"
#include "check/tree.h"
#include "study/disk.h"
#include "text/file_name.h"

namespace check {

namespace {

constexpr const char* kReportUsage =
    "usage: algorytmy-check --report TREE PATH... [--csv FILE] [--html FILE]\n"
    "Reports the marks of pupils for the lists of the content tree TREE. Each\n"
    "PATH is a progress file, a pupil's folder holding home/staty.txt, or a\n"
    "class folder whose sub-folders are pupils. Without --csv and --html the\n"
    "table is printed; FILE - is standard output.\n"
    "Exit status: 0 all reported, 1 a progress file is read differently from\n"
    "what it holds, 3 something was skipped, 2 no report.\n";

// Local time to the minute, stamped into each format. The 32-byte buffer holds the 16 characters
// of "%Y-%m-%d %H:%M" with room to spare.
std::string local_date() {
  std::time_t now = std::time(nullptr);
  char text[32];
  // One thread: the shared result of localtime is safe to use here.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", std::localtime(&now));
  return text;
}

// Writes `bytes` to `path` ("-": to `out`), replacing the file whole.
bool write_output(const std::string& path, const std::string& bytes, std::ostream& out,
                  std::ostream& err) {
  // A path of "-" sends this output to the standard output stream instead of a file.
  if (path == "-") {
    out << bytes;
    return true;
  }
  if (disk::replace(path, bytes)) return true;
  err << "algorytmy-check: " << path << ": cannot be written\n";
  return false;
}

}  // namespace

bool is_report(const std::vector<std::string>& args) {
  return !args.empty() && args.front() == "--report";
}

int run_report(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string csv, html;
  std::vector<std::string> positional;
  // Starts at 1 to skip the --report that is_report matched. --csv and --html take the next
  // argument, and a repeated option overrides the earlier one.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--csv" || arg == "--html") {
      if (i + 1 == args.size()) {
        err << "algorytmy-check: " << arg << " needs a file name\n" << kReportUsage;
        return kReportFailed;
      }
      (arg == "--csv" ? csv : html) = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << "algorytmy-check: unknown option " << arg << " of --report\n" << kReportUsage;
      return kReportFailed;
    } else {
      // Anything else, including a lone "-", is the tree or a pupil or class path, in order.
      positional.push_back(arg);
    }
  }
  // The first positional argument is the tree, so at least one more is needed.
  if (positional.size() < 2) {
    err << "algorytmy-check: --report needs a tree and at least one pupil or class\n"
        << kReportUsage;
    return kReportFailed;
  }
  const std::string root = positional.front();
  std::string problem;
  if (!tree_is_readable(root, problem)) {
    err << "algorytmy-check: " << problem << "\n";
    return kReportFailed;
  }

  ClassReport report;
  report.tree = read_report_tree(root);
  gather_pupils({positional.begin() + 1, positional.end()}, report);
  int status = kReportClean;
  // A skipped item sets the skipped status outright. Any other problem raises the status to at
  // least read-differently through max.
  for (const ReportProblem& p : report.problems) {
    err << "algorytmy-check: " << p.text << "\n";
    status = p.skipped ? kReportSkipped : std::max(status, kReportReadDifferently);
  }

  const std::string date = local_date();
  bool written = true;
  // The table goes to out only when no file output was asked for.
  if (csv.empty() && html.empty()) out << format_terminal(report, root, date);
  // write_output is called before the && so that a failed CSV write still lets the HTML be tried.
  if (!csv.empty()) written = write_output(csv, format_csv(report), out, err) && written;
  if (!html.empty()) {
    // The HTML names the tree by text::name_of applied to its absolute, lexically normalized path.
    std::string where =
        text::name_of(std::filesystem::absolute(text::path_of(root)).lexically_normal());
    written = write_output(html, format_html(report, where, date), out, err) && written;
  }
  return written ? status : kReportFailed;
}

}  // namespace check
