// A tool's command line as file names (UTF-8 on Windows, as
// text/file_name.h says); one unit a platform.
#pragma once

#include <string>
#include <vector>

namespace text {

// The arguments, argv[1] on: on Windows read from the wide command line,
// since argv holds them in the ANSI code page.
std::vector<std::string> arguments(int argc, char** argv);

}  // namespace text
