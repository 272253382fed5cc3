// The rules for an algorithm file (1.txt to 9.txt), as a pure function of
// its bytes: what the algorithm screen shows of it and what the recall
// exercise makes of each line.
#pragma once

#include <string>
#include <string_view>

#include "check/findings.h"

namespace check {

// The rows of a console window as Windows opens one (120 x 30).
inline constexpr int kWindowRows = 30;
// The rows of the algorithm screen besides the file's lines: the title, the
// frame's edges, the location and the keys, with their empty rows.
inline constexpr int kAlgorithmScreenRows = 15;
// The most lines a file may have for its screen to fit the window.
inline constexpr int kFittingAlgorithmLines = kWindowRows - kAlgorithmScreenRows;

// An algorithm file: its length, widths, bytes and tabs, each '/' that cuts
// code out of what the recall exercise expects, and each line that the
// exercise would take as its end word. `path` is only the name the findings
// carry.
void check_algorithm(const std::string& path, std::string_view bytes, Findings& findings);

}  // namespace check
