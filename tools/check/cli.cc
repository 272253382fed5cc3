#include "check/cli.h"

#include "check/findings.h"
#include "check/repair.h"
#include "check/report_cli.h"
#include "check/tree.h"

namespace check {

namespace {

constexpr const char* kUsage =
    "usage: algorytmy-check [--strict] [TREE]\n"
    "       algorytmy-check --repair-progress [TREE]\n"
    "       algorytmy-check --report TREE PATH... [--csv FILE] [--html FILE]\n"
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
    "                     and --html FILE (see the man page for its statuses)\n"
    "  -h, --help         print this help and exit\n"
    "      --version      print the version and exit\n"
    "Exit status: 0 no errors, 1 errors found (or the repair failed),\n"
    "2 the tree cannot be read or the command line is wrong.\n";

// What a wrong command line ends with, after the message.
constexpr const char* kTryHelp = "Try 'algorytmy-check --help' for more information.\n";

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        std::string_view version) {
  // --help and --version are answered before anything else is looked at.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return kExitClean;
    }
    if (arg == "--version") {
      out << "algorytmy-check " << version << "\n";
      return kExitClean;
    }
  }
  // The class report has a command line of its own.
  if (is_report(args)) return run_report(args, out, err);
  bool strict = false, repair = false;
  std::string root;
  bool have_root = false;
  for (const std::string& arg : args) {
    if (arg == "--strict") {
      strict = true;
    } else if (arg == "--repair-progress") {
      repair = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << "algorytmy-check: unknown option '" << arg << "'\n" << kTryHelp;
      return kExitUnreadable;
    } else if (have_root) {
      err << "algorytmy-check: give one tree only\n" << kTryHelp;
      return kExitUnreadable;
    } else {
      root = arg;
      have_root = true;
    }
  }

  std::string problem;
  if (!tree_is_readable(root, problem)) {
    err << "algorytmy-check: " << problem << "\n";
    return kExitUnreadable;
  }

  if (repair) {
    std::vector<std::string> report;
    bool ok = repair_progress(root, report, problem);
    for (const std::string& line : report) out << line << "\n";
    if (!ok) {
      err << "algorytmy-check: " << problem << "\n";
      return kExitFindings;
    }
    return kExitClean;
  }

  Findings findings;
  check_tree(root, findings);
  for (const Finding& finding : findings.items()) out << format_finding(finding, root) << "\n";
  std::string shown = root.empty() ? "." : root;
  if (findings.items().empty()) {
    out << shown << ": no errors, no warnings\n";
  } else {
    out << shown << ": " << count_of(findings.errors(), "error", "errors") << ", "
        << count_of(findings.warnings(), "warning", "warnings") << "\n";
  }
  bool failed = findings.errors() > 0 || (strict && findings.warnings() > 0);
  return failed ? kExitFindings : kExitClean;
}

}  // namespace check
