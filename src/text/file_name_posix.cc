#include "text/file_name.h"

namespace text {

std::filesystem::path path_of(std::string_view name) { return std::filesystem::path(name); }

std::string name_of(const std::filesystem::path& path) { return path.native(); }

std::vector<std::string> arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace text
