/*
 * Writes text with each line feed as a carriage return and line feed, copying the pieces between
 * feeds unchanged.
 */
#include "text/line_breaks.h"

namespace text {

void append_crlf(std::string& out, std::string_view text) {
  for (std::string_view::size_type nl; (nl = text.find('\n')) != std::string_view::npos;) {
    out.append(text.substr(0, nl));
    out.append("\r\n");
    text.remove_prefix(nl + 1);
  }
  out.append(text);
}

std::string crlf(std::string_view text) {
  std::string out;
  append_crlf(out, text);
  return out;
}

}  // namespace text
