// A small content tree that passes every check: six topics of two
// algorithms each, their progress rows and both information files. Tests
// break one thing in it and look for the finding.
#pragma once

#include <string>

#include "screens/zaczynajmy.h"
#include "support/temp_tree.h"

namespace check_testing {

inline std::string topic_folder(int topic) {
  return "algorithm/" + std::string(kTopicTitles[static_cast<std::size_t>(topic)]);
}

inline std::string lines_of(const std::string& line, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line + "\r\n";
  return out;
}

// Writes the tree under `base` ("" or a folder ending in "/") of `tree`.
inline void write_good_tree(const testing_support::TempTree& tree, const std::string& base = "") {
  for (int topic = 0; topic < 6; ++topic) {
    std::string folder = base + topic_folder(topic);
    tree.write(folder + "/list.txt", "2\r\nPIERWSZY ALGORYTM\r\nDRUGI ALGORYTM\r\n");
    tree.write(folder + "/1.txt", "// pierwszy\r\nint a = 1;\r\n");
    tree.write(folder + "/2.txt", "int b = 2; // drugi\r\n");
  }
  tree.write(base + "home/staty.txt", lines_of("0 0 2", 6));
  tree.write(base + "home/oprogramie.txt", lines_of("O PROGRAMIE", 15));
  tree.write(base + "home/oautorze.txt", lines_of("O AUTORZE", 14));
}

}  // namespace check_testing
