#include "support/temp_tree.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "study/globals.h"

namespace testing_support {

namespace {

// A relative name taken as UTF-8 on every system (on Windows a narrow path
// would be read in the ANSI code page).
std::filesystem::path utf8_path(const std::string& relative) {
  return std::u8string(relative.begin(), relative.end());
}

// A new, empty folder under the system's temporary folder.
std::filesystem::path make_unique_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "algorytmy-XXXXXX").string();
#ifdef _WIN32
  // No mkdtemp here: draw names until one is new; creating it is the test.
  std::random_device seed;
  std::mt19937 draw(seed());
  const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = pattern;
    for (std::size_t i = name.size() - 6; i < name.size(); ++i) name[i] = digits[draw() % 36];
    if (std::filesystem::create_directory(name)) return name;
  }
  throw std::runtime_error("no new temporary folder");
#else
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
#endif
}

}  // namespace

TempTree::TempTree() : previous_cwd_(std::filesystem::current_path()) {
  root_ = make_unique_folder();
  std::filesystem::current_path(root_);
  reset_program_state();
}

TempTree::~TempTree() {
  reset_program_state();
  std::error_code ec;
  std::filesystem::current_path(previous_cwd_, ec);
  // Give back write permission a test may have taken, so everything goes.
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(root_, ec);
}

void TempTree::write(const std::string& relative, std::string_view bytes) const {
  std::filesystem::path p = root_ / utf8_path(relative);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempTree::read(const std::string& relative) const {
  std::ifstream in(root_ / utf8_path(relative), std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempTree::exists(const std::string& relative) const {
  return std::filesystem::exists(root_ / utf8_path(relative));
}

}  // namespace testing_support
