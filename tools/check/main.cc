// algorytmy-check: the content authors' checker of a content tree.
#include <iostream>
#include <string>
#include <vector>

#include "check/cli.h"
#include "i18n/translate.h"
#include "system/window.h"
#include "text/arguments.h"

int main(int argc, char** argv) {
  std::vector<std::string> args = text::arguments(argc, argv);
  window::exact_output();
  int status = check::run(args, std::cout, std::cerr, ALGORYTMY_VERSION);
  // A window Explorer opened for the checker alone closes as it ends: the
  // findings stay on the screen until a key is pressed.
  if (window::alone_in_console()) {
    std::cout.flush();
    std::cerr << i18n::tr("Press any key to close this window.") << "\n";
    std::cerr.flush();
    window::wait_for_key();
  }
  return status;
}
