/*
 * Reads each topic's list file into counts and titles. One TextFile is reused for all topics and
 * closed after each one.
 */
#include "study/lists.h"

#include "study/text_file.h"

ListTitles read_list_titles(text::TextInput& in) {
  ListTitles list;
  list.count = read_count_line(in);
  list.titles.resize(static_cast<std::size_t>(list.count.titles));
  for (std::string& title : list.titles) read_title(in, title);
  return list;
}

TreeLists read_lists(const std::string& root) {
  TreeLists lists;
  TextFile file;
  for (int row = 0; row < kTopicCount; ++row) {
    // A list that cannot be opened reads as a count of 0, as on the screen.
    bool opened = file.open_read(tree_path(root, list_path(topic_directory(kTopicTitles[row]))));
    ListTitles list = read_list_titles(file.input());
    // The tree is marked not whole in two cases: a list that opened but hit a read error, and a
    // list that failed to open for a reason other than being absent.
    if (opened ? file.input().bad() : !file.missing()) lists.whole = false;
    file.close();
    lists.counts[row] = list.count;
    lists.titles[row] = std::move(list.titles);
  }
  return lists;
}
