#include "check/list_rules.h"

#include <algorithm>

#include "check/text_scan.h"
#include "screens/layout.h"
#include "study/content.h"
#include "study/list_file.h"

namespace check {

namespace {

const std::string kAlgorithmRange = "0 to " + std::to_string(kMaxAlgorithms);

// What the list screen does with a count outside 0 to 9.
std::string out_of_range(const ListCount& count) {
  if (count.titles == 0) return "the list shows no algorithms";
  if (!count.read) {
    return "the program reads it as " + std::to_string(count.value) +
           " and stops reading the file there, so the list shows " + std::to_string(count.titles) +
           " empty titles";
  }
  std::string shown = count.value > kListRows ? "only the first " + std::to_string(kListRows)
                                              : std::to_string(kListRows);
  return "the list shows " + shown + " titles, and no key chooses title " +
         std::to_string(kMaxAlgorithms + 1);
}

}  // namespace

ListContent check_list(const std::string& path, std::string_view bytes, Findings& findings) {
  ListContent out;
  const LineMap lines(bytes);
  text::BytesInput file(bytes);
  const ListCount count = read_count_line(file.in);
  // The count as it stands in the file, for the messages.
  std::size_t count_at = 0;
  const std::string count_text = word_at(bytes, count_at);
  if (count_text.empty()) {
    findings.error(path, 1,
                   "no count: the file must begin with the number of algorithms (" +
                       kAlgorithmRange +
                       "); the list screen reads a count of 0 and shows no algorithms");
    return out;
  }
  const int count_line = lines.line_at(count_at);
  if (!count.read && count.value == 0) {
    findings.error(path, count_line,
                   "no count: the file must begin with the number of algorithms (" +
                       kAlgorithmRange + "), not " + in_quotes(count_text, 30) +
                       "; the list screen reads a count of 0 and shows no algorithms" +
                       (text::starts_with_byte_order_mark(bytes) ? kByteOrderMarkAdvice : ""));
    return out;
  }
  out.count = usable_count(count);
  if (!out.count) {
    // Too many: the author meant to add one to a full topic.
    std::string advice =
        count.value > kMaxAlgorithms
            ? "to add an algorithm to a full topic, put it in the place of one that goes: its "
              "text over that file, its title in that line (docs/content.md)"
            : "";
    findings.error(path, count_line,
                   "the count " + in_quotes(count_text, 30) + " is out of range: a topic holds " +
                       kAlgorithmRange + " algorithms; " + out_of_range(count),
                   advice);
  }
  out.choosable = std::min(count.titles, kMaxAlgorithms);

  bool binary = looks_binary(bytes);
  if (binary) warn_binary(path, findings);
  LimitedWarnings bytes_warnings(findings, path, "bytes outside printable ASCII");
  LimitedWarnings width_warnings(findings, path, "lines too wide");
  std::string title;
  for (int k = 1; k <= count.titles; ++k) {
    int number = lines.line_at(file.in.offset());
    if (!read_title(file.in, title)) break;
    out.titles.push_back(title);
    if (binary) continue;
    if (blank_from(title, 0)) {
      findings.warning(path, number,
                       "the title of algorithm " + std::to_string(k) +
                           " is empty: its row on the list screen shows no title");
      continue;
    }
    bool lower =
        std::any_of(title.begin(), title.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (lower) {
      findings.warning(
          path, number,
          "title " + in_quotes(title) + " is not in upper case, as all screen text is");
    }
    check_bytes(title, number, bytes_warnings);
    check_width(screens::list_row_start(k, false), title, number, "title", "the list screen", "row",
                width_warnings);
  }
  if (!out.count) return out;
  int found = static_cast<int>(out.titles.size());
  if (found < count.titles) {
    findings.error(path, lines.after_last(),
                   "the count is " + std::to_string(count.value) + " but only " +
                       count_of(found, "title line follows", "title lines follow") +
                       "; the missing titles show empty");
    return out;
  }
  // The lines behind the last title, which the list screen never reads.
  int first_unread = lines.line_at(file.in.offset());
  long extra = 0;
  bool many = false;
  for (std::string line; file.in.get_line(line); ++extra) {
    if (extra == static_cast<long>(kLineCountLimit)) {
      many = true;
      break;
    }
  }
  if (extra > 0) {
    findings.warning(path, first_unread,
                     (many ? std::string("many lines") : count_of(extra, "line", "lines")) +
                         " after the last title the count (" + std::to_string(count.value) +
                         ") covers are never shown; raise the count or remove them");
  }
  return out;
}

}  // namespace check
