// File names as the program keeps them: strings of bytes, the same bytes on
// every system. On POSIX the bytes are the name. On Windows, whose own names
// are UTF-16, they are UTF-8, so that every name a folder holds has a form,
// whatever the ANSI code page (a narrow name given to the system itself
// would be read in that code page).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace text {

// The path a file name stands for.
std::filesystem::path path_of(std::string_view name);

// The file name of `path`, the inverse of path_of().
std::string name_of(const std::filesystem::path& path);

}  // namespace text
