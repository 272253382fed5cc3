// Shared pieces of the report's tests: reading back the CSV the report
// writes (the command line is run with check_testing::run).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report_testing {

// The rows of a CSV as the report writes it: the byte order mark, fields
// separated by ';', text in double quotes with quotes doubled, "\r\n"
// after each row. A format error fails the test that reads it.
inline std::vector<std::vector<std::string>> parse_csv(const std::string& text, bool& ok) {
  std::vector<std::vector<std::string>> rows;
  ok = text.starts_with("\xEF\xBB\xBF");
  std::size_t i = 3;
  std::vector<std::string> row;
  std::string field;
  while (ok && i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) return ok = false, rows;
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          field += text[i];
        }
      }
    } else {
      while (i < text.size() && text[i] != ';' && text[i] != '\r') field += text[i++];
    }
    row.push_back(field);
    field.clear();
    if (i < text.size() && text[i] == ';') {
      ++i;
    } else if (text.compare(i, 2, "\r\n") == 0) {
      rows.push_back(row);
      row.clear();
      i += 2;
    } else {
      ok = false;
    }
  }
  ok = ok && row.empty();
  return rows;
}

// The names in the rows of a CSV, in order, below its heading.
inline std::vector<std::string> csv_names(const std::string& csv) {
  bool ok = false;
  std::vector<std::string> names;
  for (const auto& row : parse_csv(csv, ok)) names.push_back(row.at(0));
  EXPECT_TRUE(ok) << csv;
  if (!names.empty()) names.erase(names.begin());
  return names;
}

}  // namespace report_testing
