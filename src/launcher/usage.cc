#include "launcher/usage.h"

#include "i18n/format.h"
#include "i18n/translate.h"

namespace launcher {

const char* usage() {
#ifdef _WIN32
  return i18n::tr(
      // xgettext:no-c-format (the "%" of %APPDATA% is no placeholder)
      "usage: algorytmy [--help | --version]\n"
      "Starts the study program in a content tree, a folder that holds algorithm/\n"
      "and home/; the marks are kept in home/staty.txt of that folder:\n"
      "  - the current folder, when it holds a tree whose marks you can write;\n"
      "  - else your own copy of it, or of the installed tree, in\n"
      "    %APPDATA%\\algorytmy,\n"
      "    or CLASSDIR\\USER when a class folder is set (ALGORYTMY_CLASSDIR, or\n"
      "    classdir.txt beside algorytmy.exe).\n"
      "The unpacked zip's own folder is used as it is where you can write it.\n"
      "  -h, --help     print this help and exit\n"
      "      --version  print the version and exit\n"
      "See algorytmy(1).\n");
#else
  return i18n::tr(
      "usage: algorytmy [--help | --version]\n"
      "Starts the study program in a content tree, a folder that holds algorithm/\n"
      "and home/; the marks are kept in home/staty.txt of that folder:\n"
      "  - the current folder, when it holds a tree whose marks you can write;\n"
      "  - else your own copy of it, or of the installed tree, in\n"
      "    $XDG_DATA_HOME/algorytmy (~/.local/share/algorytmy),\n"
      "    or CLASSDIR/USER when a class folder is set (ALGORYTMY_CLASSDIR, or\n"
      "    /etc/algorytmy/classdir).\n"
      "  -h, --help     print this help and exit\n"
      "      --version  print the version and exit\n"
      "See algorytmy(1).\n");
#endif
}

std::string command_line_problem(const cli::CommandLine& line) {
  if (!line.error.empty()) return line.error;
  if (!line.operands.empty()) {
    return i18n::format(i18n::tr("unexpected argument '%s'"), {line.operands.front()});
  }
  return "";
}

}  // namespace launcher
