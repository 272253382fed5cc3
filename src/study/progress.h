// The progress table: the learned marks of every topic, as pure functions
// of a table and of text; the load and save through the file stream are in
// progress_file.h. Row r belongs to topic index r; slots 1 to n hold the
// marks of algorithms 1 to n and slot n + 1 the row end value 2. Slot 0 is
// never used. A mark is 0 (not learned) or any other value but 2 (learned).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "study/content.h"
#include "text/text_input.h"

// A mark for each algorithm a topic can hold, the row end value behind the
// last one, and slot 0.
inline constexpr int kSlots = kMaxAlgorithms + 2;
inline constexpr int kRowEnd = 2;

using ProgressTable = std::int32_t[kTopicCount][kSlots];

// Told of each integer the load reads: the row it falls in and the value (a
// mark, or the row end value). For a tool that follows the load.
using ValueSeen = std::function<void(int row, int value)>;

// Reads the rows from `in`: integers separated by any white space, a row
// ending at the first 2. A failed read ends the load: the row it falls in
// ends after the marks it got, and the rows behind it are left without
// marks. Marks past the ninth are skipped up to the row's end value.
void load_rows(text::TextInput& in, ProgressTable& table, const ValueSeen& seen = {});

// The rows as the progress file holds them: each mark followed by a blank,
// then "2" and "\n" (the file stream writes "\n" as "\r\n": the file's bytes
// are text::crlf() of these).
std::string format_rows(const ProgressTable& table);

// The number of marks in a row: the slots before its end value.
int mark_count(const ProgressTable& table, int row);

// Gives a row at least min(count, kMaxAlgorithms) marks, new ones unmarked, so
// that every title of a list of `count` titles has a mark of its own.
void ensure_marks(ProgressTable& table, int row, int count);

// Whether algorithm `number` of topic `row` is marked; false when the row
// holds no mark for it.
bool is_marked(const ProgressTable& table, int row, int number);

// Marks an unmarked algorithm (1) or unmarks a marked one (0).
void toggle_mark(ProgressTable& table, int row, int number);

// Puts the changes this copy made (from `base`, the table as the file held
// it when this copy last read or wrote it, to `mine`) over `theirs`, the
// table the file holds now, which another copy may have saved meanwhile:
// every mark `mine` holds otherwise than `base` is taken from `mine`, every
// other from `theirs` (a mark a row does not hold counts as 0, as the list
// screen shows it); a row `mine` grew keeps its length. The result is left
// in `mine`.
void merge_changes(const ProgressTable& base, const ProgressTable& theirs, ProgressTable& mine);

// Copies a whole table.
void copy_table(const ProgressTable& from, ProgressTable& to);
