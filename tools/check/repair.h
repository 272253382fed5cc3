// Bringing the progress file into agreement with the list files: one row a
// topic, one mark for each algorithm of its list, every learned mark kept
// where its algorithm is still listed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/progress.h"

namespace check {

struct RepairPlan {
  ProgressTable table = {};
  std::string text;                  // what the file is to hold, "\r\n" line breaks
  std::vector<std::string> changes;  // each change in words
  bool rewrite = false;              // the file does not hold `text` yet
};

// The new progress table from the old file's bytes (empty: there is no
// file) and each topic's count (empty: the list gives none, and the row is
// kept as it is).
RepairPlan plan_repair(std::optional<std::string_view> old_bytes,
                       const std::array<std::optional<int>, 6>& counts);

// Repairs the progress file of the tree at `root`, telling on `report` what
// it changed (one line each). False when the file could not be read or
// written; `problem` then says why.
bool repair_progress(const std::string& root, std::vector<std::string>& report,
                     std::string& problem);

}  // namespace check
