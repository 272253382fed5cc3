// A text cell of the report's CSV. Pure: text in, the cell's bytes out.
#pragma once

#include <string>
#include <string_view>

namespace report {

// `text` as a CSV text field: in double quotes, each quote inside doubled.
// A text that a spreadsheet would take as a formula, one that begins with
// '=', '+', '-', '@', a tab or a carriage return (OWASP's rule against CSV
// injection), gets a "'" in front, so that it shows as the text it is.
std::string csv_text(std::string_view text);

}  // namespace report
