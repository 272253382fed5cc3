#include "check/information_rules.h"

#include "check/text_scan.h"
#include "screens/layout.h"

namespace check {

void check_information(const std::string& path, std::string_view bytes, int shown_lines,
                       Findings& findings) {
  const FileLines file = read_lines(bytes);
  int total = static_cast<int>(file.lines.size());
  if (total < shown_lines) {
    findings.error(path, 0,
                   "the file has " + count_of(total, "line", "lines") + "; its screen shows " +
                       std::to_string(shown_lines) + ", so the last " +
                       std::to_string(shown_lines - total) + " show empty");
  } else if (total > shown_lines) {
    findings.warning(path, shown_lines + 1,
                     "lines after line " + std::to_string(shown_lines) +
                         " are never shown: the screen shows exactly " +
                         std::to_string(shown_lines));
  }
  if (looks_binary(bytes)) {
    warn_binary(path, findings);
    return;
  }
  LimitedWarnings bytes_warnings(findings, path, "bytes outside printable ASCII");
  LimitedWarnings width_warnings(findings, path, "lines too wide");
  for (int i = 0; i < total && i < shown_lines; ++i) {
    std::string_view line = file.lines[static_cast<std::size_t>(i)];
    check_bytes(line, i + 1, bytes_warnings);
    check_width(screens::kInformationIndent, line, i + 1, "line", "the screen", "line",
                width_warnings);
  }
}

}  // namespace check
