// The rules for an algorithm file (1.txt to 9.txt), as a pure function of
// its bytes: what the algorithm screen shows of it and what the recall
// exercise makes of each line.
#pragma once

#include <string>
#include <string_view>

#include "check/findings.h"
#include "screens/layout.h"

namespace check {

// The most lines a file may have for its screen to fit the window.
inline constexpr int kFittingAlgorithmLines = screens::kWindowRows - screens::kAlgorithmScreenRows;

// An algorithm file: its length, widths, bytes and tabs, each '/' that cuts
// code out of what the recall exercise expects, and each line that the
// exercise would take as its end word. `path` is only the name the findings
// carry.
void check_algorithm(const std::string& path, std::string_view bytes, Findings& findings);

}  // namespace check
