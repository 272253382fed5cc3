/*
 * Collects findings and turns them into the messages the checker prints. error() and warning()
 * append to one list in call order and keep separate tallies. format_finding() later renders each
 * entry, taking its path through tree_path against the root the user named. The other helpers
 * build pieces of message text that the rule files put into findings: counted forms, row names and
 * quoted excerpts. All of that text goes through i18n::tr or i18n::format, so it follows the
 * user's language.
 */
#include "check/findings.h"

#include <cstdio>
#include <string_view>

#include "i18n/format.h"
#include "i18n/translate.h"
#include "study/content.h"

namespace check {

// Each call adds exactly one item and adds one to the error tally, so errors() equals the number
// of kError items.
void Findings::error(const std::string& path, int line, std::string message, std::string advice) {
  items_.push_back({path, line, Severity::kError, std::move(message), std::move(advice)});
  ++errors_;
}

void Findings::warning(const std::string& path, int line, std::string message) {
  // Warnings carry no advice, and format_finding never prints any for them.
  items_.push_back({path, line, Severity::kWarning, std::move(message), {}});
  ++warnings_;
}

std::string format_finding(const Finding& finding, const std::string& root) {
  const std::string path = tree_path(root, finding.path);
  const std::string line = std::to_string(finding.line);
  if (finding.severity == Severity::kWarning) {
    return i18n::format(i18n::tr("%1$s:%2$s: warning: %3$s"), {path, line, finding.message});
  }
  // An empty advice picks the form without the trailing "; advice".
  if (finding.advice.empty()) {
    return i18n::format(i18n::tr("%1$s:%2$s: error: %3$s"), {path, line, finding.message});
  }
  return i18n::format(i18n::tr("%1$s:%2$s: error: %3$s; %4$s"),
                      {path, line, finding.message, finding.advice});
}

const char* repair_advice() {
  return i18n::tr("algorytmy-check --repair-progress rewrites the file to agree");
}

// `form` must already be the one i18n::trn chose for the same n; count_of only fills in the
// number.
std::string count_of(long n, const char* form) { return i18n::format(form, {std::to_string(n)}); }

// `row` is 0-based and indexes kTopicTitles directly, so it must lie within the topic count; row 2
// prints as "row 3".
std::string row_name(int row) {
  return i18n::format(i18n::tr("row %1$s (%2$s)"),
                      {std::to_string(row + 1), kTopicTitles[static_cast<std::size_t>(row)]});
}

std::string in_quotes(std::string_view text, std::size_t limit) {
  std::string out = "\"";
  std::size_t shown = 0;
  for (unsigned char c : text) {
    // The limit is tested before each byte, so "..." appears only when bytes remain past the first
    // `limit`: with limit 3, "abcd" gives "abc..." in quotes while "abc" gets no dots.
    if (shown == limit) {
      out += "...";
      break;
    }
    // Backslash and quote are escaped so the quoted text reads unambiguously; an escaped or
    // hex-written byte still counts as one shown byte.
    if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
      out += static_cast<char>(c);
    } else if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
    ++shown;
  }
  out += '"';
  return out;
}

}  // namespace check
