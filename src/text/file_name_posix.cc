/*
 * On POSIX a name and its path hold the same bytes, unconverted.
 */
#include "text/file_name.h"

namespace text {

std::filesystem::path path_of(std::string_view name) { return std::filesystem::path(name); }

std::string name_of(const std::filesystem::path& path) { return path.native(); }

}  // namespace text
