// Normalising and scoring of a recall attempt against the stored model.
// Pure functions of their arguments: no console, no files, no globals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The model line of a stored line: its bytes up to its first '/'.
std::string_view model_line(std::string_view file_line);

// Appends `line` without its blanks and tabs to `out`: the normalised text
// of several lines is their normalised texts joined with nothing between.
void append_normalised(std::string& out, std::string_view line);

enum class LengthVerdict { kTooShort, kTooLong, kMatches };

struct Score {
  bool correct = false;                            // the texts are equal
  LengthVerdict length = LengthVerdict::kMatches;  // only when not correct
  std::int64_t matching = 0;                       // equal bytes in place
  std::int64_t model_length = 0;
  std::int64_t percent = 0;  // matching * 100 / model_length; 0 with no model
};

// Compares the normalised model with the normalised attempt position by
// position, with no alignment.
Score score(std::string_view model, std::string_view attempt);
