// Helpers the fuzz targets share: a checked condition that stops the run,
// a byte source that hands its bytes over in small pieces, the row rules of
// the progress table, and a scratch content tree. The console over fuzzed
// keys is the tests' scripted console (tests/support/scripted_console.h).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "study/globals.h"
#include "study/progress.h"
#include "support/scripted_console.h"
#include "text/text_input.h"

// Stops the run with a message, so libFuzzer records the input as a crash.
#define FUZZ_REQUIRE(cond)                                                                \
  do {                                                                                    \
    if (!(cond)) {                                                                        \
      std::fprintf(stderr, "%s:%d: requirement failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

namespace fuzz {

// Hands over at most `step` bytes a read, and tells the end in advance or
// not, as files and pipes do; so a line break or a number can straddle two
// fills of the reader's buffer.
class ChunkedSource : public text::ByteSource {
 public:
  ChunkedSource(std::string_view bytes, std::size_t step, bool tells_end)
      : bytes_(bytes), step_(step == 0 ? 1 : step), tells_end_(tells_end) {}
  long read(char* buf, std::size_t n) override {
    std::size_t k = std::min({n, step_, bytes_.size() - pos_});
    std::memcpy(buf, bytes_.data() + pos_, k);
    pos_ += k;
    return static_cast<long>(k);
  }
  bool exhausted() const override { return tells_end_ && pos_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0, step_;
  bool tells_end_;
};

// The row rules: in every row the end value 2 lies in slot 1 to 10, and no
// slot before it holds a 2. Returns the number of marks of `row`.
inline int checked_marks(const ProgressTable& table, int row) {
  for (int slot = 1; slot <= kMaxAlgorithms + 1; ++slot) {
    if (table[row][slot] == kRowEnd) {
      FUZZ_REQUIRE(mark_count(table, row) == slot - 1);
      return slot - 1;
    }
  }
  FUZZ_REQUIRE(!"a row without its end value right behind at most nine marks");
  return 0;
}

inline void check_rows(const ProgressTable& table) {
  for (int row = 0; row < kTopicCount; ++row) checked_marks(table, row);
}

// Whether two tables hold the same rows (the slots behind a row's end value
// are no part of it).
inline bool same_rows(const ProgressTable& a, const ProgressTable& b) {
  for (int row = 0; row < kTopicCount; ++row) {
    int n = checked_marks(a, row);
    if (checked_marks(b, row) != n) return false;
    for (int slot = 1; slot <= n; ++slot)
      if (a[row][slot] != b[row][slot]) return false;
  }
  return true;
}

// Whether `shown` holds the rows of `stored`, each followed by nothing or
// by unmarked marks only: a list screen gives a short row a mark for every
// title in memory, and that longer row reaches the file with the next save.
inline bool same_rows_or_grown(const ProgressTable& stored, const ProgressTable& shown) {
  for (int row = 0; row < kTopicCount; ++row) {
    int n = checked_marks(stored, row);
    int m = checked_marks(shown, row);
    if (m < n) return false;
    for (int slot = 1; slot <= m; ++slot)
      if (shown[row][slot] != (slot <= n ? stored[row][slot] : 0)) return false;
  }
  return true;
}

inline void load_from(std::string_view bytes, ProgressTable& table) {
  ChunkedSource source(bytes, bytes.size() + 1, true);
  text::TextInput in;
  in.attach(&source);
  load_rows(in, table);
}

// The line between the parts of a structured fuzz input.
inline constexpr std::string_view kPartBreak = "\n----\n";

// The pieces of `text` between the separators `sep`.
inline std::vector<std::string_view> split(std::string_view text, std::string_view sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t at = text.find(sep);
    if (at == std::string_view::npos) {
      parts.push_back(text);
      return parts;
    }
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + sep.size());
  }
}

// A scratch folder, made the working directory for the whole run: under
// FUZZ_SCRATCH when set, else in memory where the machine has /dev/shm, so
// the saves' flushes cost little. libFuzzer may end without the exit
// handlers, so whoever sets FUZZ_SCRATCH removes it afterwards.
inline void enter_scratch_tree() {
  const char* scratch = std::getenv("FUZZ_SCRATCH");
  std::string base = scratch != nullptr ? scratch
                     : std::filesystem::exists("/dev/shm")
                         ? "/dev/shm"
                         : std::filesystem::temp_directory_path().string();
  std::string pattern = base + "/algorytmy-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
  // Leave nothing behind when the run ends normally.
  static std::string root = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  });
}

// Writes a file of the tree, making its folders. The text "/" makes a folder
// where the file should be, which no reader may take for a file.
inline void put_file(const std::string& path, std::string_view bytes) {
  std::filesystem::path p(path);
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p.parent_path());
  if (bytes == "/") {
    std::filesystem::create_directories(p);
    return;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline std::string read_file(const std::string& path) {
  std::string out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  std::fclose(f);
  return out;
}

}  // namespace fuzz
