#include "check/findings.h"

#include <cstdio>
#include <string_view>

#include "study/content.h"

namespace check {

void Findings::error(const std::string& path, int line, std::string message, std::string advice) {
  items_.push_back({path, line, Severity::kError, std::move(message), std::move(advice)});
  ++errors_;
}

void Findings::warning(const std::string& path, int line, std::string message) {
  items_.push_back({path, line, Severity::kWarning, std::move(message), {}});
  ++warnings_;
}

std::string format_finding(const Finding& finding, const std::string& root) {
  std::string out = tree_path(root, finding.path) + ":" + std::to_string(finding.line) + ": ";
  out += finding.severity == Severity::kError ? "error: " : "warning: ";
  out += finding.message;
  if (!finding.advice.empty()) out += "; " + finding.advice;
  return out;
}

std::string count_of(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string row_name(int row) {
  return "row " + std::to_string(row + 1) + " (" +
         std::string(kTopicTitles[static_cast<std::size_t>(row)]) + ")";
}

std::string algorithm_numbers(int from, int to) {
  return from == to ? "algorithm " + std::to_string(from)
                    : "algorithms " + std::to_string(from) + " to " + std::to_string(to);
}

std::string in_quotes(std::string_view text, std::size_t limit) {
  std::string out = "\"";
  std::size_t shown = 0;
  for (unsigned char c : text) {
    if (shown == limit) {
      out += "...";
      break;
    }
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
