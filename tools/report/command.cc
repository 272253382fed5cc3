/*
 * Makes the class report for a parsed request. It checks the tree, reads its lists, gathers the
 * pupils and settles the class's name, then writes the chosen forms from that one report and one
 * date. Problems met while gathering go to `err` and set the status, and a failed write replaces
 * that status with kReportFailed.
 */
#include "report/command.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "check/tree.h"
#include "i18n/format.h"
#include "i18n/translate.h"
#include "report/format.h"
#include "report/report.h"
#include "study/disk.h"
#include "text/file_name.h"

namespace report {

namespace {

// The format gives 16 characters, well within the 32-byte buffer.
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
  if (path == "-") {
    out << bytes;
    return true;
  }
  if (disk::replace(path, bytes)) return true;
  err << "algorytmy-check: " << i18n::format(i18n::tr("%s: cannot be written"), {path}) << "\n";
  return false;
}

}  // namespace

int run_report(const ReportRequest& request, std::ostream& out, std::ostream& err) {
  const std::string& root = request.tree;
  const std::string& csv = request.csv;
  const std::string& html = request.html;
  std::string problem;
  if (!check::tree_is_readable(root, problem)) {
    err << "algorytmy-check: " << problem << "\n";
    return kReportFailed;
  }

  ClassReport report;
  report.tree = read_report_tree(root);
  gather_pupils(request.paths, report);
  // Named by --class, else by the one class folder the pupils come from.
  if (request.class_name) {
    report.class_name = *request.class_name;
  } else if (report.class_folders.size() == 1) {
    report.class_name = report.class_folders.front();
  }
  int status = kReportClean;
  // A skipped problem sets kReportSkipped outright, while one read differently only raises the
  // status to kReportReadDifferently, so it never lowers an earlier 3: skipped, then read
  // differently, still ends at 3.
  for (const ReportProblem& p : report.problems) {
    err << "algorytmy-check: " << p.text << "\n";
    status = p.skipped ? kReportSkipped : std::max(status, kReportReadDifferently);
  }

  const std::string date = local_date();
  bool written = true;
  if (csv.empty() && html.empty()) out << format_terminal(report, root, date);
  // The write comes before `&& written`, so each file is still tried after an earlier one fails.
  if (!csv.empty()) written = write_output(csv, format_csv(report), out, err) && written;
  if (!html.empty()) {
    std::string where =
        text::name_of(std::filesystem::absolute(text::path_of(root)).lexically_normal());
    written = write_output(html, format_html(report, where, date), out, err) && written;
  }
  return written ? status : kReportFailed;
}

}  // namespace report
