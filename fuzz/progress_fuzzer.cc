// The progress file, whatever it holds: the loaded table keeps the row
// rules, however the bytes arrive and whatever the table held before; the
// saved text loads back into the same rows and is saved again unchanged;
// and toggling any mark keeps the rules and changes that mark alone.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "text/line_breaks.h"

namespace {

void check_saved_text(const std::string& text) {
  int lines = 0;
  for (char c : text) {
    FUZZ_REQUIRE(c == ' ' || c == '\n' || c == '-' || (c >= '0' && c <= '9'));
    lines += c == '\n';
  }
  FUZZ_REQUIRE(lines == kTopicCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  ProgressTable table = {};  // as at start-up
  fuzz::load_from(bytes, table);
  fuzz::check_rows(table);

  // The same bytes in small pieces, with and without an early end: the same
  // table, slot for slot.
  for (std::size_t step : {1, 2, 7}) {
    for (bool tells_end : {false, true}) {
      ProgressTable again = {};
      fuzz::ChunkedSource source(bytes, step, tells_end);
      text::TextInput in;
      in.attach(&source);
      load_rows(in, again);
      FUZZ_REQUIRE(std::memcmp(table, again, sizeof table) == 0);
    }
  }

  // A load over a table that an earlier load filled, even with end values in
  // every slot, gives the same rows.
  for (std::int32_t fill : {kRowEnd, 7}) {
    ProgressTable dirty;
    for (auto& row : dirty)
      for (auto& slot : row) slot = fill;
    fuzz::load_from(bytes, dirty);
    FUZZ_REQUIRE(fuzz::same_rows(table, dirty));
  }

  // Save and load again, with "\n" and with "\r\n" line breaks.
  std::string saved = format_rows(table);
  check_saved_text(saved);
  for (const std::string& text : {saved, text::crlf(format_rows(table))}) {
    ProgressTable back = {};
    fuzz::load_from(text, back);
    FUZZ_REQUIRE(fuzz::same_rows(table, back));
    FUZZ_REQUIRE(format_rows(back) == saved);
  }

  // Every toggle the screens can make, each saved and loaded back.
  for (int row = 0; row < kTopicCount; ++row) {
    for (int number = 1; number <= kMaxAlgorithms; ++number) {
      ProgressTable toggled;
      std::memcpy(toggled, table, sizeof table);
      toggle_mark(toggled, row, number);
      fuzz::check_rows(toggled);
      for (int r = 0; r < kTopicCount; ++r) {
        for (int k = 1; k <= kMaxAlgorithms; ++k) {
          bool was = is_marked(table, r, k);
          bool is = is_marked(toggled, r, k);
          FUZZ_REQUIRE(r == row && k == number ? is != was : is == was);
        }
      }
      ProgressTable back = {};
      fuzz::load_from(text::crlf(format_rows(toggled)), back);
      FUZZ_REQUIRE(fuzz::same_rows(toggled, back));
    }
    // The list screen gives every title a mark; counts out of range included.
    for (int count : {-1, 0, 1, kMaxAlgorithms, kListRows, 1000}) {
      ProgressTable grown;
      std::memcpy(grown, table, sizeof table);
      ensure_marks(grown, row, count);
      fuzz::check_rows(grown);
      FUZZ_REQUIRE(mark_count(grown, row) >= std::min(std::max(count, 0), kMaxAlgorithms));
    }
  }
  return 0;
}
