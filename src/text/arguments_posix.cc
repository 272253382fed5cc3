/*
 * The arguments after the program name, taken from argv unchanged.
 */
#include "text/arguments.h"

namespace text {

std::vector<std::string> arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace text
