// Bringing the progress file into agreement with the list files: one row a
// topic, one mark for each algorithm of its list. The repair starts from the
// program's own load of the file, so every mark the program shows in a list
// is shown the same afterwards.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/content.h"
#include "study/progress.h"

namespace check {

struct RepairPlan {
  ProgressTable table = {};
  std::string text;                  // what the file is to hold, "\r\n" line breaks
  std::vector<std::string> changes;  // each change in words
  bool rewrite = false;              // the file does not hold `text` yet
};

// The new progress table from the old file's bytes (empty: there is no
// file) and each topic's count (empty: the list gives no usable one, and the
// row is kept as the program reads it).
RepairPlan plan_repair(std::optional<std::string_view> old_bytes,
                       const std::array<std::optional<int>, kTopicCount>& counts);

// Repairs the progress file of the tree at `root`, telling on `report` what
// it changed (one line each). False when the file could not be read or
// written; `problem` then says why.
bool repair_progress(const std::string& root, std::vector<std::string>& report,
                     std::string& problem);

}  // namespace check
