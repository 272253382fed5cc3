// Comparing what the checker found with what a test expects: each expected
// finding names its path (or nothing, for any), line, severity and a piece of
// its message, in the order found; and the table rows of the rules' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/findings.h"

namespace check_testing {

struct Expected {
  int line;
  char severity;  // 'E' or 'W'
  std::string needle;
  std::string path = "";
};

// A file's bytes and what a rule should find in them.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<Expected> expected;
};

// `text` `times` over.
inline std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

inline std::string describe(const check::Findings& findings) {
  std::string out;
  for (const check::Finding& f : findings.items()) out += check::format_finding(f, "") + "\n";
  return out.empty() ? "(no findings)\n" : out;
}

inline void expect_findings(const check::Findings& findings, const std::vector<Expected>& expected,
                            const std::string& label) {
  SCOPED_TRACE(label);
  const std::vector<check::Finding>& got = findings.items();
  ASSERT_EQ(got.size(), expected.size()) << describe(findings);
  for (std::size_t i = 0; i < got.size(); ++i) {
    const check::Finding& f = got[i];
    const Expected& e = expected[i];
    EXPECT_EQ(f.line, e.line) << describe(findings);
    EXPECT_EQ(f.severity == check::Severity::kError ? 'E' : 'W', e.severity) << describe(findings);
    // The message as shown: with its advice behind it.
    const std::string shown = f.message + (f.advice.empty() ? "" : "; " + f.advice);
    EXPECT_NE(shown.find(e.needle), std::string::npos) << "wanted \"" << e.needle << "\" in:\n"
                                                       << describe(findings);
    if (!e.path.empty()) {
      EXPECT_EQ(f.path, e.path) << describe(findings);
    }
  }
  int errors = 0;
  for (const Expected& e : expected) errors += e.severity == 'E';
  EXPECT_EQ(findings.errors(), errors);
  EXPECT_EQ(findings.warnings(), static_cast<int>(expected.size()) - errors);
}

}  // namespace check_testing
