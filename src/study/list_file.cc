/*
 * Reads a list file one step at a time: the count line, then each title. The count is clamped to
 * decide how many titles to read, and is checked separately to decide whether it is usable.
 */
#include "study/list_file.h"

#include <algorithm>

#include "study/content.h"

ListCount read_count_line(text::TextInput& in) {
  ListCount count;
  count.read = in.get_int(count.value);
  std::string rest_of_line;
  in.get_line(rest_of_line);
  count.titles = std::clamp(count.value, 0, kListRows);
  return count;
}

bool read_title(text::TextInput& in, std::string& title) {
  title.clear();
  return in.get_line(title);
}

std::optional<int> usable_count(const ListCount& count) {
  if (!count.read || count.value < 0 || count.value > kMaxAlgorithms) return std::nullopt;
  return count.value;
}
