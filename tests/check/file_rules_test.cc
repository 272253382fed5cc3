/*
 * Tests the checker's per-file rules one kind of file at a time: algorithm files, topic lists,
 * information screens and the progress file, each given as bytes in memory. Most tests are tables
 * of Case rows run through the matching check function and compared by expect_findings. That
 * helper wants the findings in order, with matching line, severity and message piece, and the same
 * error and warning totals. Other tests pin down how lines are counted, how tabs expand to screen
 * columns, how repeated findings are summed up, how a binary file draws one warning, and what
 * check_list hands back for check_progress.
 */
#include "check/file_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_findings.h"

namespace {

using check::Findings;
using check_testing::expect_findings;
using check_testing::Expected;

// Appends `text` `times` times, so a count of zero or below gives an empty string.
std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// One table row: a label for SCOPED_TRACE, the file's bytes, and the findings the rule must give
// in the order it gives them.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<Expected> expected;
};

TEST(FileRules, CountLinesAsTheProgramReadsThem) {
  struct LinesCase {
    std::string bytes;
    int lines;
  };
  // Each row pairs bytes with the number of lines the program reads in them.
  const std::vector<LinesCase> cases = {
      {"", 0},
      {"a\nb\n", 2},
      {"a\r\nb", 2},   // a last line without a break is a line
      {"\n\n", 2},     // empty lines count, the empty rest does not
      {"a\rb\n", 1},   // a lone CR is an ordinary byte
      {"a\r\r\n", 1},  // only the CR right before LF is the break's
  };
  // Against a screen of 100 lines every file here is too short, so the first finding is always the
  // short-file error, and its message opens with the line count.
  for (const LinesCase& c : cases) {
    Findings findings;
    check::check_information("home/oprogramie.txt", c.bytes, 100, findings);
    ASSERT_FALSE(findings.items().empty()) << check::in_quotes(c.bytes);
    // The phrase must start the message at position 0, and a count of 1 takes "line;" where the
    // others take "lines;".
    EXPECT_EQ(findings.items()[0].message.find("the file has " + std::to_string(c.lines) +
                                               (c.lines == 1 ? " line;" : " lines;")),
              0u)
        << check::in_quotes(c.bytes) << ": " << findings.items()[0].message;
  }
}

// The first argument is drawn before the line. Its width moves the tab stops, every 8 columns, but
// it is left out of the result. After the 4-column " |  ", a tab at column 4 runs to 8 and x makes
// 5. With no prefix, "ab\tc\t" reaches 2, then 8, then 9, then 16.
TEST(ScreenColumns, ExpandsTabsFromTheScreensEdge) {
  EXPECT_EQ(check::screen_columns(" |  ", "abc"), 3);
  EXPECT_EQ(check::screen_columns(" |  ", "\tx"), 5);   // tab from column 4 to 8
  EXPECT_EQ(check::screen_columns("  ", "\tx"), 7);     // tab from column 2 to 8
  EXPECT_EQ(check::screen_columns("", "ab\tc\t"), 16);
}

TEST(AlgorithmRules, EachRuleOnASmallFile) {
  const std::vector<Case> cases = {
      {"clean", "int a = 0; // start\n// comment\n\n{\r\n  a = 1;\r\n}", {}},
      {"comment closed before a // comment", "int a; /* x */ // y\n", {}},
      {"comment alone on its line", "/* x */\nint a;\n", {}},
      {"escaped quote before a comment", "char c = '\\''; // quote\n", {}},
      {"division", "x = a / b;\n", {{1, 'W', "cuts \" b;\" out of what the exercise expects"}}},
      {"code after a /* */ comment", "int a;\n/* x */ a = 1;\n", {{2, 'W', "code follows"}}},
      {"/* comment over lines", "int a;\n/* one\ntwo / three\n*/\nint b;\n",
       {{2, 'W', "goes on past this line"}}},
      {"slash in a string", "s = \"a/b\"; // c\n", {{1, 'W', "inside quotes"}}},
      {"// in a string", "s = \"http://x\";\n", {{1, 'W', "inside quotes"}}},
      {"slash in a character", "c = '/';\n", {{1, 'W', "inside quotes"}}},
      {"40 lines", repeat("a;\n", 40), {}},
      {"41 lines", repeat("a;\n", 41),
       {{41, 'W', "has 41 lines, more than the 40 an algorithm should have: the program shows "
                  "every line"}}},
      {"far too many lines", repeat("a;\n", 5000), {{41, 'W', "more than 1000 lines"}}},
      {"76 columns", std::string(76, 'x') + "\n", {}},
      {"77 columns", std::string(77, 'x') + "\n", {{1, 'W', "77 columns wide"}}},
      {"tabs to column 81", std::string(10, '\t') + "x\n", {{1, 'W', "77 columns wide"}}},
      {"diacritics", "int \xC4\x85;\n", {{1, 'W', "byte 0xC4 at column 5 and 1 more byte"}}},
      {"byte order mark", "\xEF\xBB\xBFint a;\n",
       {{1, 'W', "byte 0xEF at column 1 and 2 more bytes outside printable ASCII; screens show "
                 "such bytes differently from console to console; the file begins with a UTF-8 "
                 "byte order mark"}}},
      {"lone carriage return", "int a;\rint b;\n", {{1, 'W', "byte 0x0D at column 7"}}},
      {"tab is fine", "\tint a;\n", {}},
      {"empty file", "", {{0, 'W', "nothing to type"}}},
      {"only comments and blanks", "// a\n\n  \t\n/* b */\n", {{0, 'W', "nothing to type"}}},
  };
  // A fresh Findings per row keeps totals apart, since expect_findings compares them.
  for (const Case& c : cases) {
    Findings findings;
    check::check_algorithm("a/1.txt", c.bytes, findings);
    expect_findings(findings, c.expected, c.name);
  }
}

TEST(AlgorithmRules, ManyLinesOfOneKindAreSummedUp) {
  // 30 lines that each break two rules: ten of each are listed, the rest
  // summed up from the line where the listing stops.
  Findings findings;
  // 30 lines stays under the 40-line limit, so the expected list starts empty. Each line's
  // division cuts code, and its bytes outside printable ASCII start at column 15.
  check::check_algorithm("a/1.txt", repeat("x = a / b; // \xC5\xBC\n", 30), findings);
  std::vector<Expected> expected;
  for (int line = 1; line <= 10; ++line) {
    expected.push_back({line, 'W', "cuts"});
    expected.push_back({line, 'W', "byte 0xC5 at column 15"});
  }
  expected.push_back({11, 'W', "20 more lines from here on with bytes outside printable ASCII"});
  expected.push_back({11, 'W', "20 more lines from here on with a '/' that cuts code"});
  expect_findings(findings, expected, "30 bad lines");
}

TEST(FileRules, ABinaryFileGetsOneWarningInPlaceOfOneALine) {
  std::string junk;
  for (int i = 0; i < 200; ++i) junk += std::string("\x01\x00/\xFF\n", 5);
  std::string control = repeat("int a;\x1B\x02\n", 10);  // no NUL, but no text either
  Findings algorithm, list, information, mostly_control;
  check::check_algorithm("a/1.txt", junk, algorithm);
  expect_findings(algorithm, {{41, 'W', "has 200 lines"}, {0, 'W', "not a text file"}},
                  "algorithm");
  check::check_list("a/list.txt", "2\n" + junk, list);
  expect_findings(list, {{0, 'W', "not a text file"}, {4, 'W', "198 lines after the last title"}},
                  "list");
  check::check_information("home/oautorze.txt", junk, 14, information);
  expect_findings(information, {{15, 'W', "never shown"}, {0, 'W', "not a text file"}},
                  "information");
  // The control file's ten lines draw only the one warning, even though none of its lines is too
  // long or too many.
  check::check_algorithm("a/1.txt", control, mostly_control);
  expect_findings(mostly_control, {{0, 'W', "not a text file"}}, "no NUL");
  // Bytes above 0x7F in a line ending with CRLF must not make looks_binary true.
  EXPECT_FALSE(check::looks_binary("ZA\xC5\xBB\xC3\x93\xC5\x81\xC4\x86 GESLA JAZN\r\n"));
}

TEST(ListRules, EachRuleOnASmallFile) {
  // The count is taken from the first line that is not blank, and text may follow it on that line;
  // it must lie between 0 and 9. The out-of-range rows say what the list screen then does: 10
  // shows ten titles with no key for the tenth, 12 shows only the first 10, a negative count shows
  // none, and a value beyond 32 bits is read as 2147483647. A byte order mark in front of the
  // digits leaves no number, so the screen reads 0.
  const std::vector<Case> cases = {
      {"clean", "3\nA\nB (C)\nD\n", {}},
      {"count behind empty lines, text after it", "\r\n\n  3 ALGORYTMY\nA\nB\nC\n", {}},
      {"count 0", "0\n", {}},
      {"empty", "", {{1, 'E', "no count"}}},
      {"blank", " \n\t\n", {{1, 'E', "no count"}}},
      {"letters", "\nabc\nA\n", {{2, 'E', "no count: the file must begin"}}},
      {"byte order mark", "\xEF\xBB\xBF" "2\r\nA\r\nB\r\n",
       {{1, 'E', "not \"\\xEF\\xBB\\xBF2\"; the list screen reads a count of 0 and shows no "
                 "algorithms; the file begins with a UTF-8 byte order mark"}}},
      {"sign only", "-\nA\n", {{1, 'E', "no count"}}},
      {"ten", "10\nA\nB\nC\nD\nE\nF\nG\nH\nI\nJ\n",
       {{1, 'E', "\"10\" is out of range: a topic holds 0 to 9 algorithms; the list shows 10 "
                 "titles, and no key chooses title 10"}}},
      {"twelve", "12\nA\n", {{1, 'E', "the list shows only the first 10 titles"}}},
      {"negative", "-1\n", {{1, 'E', "\"-1\" is out of range: a topic holds 0 to 9 algorithms; "
                                     "the list shows no algorithms"}}},
      {"beyond 32 bits", "99999999999\nA\n",
       {{1, 'E', "\"99999999999\" is out of range: a topic holds 0 to 9 algorithms; the program "
                 "reads it as 2147483647 and stops reading the file there, so the list shows 10 "
                 "empty titles"}}},
      {"below 32 bits", "-99999999999\n", {{1, 'E', "the list shows no algorithms"}}},
      {"too few titles", "3\nA\nB\n", {{4, 'E', "the count is 3 but only 2 title lines"}}},
      {"no title at all", "2", {{2, 'E', "only 0 title lines"}}},
      {"lines after the last title", "2\nA\nB\nC\nD\n",
       {{4, 'W', "2 lines after the last title the count (2) covers"}}},
      {"lower case", "2\nALGORYTM\nSito eratostenesa\n",
       {{3, 'W', "\"Sito eratostenesa\" is not in upper case"}}},
      {"empty title", "2\nA\n  \n", {{3, 'W', "title of algorithm 2 is empty"}}},
      {"68 columns", "1\n" + std::string(68, 'A') + "\n", {}},
      {"69 columns", "1\n" + std::string(69, 'A') + "\n", {{2, 'W', "69 columns wide"}}},
      {"diacritics", "1\nZA\xC5\xBB\xC3\x93\xC5\x81\xC4\x86\n",
       {{2, 'W', "byte 0xC5 at column 3 and 7 more bytes"}}},
  };
  // Each row goes through check_list under the same path with a fresh Findings.
  for (const Case& c : cases) {
    Findings findings;
    check::check_list("a/list.txt", c.bytes, findings);
    expect_findings(findings, c.expected, c.name);
  }
}

TEST(ListRules, GivesTheCountAndTitlesTheScreenReads) {
  Findings findings;
  // The count 2 is read from " 2 x" after a blank line. Only the 2 titles it covers are returned:
  // "FIRST " keeps its trailing blank, and THIRD, which lies past the count, is dropped.
  check::ListContent content = check::check_list("l", "\n 2 x\nFIRST \nSECOND\nTHIRD\n", findings);
  ASSERT_TRUE(content.count.has_value());
  EXPECT_EQ(*content.count, 2);
  EXPECT_EQ(content.titles, (std::vector<std::string>{"FIRST ", "SECOND"}));

  // A count out of range or not a number gives no value at all, not 0. The findings are reused
  // here because only the returned count is looked at.
  EXPECT_FALSE(check::check_list("l", "12\n", findings).count.has_value());
  EXPECT_FALSE(check::check_list("l", "x\n", findings).count.has_value());
}

TEST(InformationRules, EachRuleOnASmallFile) {
  std::string line = "TEKST\n";
  const std::vector<Case> cases = {
      {"exactly 15 lines", repeat(line, 15), {}},
      {"15 lines, the last without a break", repeat(line, 14) + "TEKST", {}},
      {"empty lines count", repeat("\n", 15), {}},
      {"14 lines", repeat(line, 14), {{0, 'E', "has 14 lines; its screen shows 15"}}},
      {"empty", "", {{0, 'E', "has 0 lines"}}},
      {"17 lines", repeat(line, 17), {{16, 'W', "lines after line 15 are never shown"}}},
      {"78 columns", std::string(78, 'A') + "\n" + repeat(line, 14), {}},
      {"79 columns", repeat(line, 2) + std::string(79, 'A') + "\n" + repeat(line, 12),
       {{3, 'W', "79 columns wide; the screen has room for 78"}}},
      {"a byte", repeat(line, 4) + "\x7F\n" + repeat(line, 10), {{5, 'W', "byte 0x7F"}}},
      // Lines that are never shown are not held to the screen's rules.
      {"bad line never shown", repeat(line, 15) + "\x01\n",
       {{16, 'W', "never shown"}}},
  };
  for (const Case& c : cases) {
    Findings findings;
    // The 15 passed here is the screen height that every row's line numbers and messages are
    // measured against.
    check::check_information("home/oprogramie.txt", c.bytes, 15, findings);
    expect_findings(findings, c.expected, c.name);
  }
}

TEST(ProgressRules, EachRuleOnASmallFile) {
  // A row is nine 0 marks closed by the 2 that ends it, written with CRLF. The messages name 6
  // topics, and kTopicCount rows of this make a file with nothing to report.
  const std::string nine = "0 0 0 0 0 0 0 0 0 2\r\n";
  const std::string all = repeat(nine, kTopicCount);
  const std::string but_one = repeat(nine, kTopicCount - 1);
  // Each topic's list names 9 algorithms, so every row must hold exactly 9 marks. Two marks in row
  // 3 leave algorithms 3 to 9 unlearned, and 11 marks in row 6 keep only the first 9.
  const std::array<std::optional<int>, kTopicCount> counts = {9, 9, 9, 9, 9, 9};
  const std::vector<Case> cases = {
      {"as the program writes it", all, {}},
      {"any white space between values",
       "0 1\t0\n0 0\r\n0\r0 0 0 2 " + repeat("0 1 0 0 0 0 0 0 0 2 ", kTopicCount - 1), {}},
      {"learned marks", repeat("1 1 1 1 1 1 1 1 1 2\n", kTopicCount), {}},
      {"a row too short", repeat(nine, 2) + "0 0 2\n" + repeat(nine, 3),
       {{3, 'E', "row 3 (ALGORYTMY NUMERYCZNE) has 2 marks but its list names 9 algorithms: the "
                 "list screen shows algorithms 3 to 9 unlearned"}}},
      {"a row too long", but_one + "0 0 0 0 0 0 0 0 0 0 0 2\n",
       {{6, 'E', "has 11 marks; a row holds at most 9: the program keeps the first 9"}}},
      {"a row short of its end", but_one,
       {{0, 'E', "holds 5 complete rows; it needs one for each of the 6 topics, each ending in 2: "
                 "the program reads up to the end of the file, and row 6 (ALGORYTMY BADAJACE "
                 "WLASNOWCI GEOMETRYCZNE) has no marks"}}},
      {"the last row cut", but_one + "1 0 0",
       {{0, 'E', "holds 5 complete rows; it needs one for each of the 6 topics, each ending in 2: "
                 "the program reads up to the end of the file, and row 6 (ALGORYTMY BADAJACE "
                 "WLASNOWCI GEOMETRYCZNE) ends with the 3 marks read before it"}}},
      {"empty", "", {{0, 'E', "holds 0 complete rows"}}},
      {"seven rows", repeat(nine, kTopicCount + 1),
       {{7, 'E', "text after the last row: the program reads 6 rows and never reads this"}}},
      {"junk after the rows", all + "\nkoniec\n", {{8, 'E', "after the last row"}}},
      {"a word", nine + "0 0 x 0 2\n" + repeat(nine, 4),
       {{2, 'E', "\"x\" is not an integer the program can read: it stops reading the file "
                 "there; row 2 (ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)) ends with the "
                 "2 marks read before it, and the rows behind it have no marks"}}},
      // The program reads the 1 and stops at the x: the second mark is learned.
      {"letters after digits", "0 1x 2\n" + but_one,
       {{1, 'E', "\"x\" is not an integer the program can read: it stops reading the file "
                 "there; row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH) ends with the 2 marks read "
                 "before it"}}},
      {"a number beyond 32 bits", "99999999999 2\n" + but_one,
       {{1, 'E', "\"99999999999\" is a number beyond the 32-bit range the program reads: it "
                 "stops reading the file there; row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH) and the "
                 "rows behind it have no marks"}}},
      {"a lone sign", "0 - 2\n" + but_one, {{1, 'E', "\"-\" is not an integer"}}},
      {"byte order mark", "\xEF\xBB\xBF" + all,
       {{1, 'E', "\"\\xEF\\xBB\\xBF0\" is not an integer the program can read: it stops "
                 "reading the file there; row 1 (ALGORYTMY NA LICZBACH CALKOWITYCH) and the rows "
                 "behind it have no marks; the file begins with a UTF-8 byte order mark"}}},
      {"a mark of 5", repeat(nine, 3) + "0 0 0 5 0 0 0 0 0 2\n" + repeat(nine, 2),
       {{4, 'W', "mark 5 for algorithm 4 in row 4 (ALGORYTMY NA TEKSTACH) is neither 0 nor 1"}}},
      {"signed values", "+0 -1 0 0 0 0 0 0 0 +2\n" + but_one,
       {{1, 'W', "mark -1 for algorithm 2"}}},
      {"a mark on the line of its row's end", "0 0 0 0 0 0 0 0\n7 2\n" + but_one,
       {{2, 'W', "mark 7 for algorithm 9 in row 1"}}},
  };
  // Each row goes to check_progress with the same list counts and a fresh Findings.
  for (const Case& c : cases) {
    Findings findings;
    check::check_progress("home/staty.txt", c.bytes, counts, findings);
    expect_findings(findings, c.expected, c.name);
  }
}

TEST(ProgressRules, RowsOfTopicsWithoutACountAreNotCompared) {
  // A topic with no count, as check_list returns for a count it cannot read, is not compared, so
  // row 2 passes with 5 marks. A count of 0 takes the row "2" with no marks at all, and a count of
  // 1 takes "1 2".
  std::array<std::optional<int>, kTopicCount> counts = {2, std::nullopt, 0, 9, 1, 3};
  Findings findings;
  check::check_progress("home/staty.txt",
                        "0 0 2\n0 0 0 0 0 2\n2\n0 0 0 0 0 0 0 0 0 2\n1 2\n0 0 0 2\n", counts,
                        findings);
  expect_findings(findings, {}, "counts 2, none, 0, 9, 1, 3");

  counts[1] = 4;
  Findings mismatch;
  check::check_progress("home/staty.txt",
                        "0 0 2\n0 0 0 0 0 2\n2\n0 0 0 0 0 0 0 0 0 2\n1 2\n0 0 0 2\n", counts,
                        mismatch);
  expect_findings(mismatch, {{2, 'E', "has 5 marks but its list names 4 algorithms"}},
                  "count 4 for row 2");
}

}  // namespace
