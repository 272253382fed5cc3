/*
 * Checks how typed code is compared with the model code: model lines are cut at their first slash,
 * blanks, tabs and line breaks are dropped from both sides, and score() then gives a verdict, a
 * length verdict, a count of matching bytes and a percentage. The tests normalise through the
 * helpers first and score the results, as scoring expects both texts already normalised.
 */
#include "exercise/scoring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each file line goes through model_line before it is appended, so anything from its first slash
// on is lost before blanks are dropped.
std::string normalised_model(const std::vector<std::string>& file_lines) {
  std::string out;
  for (const std::string& line : file_lines) append_normalised(out, model_line(line));
  return out;
}

// Typed lines are appended whole, so a comment the user types stays in the attempt and makes it
// longer than the model.
std::string normalised_attempt(const std::vector<std::string>& typed) {
  std::string out;
  for (const std::string& line : typed) append_normalised(out, line);
  return out;
}

// "x = a / b;" shows that any single slash cuts the line, not only "//".
TEST(Normalising, ModelLinesAreCutAtTheirFirstSlash) {
  struct Case {
    std::string file_line, model;
  } cases[] = {
      {"int a = 0; // start", "int a = 0; "},
      {"x = a / b;", "x = a "},
      {"// comment", ""},
      {"", ""},
      {"no slash", "no slash"},
      {"a/b/c", "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(model_line(c.file_line), c.model) << c.file_line;
}

TEST(Normalising, BlanksTabsAndLineBreaksNeverMatter) {
  EXPECT_EQ(normalised_attempt({"int a;"}), "inta;");
  EXPECT_EQ(normalised_attempt({"inta;"}), "inta;");
  EXPECT_EQ(normalised_attempt({"int", "a;"}), "inta;");
  EXPECT_EQ(normalised_attempt({" \t int\ta ; \t"}), "inta;");
  EXPECT_EQ(normalised_model({"int a;"}), "inta;");
  EXPECT_EQ(normalised_model({"", "// only a comment", "   \t"}), "");
  // Other control characters stay.
  EXPECT_EQ(normalised_attempt({"a\rb\vc"}), "a\rb\vc");
  // The attempt keeps what follows a '/'; the model drops it.
  EXPECT_EQ(normalised_model({"int a = 0; // start"}), "inta=0;");
  EXPECT_EQ(normalised_attempt({"int a = 0; // start"}), "inta=0;//start");
}

// Matching counts positions holding the same byte in both texts, not a common prefix: "int"
// against "Int" gives 2. Percent is matching times 100 over the model's length, rounded down:
// 2*100/3 gives 66.
TEST(Scoring, VerdictLengthVerdictScoreAndPercentage) {
  struct Case {
    std::string model, attempt;
    bool correct;
    LengthVerdict length;
    std::int64_t matching, percent;
  } cases[] = {
      {"abc", "abc", true, LengthVerdict::kMatches, 0, 0},
      {"", "", true, LengthVerdict::kMatches, 0, 0},
      {"abc", "abd", false, LengthVerdict::kMatches, 2, 66},
      {"abc", "ab", false, LengthVerdict::kTooShort, 2, 66},
      {"abc", "abcd", false, LengthVerdict::kTooLong, 3, 100},
      {"abc", "xabc", false, LengthVerdict::kTooLong, 0, 0},
      {"abc", "", false, LengthVerdict::kTooShort, 0, 0},
      {"int", "Int", false, LengthVerdict::kMatches, 2, 66},
      {"inta=0;", "inta=0;//start", false, LengthVerdict::kTooLong, 7, 100},
      // No model: no base for the percentage, which shows 0.
      {"", "abc", false, LengthVerdict::kTooLong, 0, 0},
  };
  for (const Case& c : cases) {
    Score r = score(c.model, c.attempt);
    SCOPED_TRACE(c.model + " vs " + c.attempt);
    EXPECT_EQ(r.correct, c.correct);
    EXPECT_EQ(r.model_length, static_cast<std::int64_t>(c.model.size()));
    // For a correct attempt only the verdict and the model's length are checked.
    if (c.correct) continue;
    EXPECT_EQ(r.length, c.length);
    EXPECT_EQ(r.matching, c.matching);
    EXPECT_EQ(r.percent, c.percent);
  }
}

// The product 29,999,999*100 is about 3e9, past the 32-bit signed limit, and
// 2,999,999,900/30,000,000 rounds down to 99.
TEST(Scoring, LongTextsDoNotOverflowThePercentage) {
  // 30 million matching bytes: times 100 is beyond 32 bits.
  std::string model(30'000'000, 'a');
  std::string attempt = model;
  attempt.back() = 'b';
  Score r = score(model, attempt);
  EXPECT_FALSE(r.correct);
  EXPECT_EQ(r.matching, 29'999'999);
  EXPECT_EQ(r.percent, 99);
}

TEST(Scoring, BytesAboveAsciiCompareAsBytes) {
  // Bytes are compared one by one: the first and third agree and the middle ones differ, so 2.
  Score r = score("\xc5\x82x", "\xc5\x81x");
  EXPECT_FALSE(r.correct);
  EXPECT_EQ(r.matching, 2);
}

}  // namespace
