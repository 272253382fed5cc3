// Normalising and scoring, on any bytes, against a plain count of their
// own: normalising drops exactly the blanks and tabs, and lines normalised
// one by one give their joined text; a model line is the stored line up to
// its first '/'. The score is exactly the number of places, up to the
// shorter text's end, that hold the same byte, the percentage that number
// against the model's length, the length verdict the lengths compared, and
// the verdict positive exactly when both texts are equal.
#include <fuzzer/FuzzedDataProvider.h>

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
  std::int64_t same = 0;
  for (std::size_t i = 0; i < model.size() && i < attempt.size(); ++i) {
    if (model[i] == attempt[i]) ++same;
  }
  FUZZ_REQUIRE(r.matching == same);
  FUZZ_REQUIRE(r.percent == (model.empty() ? 0 : same * 100 / r.model_length));
  FUZZ_REQUIRE(r.length == (model.size() > attempt.size()   ? LengthVerdict::kTooShort
                            : model.size() < attempt.size() ? LengthVerdict::kTooLong
                                                            : LengthVerdict::kMatches));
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
