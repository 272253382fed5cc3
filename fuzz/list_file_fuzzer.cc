// The list file, whatever it holds, read by the list screen itself from a
// real file: the screen shows the count's titles (none for a count that
// cannot be read or is below 1, at most ten), each row numbered in order
// with its title exactly as a plain reading of the bytes finds it, and a
// second drawing is the same as the first.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "screens/algolista.h"
#include "screens/layout.h"
#include "study/content.h"

namespace {

constexpr int kTopic = 2;
const std::string kTitle(kTopicTitles[kTopic]);

// What the screen should list, read from the bytes without the program's
// reader: the count line's number, then one line each.
std::vector<std::string> expected_titles(std::string_view b) {
  std::size_t p = 0;
  while (p < b.size() && text::is_white_space(static_cast<unsigned char>(b[p]))) ++p;
  bool negative = false;
  if (p < b.size() && (b[p] == '+' || b[p] == '-')) negative = b[p++] == '-';
  std::size_t digits_from = p;
  while (p < b.size() && b[p] >= '0' && b[p] <= '9') ++p;
  std::string_view digits = b.substr(digits_from, p - digits_from);
  if (digits.empty()) return {};
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  long long value = 0;
  bool overflow = digits.size() > 10;
  if (!overflow) {
    for (char c : digits) value = value * 10 + (c - '0');
    if (negative) value = -value;
    overflow = value > INT_MAX || value < INT_MIN;
  }
  // A number out of range stands at its limit, and nothing more is read.
  if (overflow) return negative ? std::vector<std::string>{} : std::vector<std::string>(kListRows);
  int shown = value < 0 ? 0 : (value > kListRows ? kListRows : static_cast<int>(value));
  std::vector<std::string> titles(static_cast<std::size_t>(shown));
  // The rest of the count line, then one line per title; a missing line is
  // an empty title.
  std::size_t nl = b.find('\n', p);
  if (nl == std::string_view::npos) return titles;
  p = nl + 1;
  for (auto& title : titles) {
    if (p >= b.size()) break;
    nl = b.find('\n', p);
    std::size_t end = nl == std::string_view::npos ? b.size() : nl;
    title = b.substr(p, end - p);
    if (nl != std::string_view::npos && !title.empty() && title.back() == '\r') title.pop_back();
    p = nl == std::string_view::npos ? b.size() : nl + 1;
  }
  return titles;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_tree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  reset_program_state();
  fuzz::put_file(list_path(topic_directory(kTitle)), bytes);

  std::string output;
  {
    testing_support::ScriptedConsole screen("x0");  // a key without meaning, then back
    algolista(kTitle, kTopic);
    output = screen.output();
  }
  FUZZ_REQUIRE(!plik.is_open());
  fuzz::check_rows(t);

  std::string drawing = std::string(console::kClearBytes) + "\n  " + kTitle + "\n\n";
  std::vector<std::string> titles = expected_titles(bytes);
  for (std::size_t k = 1; k <= titles.size(); ++k) {
    // No progress file: every title has a mark of its own, unmarked.
    drawing += screens::list_row_start(static_cast<int>(k), false) + titles[k - 1] + "\n";
  }
  drawing += "  [0]  POWROT\n\n  (WYBIERZ COS)";
  FUZZ_REQUIRE(output == drawing + "\a" + drawing);
  FUZZ_REQUIRE(mark_count(t, kTopic) >=
               std::min<int>(static_cast<int>(titles.size()), kMaxAlgorithms));
  return 0;
}
