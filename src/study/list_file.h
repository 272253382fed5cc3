// The list file of a topic, read as the list screen reads it: the count
// line, then one title line for each algorithm the count gives. The list
// screen and the checker both read it through these two steps.
#pragma once

#include <optional>
#include <string>

#include "text/text_input.h"

struct ListCount {
  // The count as read: 0 when the file holds none (no file, no digits), the
  // nearest 32-bit limit for a number beyond them.
  int value = 0;
  // Whether it was read as an integer (false for no digits and beyond the
  // limits; the reader then reads nothing more).
  bool read = false;
  // How many title lines the list screen reads and shows: the count within
  // 0 and kListRows.
  int titles = 0;
};

// The count when it is one the program can work with: read as an integer,
// 0 to kMaxAlgorithms; nothing otherwise.
std::optional<int> usable_count(const ListCount& count);

// Reads the count line: skips white space, reads the count as an integer,
// then reads the rest of its line and drops it.
ListCount read_count_line(text::TextInput& in);

// Reads the next title line into `title`, which is emptied first: a title
// the file does not hold is empty, never the text of an earlier reading.
// Returns whether there was a line.
bool read_title(text::TextInput& in, std::string& title);
