// The lists of a tree as the list screens show them: for each topic, its
// count line and the titles the screen shows. The launcher's titles record,
// the class report and the checker all take the lists from here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "study/content.h"
#include "study/list_file.h"
#include "text/text_input.h"

// The titles a list screen shows, for each topic by topic index: title k
// at place k - 1.
using TopicTitles = std::array<std::vector<std::string>, kTopicCount>;

// The count line of a list and the titles that follow it, as many as the
// list screen shows (a title the file does not hold is empty).
struct ListTitles {
  ListCount count;
  std::vector<std::string> titles;
};
ListTitles read_list_titles(text::TextInput& in);

struct TreeLists {
  std::array<ListCount, kTopicCount> counts;
  TopicTitles titles;
  // Every list was read whole, or is missing (and shows no algorithms);
  // false when one could not be read, so that what it shows is not known.
  bool whole = true;
};

// Reads the six lists of the tree at `root` (tree_path's root).
TreeLists read_lists(const std::string& root);
