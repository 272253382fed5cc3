// A whole session: a fuzzed content tree and a fuzzed stream of keys and
// lines through a scripted console. The session must end (the end of input
// acts as "0"), leave the file stream closed and the table's rows whole,
// and whenever the progress file changed, it holds the marks the program
// has, in the form the save writes (a row that a list screen grew in memory
// after the last save may hold more unmarked marks than the file).
//
// The input is parts separated by the line "----": the keys and lines, then
// the files below in order. A part that is missing or is "!" leaves its file
// out; a part "/" puts a folder in its place.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "screens/main_menu.h"
#include "study/content.h"
#include "text/line_breaks.h"

namespace {

const std::vector<std::string>& tree_files() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> f = {kProgressPath};
    for (int topic : {0, 1}) {
      std::string dir = topic_directory(kTopicTitles[topic]);
      f.push_back(list_path(dir));
      for (int number : {1, 2, 3}) f.push_back(algorithm_path(dir, number));
    }
    f.push_back(kAboutProgramPath);
    f.push_back(kAboutAuthorPath);
    return f;
  }();
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_tree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts =
      fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), fuzz::kPartBreak);
  std::error_code ec;
  std::filesystem::remove_all("algorithm", ec);
  std::filesystem::remove_all("home", ec);
  const auto& files = tree_files();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i + 1 < parts.size() && parts[i + 1] != "!") fuzz::put_file(files[i], parts[i + 1]);
  }
  const std::string before = fuzz::read_file(kProgressPath);
  const bool existed = std::filesystem::is_regular_file(kProgressPath);

  reset_program_state();
  {
    testing_support::ScriptedConsole screen{std::string(parts[0])};
    FUZZ_REQUIRE(main_menu() == 0);
    screen.output();
  }
  FUZZ_REQUIRE(!plik.is_open());

  // Rows are whole once a list screen has loaded them (before, all zeros).
  bool loaded = false;
  for (int row = 0; row < kTopicCount; ++row)
    for (int slot = 0; slot < kSlots; ++slot) loaded |= t[row][slot] != 0;
  if (loaded) fuzz::check_rows(t);

  if (std::filesystem::is_regular_file(kProgressPath)) {
    std::string after = fuzz::read_file(kProgressPath);
    if (!existed || after != before) {
      ProgressTable stored = {};
      fuzz::load_from(after, stored);
      FUZZ_REQUIRE(after == text::crlf(format_rows(stored)));
      FUZZ_REQUIRE(fuzz::same_rows_or_grown(stored, t));
    }
  }
  // The save leaves no file of its own behind.
  for (const auto& entry : std::filesystem::directory_iterator("home", ec)) {
    FUZZ_REQUIRE(entry.path().filename().string().find(".new") == std::string::npos);
  }
  return 0;
}
