// The CSV's text cells: quoted, and kept from being taken as formulas.
#include "report/csv_cell.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CsvCell, TextIsQuotedAndNeverAFormula) {
  struct Case {
    std::string text, cell;
  } cases[] = {
      {"", "\"\""},
      {"Ala", "\"Ala\""},
      {"A;\"B\"", "\"A;\"\"B\"\"\""},
      // OWASP's first characters of a formula, a quote in it still doubled.
      {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
      {"+1+1", "\"'+1+1\""},
      {"-2+3", "\"'-2+3\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\t=1", "\"'\t=1\""},
      {"\r=1", "\"'\r=1\""},
      // Only the first character counts.
      {"a=b", "\"a=b\""},
      {" =1", "\" =1\""},
      {"'=1", "\"'=1\""},
  };
  for (const Case& c : cases) EXPECT_EQ(report::csv_text(c.text), c.cell) << c.text;
}

}  // namespace
