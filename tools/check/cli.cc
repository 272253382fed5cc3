/*
 * Parses the checker's command line and runs one of three tasks: the class report, the progress
 * repair, or a check of the whole tree with a summary. run answers --help and --version first,
 * then uses what_is_wrong to reject combinations the parser takes but the tasks do not, before any
 * file is read. The tree is tested for readability only before the repair and the check; the
 * report gets its operands as given. Each path ends in one of the exit statuses, and --strict lets
 * warnings alone fail the check.
 */
#include "check/cli.h"

#include <array>

#include "check/findings.h"
#include "check/repair.h"
#include "check/tree.h"
#include "cli/command_line.h"
#include "i18n/format.h"
#include "i18n/translate.h"
#include "report/command.h"

namespace check {

namespace {

// Starts every line written to err and the --version answer.
constexpr const char* kTool = "algorytmy-check";

// The answer to --help.
const char* usage() {
  return i18n::tr(
      "usage: algorytmy-check [--strict] [TREE]\n"
      "       algorytmy-check --repair-progress [TREE]\n"
      "       algorytmy-check --report TREE PATH... [--csv FILE] [--html FILE]\n"
      "                       [--class NAME]\n"
      "       algorytmy-check --help | --version\n"
      "Checks the content tree TREE (default: the current folder), the folder that\n"
      "holds algorithm/ and home/. Prints each finding as 'path:line: error: ...' or\n"
      "'path:line: warning: ...' (line 0: the file as a whole), then a summary.\n"
      "  --strict           warnings count as errors for the exit status\n"
      "  --repair-progress  rewrite home/staty.txt to agree with the list files,\n"
      "                     keeping every mark the program shows in the lists\n"
      "  --report           the class report: the marks of the pupils at PATH...\n"
      "                     (progress files, pupils' folders, class folders) for\n"
      "                     the lists of TREE, as a table, or into --csv FILE\n"
      "                     and --html FILE, headed by the class's name: --class\n"
      "                     NAME, else the class folder's (see the man page for\n"
      "                     its statuses)\n"
      "  -h, --help         print this help and exit\n"
      "      --version      print the version and exit\n"
      "Exit status: 0 no errors, 1 errors found (or the repair failed),\n"
      "2 the tree cannot be read or the command line is wrong.\n");
}

// The flag is true for the three options whose values run reads with line.value; the other three
// stand alone.
constexpr std::array<cli::Option, 6> kOptions = {{{"--strict", false},
                                                  {"--repair-progress", false},
                                                  {"--report", false},
                                                  {"--csv", true},
                                                  {"--html", true},
                                                  {"--class", true}}};

// The first option of `names` given, or empty.
std::string_view first_of(const cli::CommandLine& line,
                          std::initializer_list<std::string_view> names) {
  // Goes in the order the options were given, so for "--repair-progress --strict" the answer is
  // --repair-progress whatever the order of `names`.
  for (const auto& [given, value] : line.options) {
    for (std::string_view name : names) {
      if (given == name) return given;
    }
  }
  return {};
}

// What is wrong with the command line beyond what the parser tells: the
// options that go only with --report or only without it, the operands.
std::string what_is_wrong(const cli::CommandLine& line) {
  // A parse error wins over every other problem.
  if (!line.error.empty()) return line.error;
  // --report rules out --strict and --repair-progress and needs at least two operands: the tree,
  // then one or more paths.
  if (line.has("--report")) {
    if (std::string_view other = first_of(line, {"--strict", "--repair-progress"});
        !other.empty()) {
      return i18n::format(i18n::tr("option '%s' does not go with --report"), {other});
    }
    if (line.operands.size() < 2) {
      return i18n::tr("--report needs a tree and at least one pupil or class");
    }
    return "";
  }
  // Without --report the three report options are wrong, and at most one operand, the tree, may be
  // given.
  if (std::string_view other = first_of(line, {"--csv", "--html", "--class"}); !other.empty()) {
    return i18n::format(i18n::tr("option '%s' goes only with --report"), {other});
  }
  if (line.operands.size() > 1) return i18n::tr("give one tree only");
  return "";
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        std::string_view version) {
  const cli::CommandLine line = cli::parse(args, kOptions);
  if (line.answer == cli::CommandLine::Answer::kHelp) {
    out << usage();
    return kExitClean;
  }
  if (line.answer == cli::CommandLine::Answer::kVersion) {
    out << kTool << " " << version << "\n";
    return kExitClean;
  }
  if (std::string wrong = what_is_wrong(line); !wrong.empty()) {
    // The message, then the hint toward --help, both on err; the status is the parser's usage
    // status.
    err << kTool << ": " << wrong << "\n" << cli::try_help(kTool) << "\n";
    return cli::kUsageStatus;
  }

  // The report returns before the readability test below, so its tree is not tested here and
  // run_report gives the exit status.
  if (line.has("--report")) {
    report::ReportRequest request;
    request.tree = line.operands.front();
    request.paths.assign(line.operands.begin() + 1, line.operands.end());
    request.csv = line.value("--csv").value_or("");
    request.html = line.value("--html").value_or("");
    request.class_name = line.value("--class");
    return report::run_report(request, out, err);
  }

  // No operand means the current folder: root stays empty for the calls and is shown as "." in the
  // summary.
  const std::string root = line.operands.empty() ? "" : line.operands.front();
  std::string problem;
  if (!tree_is_readable(root, problem)) {
    err << kTool << ": " << problem << "\n";
    return kExitUnreadable;
  }

  if (line.has("--repair-progress")) {
    std::vector<std::string> report;
    bool ok = repair_progress(root, report, problem);
    // Whatever repair_progress put into `report` is printed even when it fails.
    for (const std::string& changed : report) out << changed << "\n";
    if (!ok) {
      err << kTool << ": " << problem << "\n";
      // A failed repair exits with kExitFindings, like found errors, not with kExitUnreadable.
      return kExitFindings;
    }
    return kExitClean;
  }

  Findings findings;
  check_tree(root, findings);
  for (const Finding& finding : findings.items()) out << format_finding(finding, root) << "\n";
  std::string shown = root.empty() ? "." : root;
  // With no findings at all the short line is printed; otherwise the counts, with count_of filling
  // in the warning part.
  if (findings.items().empty()) {
    out << i18n::format(i18n::tr("%s: no errors, no warnings"), {shown}) << "\n";
  } else {
    const int errors = findings.errors(), warnings = findings.warnings();
    out << i18n::format(i18n::trn("%1$s: %2$s error, %3$s", "%1$s: %2$s errors, %3$s", errors),
                        {shown, std::to_string(errors),
                         count_of(warnings, i18n::trn("%s warning", "%s warnings", warnings))})
        << "\n";
  }
  // Errors always fail; warnings alone fail only with --strict.
  bool failed = findings.errors() > 0 || (line.has("--strict") && findings.warnings() > 0);
  return failed ? kExitFindings : kExitClean;
}

}  // namespace check
