// The progress table: the learned marks of every topic, and the progress
// file that keeps them. Row r belongs to topic index r; slots 1 to n hold the
// marks of algorithms 1 to n and slot n + 1 the row end value 2. Slot 0 is
// never used. A mark is 0 (not learned) or any other value but 2 (learned).
#pragma once

#include <cstdint>
#include <string>

#include "study/text_input.h"

inline constexpr int kTopics = 6;
inline constexpr int kSlots = 11;
inline constexpr int kMaxMarks = 9;
inline constexpr int kRowEnd = 2;
inline constexpr const char* kProgressPath = "home/staty.txt";

using ProgressTable = std::int32_t[kTopics][kSlots];

// Reads the six rows from `in`: integers separated by any white space, a row
// ending at the first 2. A failed read ends the load: the row it falls in
// ends after the marks it got, and the rows behind it are left without
// marks. Marks past the ninth are skipped up to the row's end value.
void load_rows(TextInput& in, ProgressTable& table);

// The six rows as the progress file holds them: each mark followed by a
// blank, then "2" and a line break ("\n"; the file stream writes "\r\n").
std::string format_rows(const ProgressTable& table);

// The number of marks in a row: the slots before its end value.
int mark_count(const ProgressTable& table, int row);

// Gives a row at least min(count, 9) marks, new ones unmarked, so that every
// title of a list of `count` titles has a mark of its own.
void ensure_marks(ProgressTable& table, int row, int count);

// Whether algorithm `number` of topic `row` is marked; false when the row
// holds no mark for it.
bool is_marked(const ProgressTable& table, int row, int number);

// Marks an unmarked algorithm (1) or unmarks a marked one (0).
void toggle_mark(ProgressTable& table, int row, int number);

// Loads `t` from the progress file (through `plik`).
void tabela();

// Writes all of `t` to the progress file (through `plik`), replacing it.
void save_progress();
