/*
 * Checks a list file by reading it with the count and title readers the list screen uses, and
 * reports where the screen's result differs from a well-formed list. The count decides what
 * follows. A missing or non-numeric count ends the check. An out-of-range count is reported, but
 * the titles the reader would take for it are still read and checked. Only a usable count goes on
 * to the checks for missing and extra titles. The returned ListContent gives the caller the usable
 * count, how many algorithms keys can choose, and the titles read.
 */
#include "check/list_rules.h"

#include <algorithm>

#include "check/text_scan.h"
#include "i18n/format.h"
#include "i18n/translate.h"
#include "screens/layout.h"
#include "study/content.h"
#include "study/list_file.h"

namespace check {

namespace {

// The top count as text, filled into several messages.
const std::string kMax = std::to_string(kMaxAlgorithms);

// What the list screen does with a count outside 0 to 9.
std::string out_of_range(const ListCount& count) {
  // A count that yields no titles at all gets the shortest message; when count.read is false, the
  // message says the program stops reading the file after the count.
  if (count.titles == 0) return i18n::tr("the list shows no algorithms");
  if (!count.read) {
    return i18n::format(
        i18n::trn("the program reads it as %1$s and stops reading the file there, so the list "
                  "shows %2$s empty title",
                  "the program reads it as %1$s and stops reading the file there, so the list "
                  "shows %2$s empty titles",
                  count.titles),
        {std::to_string(count.value), std::to_string(count.titles)});
  }
  // Above kListRows the message says only the first kListRows titles show; otherwise every title
  // shows but title kMaxAlgorithms + 1 has no key.
  const char* shown =
      count.value > kListRows
          ? i18n::tr("the list shows only the first %1$s titles, and no key chooses title %2$s")
          : i18n::tr("the list shows %1$s titles, and no key chooses title %2$s");
  return i18n::format(shown, {std::to_string(kListRows), std::to_string(kMaxAlgorithms + 1)});
}

}  // namespace

ListContent check_list(const std::string& path, std::string_view bytes, Findings& findings) {
  ListContent out;
  const LineMap lines(bytes);
  text::BytesInput file(bytes);
  // The count comes from the same reader that then yields the titles, so the title loop starts
  // where read_count_line stopped.
  const ListCount count = read_count_line(file.in);
  // The count as it stands in the file, for the messages.
  std::size_t count_at = 0;
  // count_at, as word_at leaves it, gives the count's line for every later message.
  const std::string count_text = word_at(bytes, count_at);
  if (count_text.empty()) {
    findings.error(path, 1,
                   i18n::format(i18n::tr("no count: the file must begin with the number of "
                                         "algorithms (0 to %s); the list screen reads a count "
                                         "of 0 and shows no algorithms"),
                                {kMax}));
    return out;
  }
  const int count_line = lines.line_at(count_at);
  // Not read and zero means the first word is not a number; for a leading byte order mark, its
  // advice is appended to the message itself rather than passed as advice.
  if (!count.read && count.value == 0) {
    findings.error(path, count_line,
                   i18n::format(i18n::tr("no count: the file must begin with the number of "
                                         "algorithms (0 to %1$s), not %2$s; the list screen "
                                         "reads a count of 0 and shows no algorithms"),
                                {kMax, in_quotes(count_text, 30)}) +
                       (text::starts_with_byte_order_mark(bytes) ? byte_order_mark_advice() : ""));
    return out;
  }
  // usable_count gives nothing for a count outside 0 to kMaxAlgorithms; the error is reported, but
  // reading goes on with count.titles, so the titles the screen would take are still checked.
  out.count = usable_count(count);
  if (!out.count) {
    // Too many: the author meant to add one to a full topic.
    std::string advice =
        count.value > kMaxAlgorithms
            ? i18n::tr(
                  "to add an algorithm to a full topic, put it in the place of one that "
                  "goes: its text over that file, its title in that line (docs/content.md)")
            : "";
    findings.error(path, count_line,
                   i18n::format(i18n::tr("the count %1$s is out of range: a topic holds 0 to "
                                         "%2$s algorithms; %3$s"),
                                {in_quotes(count_text, 30), kMax, out_of_range(count)}),
                   advice);
  }
  // Keys reach at most kMaxAlgorithms titles however many are read: with 12 titles read, choosable
  // is kMaxAlgorithms.
  out.choosable = std::min(count.titles, kMaxAlgorithms);

  // Binary bytes are warned about once; titles are still collected for the caller but get no
  // per-title checks.
  bool binary = looks_binary(bytes);
  if (binary) warn_binary(path, findings);
  LimitedWarnings bytes_warnings(findings, path, more_lines_with_bytes);
  LimitedWarnings width_warnings(findings, path, more_lines_too_wide);
  std::string title;
  for (int k = 1; k <= count.titles; ++k) {
    // The line is taken before read_title moves the reader, so it is the title's own line.
    int number = lines.line_at(file.in.offset());
    // A failed read means the file ran out of titles; the shortfall is reported after the loop.
    if (!read_title(file.in, title)) break;
    out.titles.push_back(title);
    if (binary) continue;
    // A blank title skips the case, byte and width checks.
    if (blank_from(title, 0)) {
      findings.warning(path, number,
                       i18n::format(i18n::tr("the title of algorithm %s is empty: its row on "
                                             "the list screen shows no title"),
                                    {std::to_string(k)}));
      continue;
    }
    // Only ASCII a to z count as lower case; other bytes are left to check_bytes.
    bool lower =
        std::any_of(title.begin(), title.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (lower) {
      findings.warning(
          path, number,
          i18n::format(i18n::tr("title %s is not in upper case, as all screen text is"),
                       {in_quotes(title)}));
    }
    check_bytes(title, number, bytes_warnings);
    // The width is measured from where row k starts on the list screen.
    check_width(
        screens::list_row_start(k, false), title, number,
        [](long columns) {
          return i18n::trn(
              "title is %1$s column wide; the list screen has room for %2$s before "
              "the row runs over the %3$s-column screen",
              "title is %1$s columns wide; the list screen has room for %2$s before "
              "the row runs over the %3$s-column screen",
              columns);
        },
        width_warnings);
  }
  // Without a usable count, the missing and extra title checks are not made.
  if (!out.count) return out;
  int found = static_cast<int>(out.titles.size());
  if (found < count.titles) {
    // The error is placed after the file's last line, where the missing titles would stand; the
    // plural form follows the number found.
    findings.error(path, lines.after_last(),
                   i18n::format(i18n::trn("the count is %1$s but only %2$s title line follows; "
                                          "the missing titles show empty",
                                          "the count is %1$s but only %2$s title lines follow; "
                                          "the missing titles show empty",
                                          found),
                                {std::to_string(count.value), std::to_string(found)}));
    return out;
  }
  // The lines behind the last title, which the list screen never reads.
  int first_unread = lines.line_at(file.in.offset());
  // `extra` counts the unread lines, stopping once more than kLineCountLimit have been read so a
  // huge file is not read to its end.
  long extra = 0;
  bool many = false;
  for (std::string line; file.in.get_line(line); ++extra) {
    // Reaching the limit inside the body means one line more than the limit was read; `many` then
    // replaces the exact count in the message.
    if (extra == static_cast<long>(kLineCountLimit)) {
      many = true;
      break;
    }
  }
  // The warning is placed on the first unread line.
  if (extra > 0) {
    const std::string covered = std::to_string(count.value);
    findings.warning(
        path, first_unread,
        many ? i18n::format(i18n::tr("many lines after the last title the count (%s) covers "
                                     "are never shown; raise the count or remove them"),
                            {covered})
             : i18n::format(i18n::trn("%1$s line after the last title the count (%2$s) covers "
                                      "are never shown; raise the count or remove them",
                                      "%1$s lines after the last title the count (%2$s) covers "
                                      "are never shown; raise the count or remove them",
                                      extra),
                            {std::to_string(extra), covered}));
  }
  return out;
}

}  // namespace check
