/*
 * Builds the launcher's help text and judges its command line, both through i18n::tr. The help's
 * single %s takes this system's own-copy places from own_copy_places(), and command_line_problem
 * reports the parser's error first, else the first stray operand.
 */
#include "launcher/usage.h"

#include "i18n/format.h"
#include "i18n/translate.h"

namespace launcher {

std::string usage() {
  // Where the own copy is kept differs by system (usage_posix.cc,
  // usage_win32.cc): it stands in the middle of the help.
  return i18n::format(i18n::tr("usage: algorytmy [--help | --version]\n"
                               "Starts the study program in a content tree, a folder that holds "
                               "algorithm/\n"
                               "and home/; the marks are kept in home/staty.txt of that folder:\n"
                               "  - the current folder, when it holds a tree whose marks you can "
                               "write;\n"
                               "  - else your own copy of it, or of the installed tree, in\n"
                               "%s"
                               "  -h, --help     print this help and exit\n"
                               "      --version  print the version and exit\n"
                               "See algorytmy(1).\n"),
                      {own_copy_places()});
}

std::string command_line_problem(const cli::CommandLine& line) {
  // The parser's error wins over any operand, so a line with both reports only the error; an empty
  // string means the line is taken.
  if (!line.error.empty()) return line.error;
  if (!line.operands.empty()) {
    return i18n::format(i18n::tr("unexpected argument '%s'"), {line.operands.front()});
  }
  return "";
}

}  // namespace launcher
