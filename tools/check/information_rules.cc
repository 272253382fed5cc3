/*
 * Checks an information file against a screen that shows a fixed number of its lines. The line
 * count is compared with shown_lines first. Then, unless the bytes look binary, each shown line is
 * checked for stray bytes and for width behind the screen's indent. Byte and width warnings each
 * go through their own LimitedWarnings.
 */
#include "check/information_rules.h"

#include "check/text_scan.h"
#include "i18n/format.h"
#include "i18n/translate.h"
#include "screens/layout.h"

namespace check {

void check_information(const std::string& path, std::string_view bytes, int shown_lines,
                       Findings& findings) {
  const FileLines file = read_lines(bytes);
  int total = static_cast<int>(file.lines.size());
  const std::string shown = std::to_string(shown_lines);
  if (total < shown_lines) {
    findings.error(
        path, 0,
        i18n::format(i18n::trn("the file has %1$s line; its screen shows %2$s, so "
                               "the last %3$s show empty",
                               "the file has %1$s lines; its screen shows %2$s, so "
                               "the last %3$s show empty",
                               total),
                     {std::to_string(total), shown, std::to_string(shown_lines - total)}));
  } else if (total > shown_lines) {
    // Too many lines is only a warning, placed on the first line the screen never shows.
    findings.warning(path, shown_lines + 1,
                     i18n::format(i18n::tr("lines after line %1$s are never shown: the screen "
                                           "shows exactly %1$s"),
                                  {shown}));
  }
  // The line-count findings above are made even for binary bytes; only the per-line rules are
  // skipped.
  if (looks_binary(bytes)) {
    warn_binary(path, findings);
    return;
  }
  LimitedWarnings bytes_warnings(findings, path, more_lines_with_bytes);
  LimitedWarnings width_warnings(findings, path, more_lines_too_wide);
  // Only lines the screen shows are checked, so lines past shown_lines get no byte or width
  // findings.
  for (int i = 0; i < total && i < shown_lines; ++i) {
    std::string_view line = file.lines[static_cast<std::size_t>(i)];
    check_bytes(line, i + 1, bytes_warnings);
    check_width(
        screens::kInformationIndent, line, i + 1,
        [](long columns) {
          // The form is chosen by the measured width in columns, which is also its first value;
          // the room left and the screen width are the other two.
          return i18n::trn(
              "line is %1$s column wide; the screen has room for %2$s before the "
              "line runs over the %3$s-column screen",
              "line is %1$s columns wide; the screen has room for %2$s before the "
              "line runs over the %3$s-column screen",
              columns);
        },
        width_warnings);
  }
}

}  // namespace check
