// What the checker found in a content tree: a list of errors and warnings,
// each tied to a file of the tree and a line of it (0: the file or folder as
// a whole). Paths are relative to the tree's root, "/" between their parts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace check {

enum class Severity { kError, kWarning };

struct Finding {
  std::string path;
  int line = 0;
  Severity severity = Severity::kError;
  std::string message;
  // What mends it, when a tool of the checker does (shown behind the
  // message); empty when the author must.
  std::string advice;
};

class Findings {
 public:
  void error(const std::string& path, int line, std::string message, std::string advice = "");
  void warning(const std::string& path, int line, std::string message);

  const std::vector<Finding>& items() const { return items_; }
  int errors() const { return errors_; }
  int warnings() const { return warnings_; }

 private:
  std::vector<Finding> items_;
  int errors_ = 0, warnings_ = 0;
};

// "path:line: error: message; advice" in the user's language, the path
// inside the tree at `root` as the user named it (tree_path).
std::string format_finding(const Finding& finding, const std::string& root);

// The advice of the findings the progress file's repair mends.
const char* repair_advice();

// A message whose form follows a number: a function that returns
// i18n::trn(one, many, n), for a message made where the number is known.
using CountedMessage = const char* (*)(long n);

// "1 error", "5 errors" ("1 błąd", "5 błędów"): `n` put into `form`, the
// form i18n::trn() chose for it, as in
// count_of(n, i18n::trn("%s error", "%s errors", n)).
std::string count_of(long n, const char* form);

// "row 3 (ALGORYTMY NUMERYCZNE)": the progress file's row of topic `row`,
// as the subject of a message.
std::string row_name(int row);

// A text for a message: `text` in double quotes, at most `limit` bytes of it
// (then "..."), every byte outside printable ASCII written as \xNN.
std::string in_quotes(std::string_view text, std::size_t limit = 60);

}  // namespace check
