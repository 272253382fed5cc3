#include "exercise/scoring.h"

#include <algorithm>

std::string_view model_line(std::string_view file_line) {
  return file_line.substr(0, file_line.find('/'));
}

void append_normalised(std::string& out, std::string_view line) {
  std::size_t from = out.size();
  out.resize(from + line.size());
  char* dst = out.data() + from;
  for (char c : line) {
    *dst = c;
    dst += (c != ' ' && c != '\t');
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
}

Score score(std::string_view model, std::string_view attempt) {
  Score r;
  r.model_length = static_cast<std::int64_t>(model.size());
  r.correct = model == attempt;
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
  std::int64_t matching = 0;
  const unsigned char* a = reinterpret_cast<const unsigned char*>(model.data());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(attempt.data());
  for (std::size_t i = 0; i < common; ++i) matching += (a[i] == b[i]);
  r.matching = matching;
  r.percent = r.model_length == 0 ? 0 : matching * 100 / r.model_length;
  return r;
}
