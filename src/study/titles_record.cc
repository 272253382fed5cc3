/*
 * Writes the titles record as a count line followed by title lines, with CRLF breaks. It parses
 * the record back with the same reader the list files use.
 */
#include "study/titles_record.h"

#include "text/line_breaks.h"

std::string format_titles(const TopicTitles& titles) {
  std::string text;
  for (const std::vector<std::string>& list : titles) {
    text += std::to_string(list.size()) + "\n";
    for (const std::string& title : list) text += title + "\n";
  }
  return text::crlf(text);
}

TopicTitles parse_titles(std::string_view record) {
  text::BytesInput file(record);
  TopicTitles titles;
  for (std::vector<std::string>& list : titles) list = read_list_titles(file.in).titles;
  return titles;
}
