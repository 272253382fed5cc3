// Normalising and scoring: one exercise on the longest shipped algorithm,
// in time per exercise; and texts of 1 KB, 1 MB and 64 MB, in bytes of
// input a second, so that linear growth shows as the same rate at every
// size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/scoring.h"

namespace {

// A text that looks like a stored algorithm: indented code with blanks and
// tabs between the words and comments behind "//", repeated up to `size`
// bytes.
std::string code_text(std::size_t size) {
  static const std::string_view lines[] = {
      "int nwd(int a, int b) {            // najwiekszy wspolny dzielnik\n",
      "    while (b != 0) {\n",
      "\tint r = a % b;\n",
      "        a = b;  b = r;\n",
      "    }\n",
      "    return a;   /* koniec */\n",
      "}\n",
      "\n",
      "// sito Eratostenesa\n",
      "for (int i = 2; i * i <= n; ++i) if (!zlozona[i]) for (int j = i * i; j <= n; j += i) "
      "zlozona[j] = true;\n",
  };
  std::string text;
  text.reserve(size);
  for (std::size_t k = 0; text.size() < size; ++k) {
    std::string_view l = lines[k % std::size(lines)];
    text.append(l.substr(0, size - text.size()));
  }
  return text;
}

// The text once per size, kept for every benchmark of that size.
const std::string& text_of(std::size_t size) {
  static std::map<std::size_t, std::string> cache;
  auto it = cache.find(size);
  if (it == cache.end()) it = cache.emplace(size, code_text(size)).first;
  return it->second;
}

// The text cut into its lines, without the line breaks, as the readers hand
// them over.
std::vector<std::string_view> lines_of(const std::string& text) {
  std::vector<std::string_view> out;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) nl = rest.size();
    out.push_back(rest.substr(0, nl));
    rest.remove_prefix(std::min(nl + 1, rest.size()));
  }
  return out;
}

// The model: each stored line up to its first '/', without blanks and tabs.
void BM_NormaliseModel(benchmark::State& state) {
  const std::string& text = text_of(static_cast<std::size_t>(state.range(0)));
  std::vector<std::string_view> lines = lines_of(text);
  // One pass before the clock starts, so that the figures show the
  // normalising and not the first growth of the buffer (BM_NormaliseFresh
  // shows that too).
  std::string out;
  for (std::string_view l : lines) append_normalised(out, model_line(l));
  for (auto _ : state) {
    out.clear();
    for (std::string_view l : lines) append_normalised(out, model_line(l));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// The attempt: each typed line whole, without blanks and tabs.
void BM_NormaliseAttempt(benchmark::State& state) {
  const std::string& text = text_of(static_cast<std::size_t>(state.range(0)));
  std::vector<std::string_view> lines = lines_of(text);
  std::string out;
  for (std::string_view l : lines) append_normalised(out, l);
  for (auto _ : state) {
    out.clear();
    for (std::string_view l : lines) append_normalised(out, l);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// The same bytes in one call: the rate of the loop itself.
void BM_NormaliseOneLine(benchmark::State& state) {
  const std::string& text = text_of(static_cast<std::size_t>(state.range(0)));
  std::string out;
  append_normalised(out, text);
  for (auto _ : state) {
    out.clear();
    append_normalised(out, text);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// The model as the exercise builds it: into a new, empty text each time, so
// the growth of the text and its first touch of memory are counted as well.
void BM_NormaliseFresh(benchmark::State& state) {
  const std::string& text = text_of(static_cast<std::size_t>(state.range(0)));
  std::vector<std::string_view> lines = lines_of(text);
  for (auto _ : state) {
    std::string out;
    for (std::string_view l : lines) append_normalised(out, model_line(l));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// Scoring a normalised model against an attempt made from it by `change`.
// The rate counts the bytes of the model.
template <typename Change>
void run_score(benchmark::State& state, Change change) {
  std::string model;
  append_normalised(model, text_of(static_cast<std::size_t>(state.range(0))));
  std::string attempt = model;  // its own copy: no shortcut on equal pointers
  change(attempt);
  for (auto _ : state) {
    Score r = score(model, attempt);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(model.size()));
}

void BM_ScoreEqual(benchmark::State& state) {
  run_score(state, [](std::string&) {});
}

void BM_ScoreLastByteDiffers(benchmark::State& state) {
  run_score(state, [](std::string& a) { a.back() = a.back() == 'x' ? 'y' : 'x'; });
}

void BM_ScoreOneByteLonger(benchmark::State& state) {
  run_score(state, [](std::string& a) { a.push_back('x'); });
}

void BM_ScoreOneByteShorter(benchmark::State& state) {
  run_score(state, [](std::string& a) { a.pop_back(); });
}

// Every byte shifted by one place: nearly nothing matches, so the count
// cannot lean on long equal runs.
void BM_ScoreShifted(benchmark::State& state) {
  run_score(state, [](std::string& a) { a.insert(a.begin(), 'x'); });
}

// The lines of the shipped algorithm with the most to type (the longest
// normalised model), as the file stream hands them over.
const std::vector<std::string>& longest_algorithm() {
  static const std::vector<std::string> longest = [] {
    std::vector<std::string> best;
    std::size_t best_length = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(ALGORYTMY_DATA "/algorithm")) {
      if (entry.path().filename() == "list.txt" || !entry.is_regular_file()) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      std::vector<std::string> lines;
      std::string model;
      for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        append_normalised(model, model_line(line));
        lines.push_back(line);
      }
      if (model.size() > best_length) {
        best_length = model.size();
        best = lines;
      }
    }
    return best;
  }();
  return longest;
}

// One exercise as the exercise screen does it: the model built from the
// stored lines, the attempt from the typed lines (each stored line without
// its comment, as a pupil types it), then the score. `last_wrong` makes the
// attempt's last byte wrong, so the count walks the whole text.
void run_exercise(benchmark::State& state, bool last_wrong) {
  const std::vector<std::string>& stored = longest_algorithm();
  std::vector<std::string> typed;
  for (const std::string& line : stored) typed.emplace_back(model_line(line));
  while (!typed.empty() && typed.back().find_first_not_of(" \t") == std::string::npos) {
    typed.pop_back();
  }
  if (last_wrong && !typed.empty()) {
    std::string& last = typed.back();
    last[last.find_last_not_of(" \t")] ^= 1;  // a typing error in its last character
  }
  std::int64_t model_length = 0;
  for (auto _ : state) {
    std::string model, attempt;
    for (const std::string& line : stored) append_normalised(model, model_line(line));
    for (const std::string& line : typed) append_normalised(attempt, line);
    Score r = score(model, attempt);
    benchmark::DoNotOptimize(r);
    model_length = r.model_length;
  }
  state.counters["model_bytes"] = static_cast<double>(model_length);
}

void BM_ExerciseLongestRight(benchmark::State& state) { run_exercise(state, false); }
void BM_ExerciseLongestWrong(benchmark::State& state) { run_exercise(state, true); }

BENCHMARK(BM_ExerciseLongestRight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExerciseLongestWrong)->Unit(benchmark::kMicrosecond);

constexpr std::int64_t kKB = 1 << 10, kMB = 1 << 20;

#define SIZES Arg(kKB)->Arg(kMB)->Arg(64 * kMB)->Unit(benchmark::kMicrosecond)

BENCHMARK(BM_NormaliseModel)->SIZES;
BENCHMARK(BM_NormaliseAttempt)->SIZES;
BENCHMARK(BM_NormaliseOneLine)->SIZES;
BENCHMARK(BM_NormaliseFresh)->SIZES;
BENCHMARK(BM_ScoreEqual)->SIZES;
BENCHMARK(BM_ScoreLastByteDiffers)->SIZES;
BENCHMARK(BM_ScoreOneByteLonger)->SIZES;
BENCHMARK(BM_ScoreOneByteShorter)->SIZES;
BENCHMARK(BM_ScoreShifted)->SIZES;

}  // namespace

BENCHMARK_MAIN();
