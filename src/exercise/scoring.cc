/*
 * Scores a recall attempt byte by byte: model_line cuts a stored line at its first '/',
 * append_normalised drops blanks and tabs, and score compares two normalised texts position by
 * position.
 */
#include "exercise/scoring.h"

#include <algorithm>
#include <cstdint>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view model_line(std::string_view file_line) {
  return file_line.substr(0, file_line.find('/'));
}

void append_normalised(std::string& out, std::string_view line) {
  for (char c : line) {
    if (!is_blank(c)) out += c;
  }
}

Score score(std::string_view model, std::string_view attempt) {
  Score r;
  r.model_length = static_cast<std::int64_t>(model.size());
  r.correct = model == attempt;
  // A correct score returns here, so matching and percent stay 0.
  if (r.correct) return r;
  if (model.size() > attempt.size()) {
    r.length = LengthVerdict::kTooShort;
  } else if (attempt.size() > model.size()) {
    r.length = LengthVerdict::kTooLong;
  } else {
    r.length = LengthVerdict::kMatches;
  }
  // Positions behind the shorter text never count, so only the common
  // length needs to be walked.
  std::size_t common = std::min(model.size(), attempt.size());
  for (std::size_t i = 0; i < common; ++i) r.matching += model[i] == attempt[i];
  // Rounds down: 3 of 7 model bytes give 300 / 7 = 42.
  r.percent = r.model_length == 0 ? 0 : r.matching * 100 / r.model_length;
  return r;
}
