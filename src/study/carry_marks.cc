/*
 * Moves marks topic by topic. Each new row is cleared over its slots and closed with kRowEnd, then
 * each shown old mark goes where its title now stands.
 */
#include "study/carry_marks.h"

#include <algorithm>
#include <map>

CarriedMarks carry_marks(const TopicTitles& old_titles, const ProgressTable& old_table,
                         const TopicTitles& new_titles) {
  CarriedMarks result;
  for (int row = 0; row < kTopicCount; ++row) {
    const std::vector<std::string>& after = new_titles[row];
    int slots = std::min(static_cast<int>(after.size()), kMaxAlgorithms);
    for (int slot = 1; slot <= slots; ++slot) result.table[row][slot] = 0;
    result.table[row][slots + 1] = kRowEnd;

    // The new places of each title, in order; each is taken once.
    std::map<std::string, std::vector<int>> places;
    // Places are pushed from last to first, so back() yields the earliest unused one: a title at
    // new places 2 and 5 goes first to 2, then to 5.
    for (int k = static_cast<int>(after.size()); k >= 1; --k) places[after[k - 1]].push_back(k);

    const std::vector<std::string>& before = old_titles[row];
    int shown =
        std::min({static_cast<int>(before.size()), kMaxAlgorithms, mark_count(old_table, row)});
    for (int k = 1; k <= shown; ++k) {
      std::vector<int>& free = places[before[k - 1]];
      int to = 0;
      if (!free.empty()) {
        to = free.back();
        free.pop_back();
      }
      int mark = old_table[row][k];
      // An unmarked title has already taken its place, so repeated titles still pair in order.
      if (mark == 0) continue;
      if (to >= 1 && to <= slots) {
        result.table[row][to] = mark;
      } else {
        ++result.dropped;
        result.dropped_marks.push_back({row, before[k - 1]});
      }
    }
  }
  return result;
}
