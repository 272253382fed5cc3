// algorytmy-check: the content authors' checker of a content tree.
#include <iostream>
#include <string>
#include <vector>

#include "check/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return check::run(args, std::cout, std::cerr, ALGORYTMY_VERSION);
}
