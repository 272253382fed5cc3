// Normalising and scoring, on any bytes. Normalising drops exactly the
// blanks and tabs, and lines normalised one by one give their joined text;
// a model line is the stored line up to its first '/'. The score never
// exceeds the walked length nor the model's length, the percentage stays in
// 0..100, and the verdict is positive exactly when both texts are equal.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "exercise/scoring.h"
#include "fuzz_support.h"

namespace {

std::string without_blanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

void check_score(std::string_view model, std::string_view attempt) {
  Score r = score(model, attempt);
  FUZZ_REQUIRE(r.model_length == static_cast<std::int64_t>(model.size()));
  FUZZ_REQUIRE(r.correct == (model == attempt));
  if (r.correct) return;
  std::size_t walked = std::max(model.size(), attempt.size());
  if (model.size() == attempt.size()) walked = model.size();
  FUZZ_REQUIRE(r.matching >= 0);
  FUZZ_REQUIRE(r.matching <= static_cast<std::int64_t>(walked));
  FUZZ_REQUIRE(r.matching <= static_cast<std::int64_t>(std::min(model.size(), attempt.size())));
  FUZZ_REQUIRE(r.percent >= 0 && r.percent <= 100);
  FUZZ_REQUIRE(r.length == (model.size() > attempt.size()   ? LengthVerdict::kTooShort
                            : model.size() < attempt.size() ? LengthVerdict::kTooLong
                                                            : LengthVerdict::kMatches));
  // Equal lengths and not equal: at least one position differs.
  if (model.size() == attempt.size()) FUZZ_REQUIRE(r.matching < r.model_length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<std::string> stored, typed;
  while (in.remaining_bytes() > 0) {
    bool to_model = in.ConsumeBool();
    (to_model ? stored : typed).push_back(in.ConsumeRandomLengthString(256));
  }

  std::string model, attempt, joined_model, joined_attempt;
  for (const std::string& line : stored) {
    std::string_view cut = model_line(line);
    FUZZ_REQUIRE(line.compare(0, cut.size(), cut) == 0);
    FUZZ_REQUIRE(cut.find('/') == std::string_view::npos);
    FUZZ_REQUIRE(cut.size() == line.size() || line[cut.size()] == '/');
    append_normalised(model, cut);
    joined_model += cut;
  }
  for (const std::string& line : typed) {
    append_normalised(attempt, line);
    joined_attempt += line;
  }
  FUZZ_REQUIRE(model == without_blanks(joined_model));
  FUZZ_REQUIRE(attempt == without_blanks(joined_attempt));

  check_score(model, attempt);
  check_score(attempt, model);
  check_score(model, model);
  FUZZ_REQUIRE(score(model, model).correct);
  // The raw texts too: the scoring takes any bytes, blanks included.
  check_score(joined_model, joined_attempt);
  return 0;
}
