#include "study/progress.h"

#include <algorithm>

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
