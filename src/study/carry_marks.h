// Marks that follow their algorithms when the lists change: the marks of a
// progress table made against one set of lists, moved to the places of the
// same titles in another set. Pure: values in, values out.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "study/content.h"
#include "study/lists.h"
#include "study/progress.h"

// A mark the old lists showed whose title no new list of its topic holds:
// the topic's index and the old title.
struct DroppedMark {
  int topic = 0;
  std::string title;
  bool operator==(const DroppedMark&) const = default;
};

struct CarriedMarks {
  ProgressTable table = {};
  // Marks the old lists showed whose title no new list of that topic holds.
  int dropped = 0;
  // The same marks, each by its topic and old title, in the order of the
  // old lists.
  std::vector<DroppedMark> dropped_marks;
};

// The new table: each row holds one mark for each new title that has a
// slot (at most kMaxAlgorithms), 0 where nothing is carried. A mark the old
// list showed (algorithm k of an old row, k within both its titles and its
// marks) moves, value and all, to the place of its title in the new list of
// the same topic. A title listed more than once is matched in order: its
// first old place to its first new place, and so on; old places beyond the
// new ones are gone. Marks behind an old list's titles were never shown and
// are not carried or counted.
CarriedMarks carry_marks(const TopicTitles& old_titles, const ProgressTable& old_table,
                         const TopicTitles& new_titles);
