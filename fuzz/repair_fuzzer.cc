// The repair of the progress file keeps what the program shows. A fuzzed
// progress file and fuzzed count lines of the topics' lists go into a
// scratch tree; every topic's list screen is drawn before and after
// algorytmy-check --repair-progress, and the drawings must be the same: the
// mark column of each title, slot k of its row in the table the list loads,
// shows the same. The repaired file is whole rows as the program saves
// them, each row of a topic with a usable count holds that many marks, a
// row without one is kept as the program reads it, and a second repair
// changes nothing.
//
// The input is two parts separated by the line "----": the count lines of
// the topics' list files, one a line in topic order (a missing line or "!"
// leaves the list file out), then the progress file ("!" or no second part:
// no progress file).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "check/findings.h"
#include "check/repair.h"
#include "check/tree.h"
#include "fuzz_support.h"
#include "screens/algolista.h"
#include "study/content.h"
#include "text/line_breaks.h"

namespace {

// Every topic's list screen as the program draws it from the tree.
std::string list_screens() {
  std::string screens;
  for (int topic = 0; topic < kTopicCount; ++topic) {
    reset_program_state();
    testing_support::ScriptedConsole screen("0");
    algolista(std::string(kTopicTitles[static_cast<std::size_t>(topic)]), topic);
    screens += screen.output();
  }
  FUZZ_REQUIRE(!plik.is_open());
  return screens;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_tree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts =
      fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), fuzz::kPartBreak);
  std::vector<std::string_view> count_lines = fuzz::split(parts[0], "\n");
  std::error_code ec;
  std::filesystem::remove_all("algorithm", ec);
  std::filesystem::remove_all("home", ec);
  std::filesystem::create_directory("home");
  for (int topic = 0; topic < kTopicCount; ++topic) {
    std::size_t i = static_cast<std::size_t>(topic);
    if (i >= count_lines.size() || count_lines[i] == "!") continue;
    std::string list(count_lines[i]);
    for (char title = 'A'; title < 'A' + kListRows + 2; ++title)
      list += std::string("\r\n") + title;
    fuzz::put_file(list_path(topic_directory(kTopicTitles[i])), list);
  }
  const bool had_file = parts.size() > 1 && parts[1] != "!";
  if (had_file) fuzz::put_file(kProgressPath, parts[1]);
  ProgressTable old_table = {};
  fuzz::load_from(had_file ? parts[1] : "", old_table);

  const std::string before = list_screens();
  std::vector<std::string> report;
  std::string problem;
  FUZZ_REQUIRE(check::repair_progress("", report, problem));
  const std::string repaired = fuzz::read_file(kProgressPath);
  FUZZ_REQUIRE(list_screens() == before);

  // Whole rows, one a line, as the program's save writes them.
  ProgressTable table = {};
  fuzz::load_from(repaired, table);
  FUZZ_REQUIRE(repaired == text::crlf(format_rows(table)));

  check::Findings ignored;
  const std::array<std::optional<int>, kTopicCount> counts = check::topic_counts("", ignored);
  for (int row = 0; row < kTopicCount; ++row) {
    if (const std::optional<int>& count = counts[static_cast<std::size_t>(row)]) {
      FUZZ_REQUIRE(mark_count(table, row) == *count);
    } else {
      int n = mark_count(old_table, row);
      FUZZ_REQUIRE(mark_count(table, row) == n);
      for (int slot = 1; slot <= n; ++slot) FUZZ_REQUIRE(table[row][slot] == old_table[row][slot]);
    }
  }
  FUZZ_REQUIRE(!check::plan_repair(repaired, counts).rewrite);
  return 0;
}
