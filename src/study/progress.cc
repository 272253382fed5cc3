#include "study/progress.h"

#include <algorithm>
#include <cstring>

void load_rows(text::TextInput& in, ProgressTable& table, const ValueSeen& seen) {
  int row = 0;
  for (; row < kTopicCount; ++row) {
    int slot = 1;
    int value = 0;
    bool ended = false;
    while (in.get_int(value)) {
      if (seen) seen(row, value);
      if (value == kRowEnd) {
        ended = true;
        break;
      }
      // A tenth mark and more have no slot: they are skipped, and the row
      // still ends at its own end value, so the rows behind stay aligned.
      if (slot <= kMaxAlgorithms) table[row][slot++] = value;
    }
    table[row][slot] = kRowEnd;
    if (!ended) break;
  }
  for (++row; row < kTopicCount; ++row) table[row][1] = kRowEnd;
}

std::string format_rows(const ProgressTable& table) {
  std::string out;
  for (int row = 0; row < kTopicCount; ++row) {
    for (int slot = 1; slot <= kMaxAlgorithms && table[row][slot] != kRowEnd; ++slot) {
      out += std::to_string(table[row][slot]);
      out += ' ';
    }
    out += std::to_string(kRowEnd);
    out += '\n';
  }
  return out;
}

int mark_count(const ProgressTable& table, int row) {
  int n = 0;
  while (n < kMaxAlgorithms && table[row][n + 1] != kRowEnd) ++n;
  return n;
}

void ensure_marks(ProgressTable& table, int row, int count) {
  int want = std::min(count, kMaxAlgorithms);
  int have = mark_count(table, row);
  if (have >= want) return;
  for (int slot = have + 1; slot <= want; ++slot) table[row][slot] = 0;
  table[row][want + 1] = kRowEnd;
}

bool is_marked(const ProgressTable& table, int row, int number) {
  return number >= 1 && number <= mark_count(table, row) && table[row][number] != 0;
}

void toggle_mark(ProgressTable& table, int row, int number) {
  if (number < 1 || number > kMaxAlgorithms) return;
  ensure_marks(table, row, number);
  table[row][number] = table[row][number] != 0 ? 0 : 1;
}

namespace {

// Mark `k` of `row`; 0 when the row holds none for it, as the list screen
// shows such an algorithm (and gives the row its mark, unlearned).
int mark_at(const ProgressTable& table, int row, int k) {
  return k <= mark_count(table, row) ? table[row][k] : 0;
}

}  // namespace

void merge_changes(const ProgressTable& base, const ProgressTable& theirs, ProgressTable& mine) {
  for (int row = 0; row < kTopicCount; ++row) {
    int marks[kSlots] = {};
    int count = mark_count(theirs, row);
    for (int k = 1; k <= count; ++k) marks[k] = theirs[row][k];
    for (int k = 1; k <= mark_count(mine, row); ++k) {
      if (mark_at(mine, row, k) == mark_at(base, row, k)) continue;
      marks[k] = mine[row][k];
      count = std::max(count, k);
    }
    // A row this copy grew (to give each title of its list a mark) keeps
    // its length; the marks it added are unlearned, unless changed above.
    if (mark_count(mine, row) > mark_count(base, row))
      count = std::max(count, mark_count(mine, row));
    for (int k = 1; k <= count; ++k) mine[row][k] = marks[k];
    mine[row][count + 1] = kRowEnd;
  }
}

void copy_table(const ProgressTable& from, ProgressTable& to) {
  std::memcpy(to, from, sizeof(ProgressTable));
}
