// The rules for a topic's list.txt, as a pure function of its bytes: read
// with the list screen's own reader, findings added to a Findings list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/findings.h"

namespace check {

// The count and titles of a list file, as the list screen reads them.
struct ListContent {
  // The count, when it is one the program can work with (0 to 9).
  std::optional<int> count;
  // The algorithms a key can choose, whose files the algorithm screen
  // reads: 0 to 9, whatever the count.
  int choosable = 0;
  std::vector<std::string> titles;  // title k at index k - 1, as many as the file holds
};

// A list file: its count line and the titles the count covers. `path` is
// only the name the findings carry.
ListContent check_list(const std::string& path, std::string_view bytes, Findings& findings);

}  // namespace check
