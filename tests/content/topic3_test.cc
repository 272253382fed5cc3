// Algorithms on texts: every shipped file is compiled here in a namespace of
// its own and checked on seeded random texts against the standard library
// or a reference written another way, and on the edges (empty text, one
// character, bytes above 127).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "random_text.h"
#include "time_limit.h"

namespace t3_1 {
#include "ALGORYTMY NA TEKSTACH/1.txt"
}
namespace t3_2 {
#include "ALGORYTMY NA TEKSTACH/2.txt"
}
namespace t3_3 {
#include "ALGORYTMY NA TEKSTACH/3.txt"
}
namespace t3_4 {
#include "ALGORYTMY NA TEKSTACH/4.txt"
}
namespace t3_5 {
#include "ALGORYTMY NA TEKSTACH/5.txt"
}
namespace t3_6 {
#include "ALGORYTMY NA TEKSTACH/6.txt"
}
namespace t3_7 {
#include "ALGORYTMY NA TEKSTACH/7.txt"
}
namespace t3_8 {
#include "ALGORYTMY NA TEKSTACH/8.txt"
}
namespace t3_9 {
#include "ALGORYTMY NA TEKSTACH/9.txt"
}

namespace {

using content_testing::randomText;

// Every byte from 1 to 255, so that random texts meet signed chars too.
std::string allBytes() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

std::string reversed(const std::string& s) { return std::string(s.rbegin(), s.rend()); }

TEST(Teksty_Palindrom, KnownWordsAndSentences) {
  struct Case {
    const char* text;
    bool word, sentence;
  };
  const Case cases[] = {
      {"", true, true},
      {"a", true, true},
      {"ab", false, false},
      {"kajak", true, true},
      {"abba", true, true},
      {"abca", false, false},
      {"Kajak", false, true},  // a word keeps its case, a sentence does not
      {"Kobyla ma maly bok", false, true},
      {"A to idiota.", false, true},
      {"Ala ma kota", false, false},
      {" ,. !", false, true},  // no letters at all
      {"1a2", false, true},    // digits are not letters
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t3_1::czyPalindrom(c.text), c.word) << '"' << c.text << '"';
    EXPECT_EQ(t3_1::czyPalindromZdanie(c.text), c.sentence) << '"' << c.text << '"';
  }
}

TEST(Teksty_Palindrom, AgreesWithTheReversedText) {
  std::mt19937 gen(301);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 4000; ++trial) {
    std::string word = randomText(gen, trial % 2 ? "ab" : bytes, 9);
    if (trial % 3 == 0) word += reversed(word.substr(0, word.size() - trial % 2));
    EXPECT_EQ(t3_1::czyPalindrom(word), word == reversed(word)) << word;

    const std::string sentence = randomText(gen, "aAbB ,.1\xA5\xE1", 12);
    std::string letters;
    for (unsigned char c : sentence)
      if (c < 128 && std::isalpha(c)) letters += static_cast<char>(std::tolower(c));
    EXPECT_EQ(t3_1::czyPalindromZdanie(sentence), letters == reversed(letters)) << sentence;
  }
}

TEST(Teksty_Anagram, AgreesWithIsPermutation) {
  EXPECT_TRUE(t3_2::czyAnagram("", ""));
  EXPECT_TRUE(t3_2::czyAnagram("listen", "silent"));
  EXPECT_FALSE(t3_2::czyAnagram("aab", "abb"));  // the same letters, other counts
  EXPECT_FALSE(t3_2::czyAnagram("Kot", "tok"));  // case counts
  EXPECT_FALSE(t3_2::czyAnagram("abc", "abcd"));
  std::mt19937 gen(302);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 4000; ++trial) {
    const std::string a = randomText(gen, trial % 2 ? "abc " : bytes, 8);
    std::string b = a;
    std::shuffle(b.begin(), b.end(), gen);
    if (trial % 3 == 0 && !b.empty()) b[gen() % b.size()] = trial % 4 ? 'a' : '\xC4';
    if (trial % 5 == 0) b += 'c';
    const bool expected = std::is_permutation(a.begin(), a.end(), b.begin(), b.end());
    EXPECT_EQ(t3_2::czyAnagram(a, b), expected) << a << " | " << b;
    EXPECT_EQ(t3_2::czyAnagram(b, a), expected) << b << " | " << a;
  }
}

TEST(Teksty_Wzorzec, AgreesWithStringFind) {
  using V = std::vector<int>;
  EXPECT_EQ(t3_3::szukajWzorca("aaaa", "aa"), (V{0, 1, 2}));  // overlapping
  EXPECT_EQ(t3_3::szukajWzorca("abc", ""), (V{0, 1, 2, 3}));
  EXPECT_EQ(t3_3::szukajWzorca("", ""), (V{0}));
  EXPECT_EQ(t3_3::szukajWzorca("ab", "abc"), V{});
  content_testing::TimeLimit limit("szukajWzorca", std::chrono::seconds(120));
  std::mt19937 gen(303);
  for (int trial = 0; trial < 4000; ++trial) {
    const std::string text = randomText(gen, "ab", 30);
    const std::string pattern = randomText(gen, "ab", 4);
    V expected;
    for (auto p = text.find(pattern); p != std::string::npos; p = text.find(pattern, p + 1))
      expected.push_back(static_cast<int>(p));
    EXPECT_EQ(t3_3::szukajWzorca(text, pattern), expected) << text << " | " << pattern;
  }
}

TEST(Teksty_Leksykograficzny, AgreesWithStringCompareOnAscii) {
  EXPECT_EQ(t3_4::porownajTeksty("Zebra", "ala"), -1);  // by codes, not as a dictionary
  EXPECT_EQ(t3_4::porownajTeksty("kot", "kotek"), -1);
  EXPECT_EQ(t3_4::porownajTeksty("kotek", "kot"), 1);
  EXPECT_EQ(t3_4::porownajTeksty("", ""), 0);
  std::string ascii;
  for (int c = 0; c < 128; ++c) ascii += static_cast<char>(c);
  std::mt19937 gen(304);
  for (int trial = 0; trial < 6000; ++trial) {
    const std::string& alphabet = trial % 2 ? ascii : std::string("aAzZ");
    const std::string a = randomText(gen, alphabet, 5);
    const std::string b =
        trial % 3 ? randomText(gen, alphabet, 5) : a + randomText(gen, alphabet, 2);
    const int c = a.compare(b);
    EXPECT_EQ(t3_4::porownajTeksty(a, b), (c > 0) - (c < 0)) << a << " | " << b;
    EXPECT_EQ(t3_4::porownajTeksty(b, a), (c < 0) - (c > 0)) << b << " | " << a;
  }
}

TEST(Teksty_Czestosc, AgreesWithCountingEachLetter) {
  EXPECT_EQ(t3_5::czestoscLiter(""), std::vector<int>(26, 0));
  EXPECT_EQ(t3_5::najczestszaLitera(""), ' ');
  EXPECT_EQ(t3_5::najczestszaLitera("123 @[`{"), ' ');  // neighbours of the letters
  EXPECT_EQ(t3_5::najczestszaLitera("ba"), 'a');        // a tie goes to the earlier letter
  EXPECT_EQ(t3_5::najczestszaLitera("ZzA"), 'z');
  std::mt19937 gen(305);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, trial % 2 ? "aAbBzZ @" : bytes, 40);
    std::vector<int> expected(26);
    for (int l = 0; l < 26; ++l)
      expected[l] = static_cast<int>(std::count(text.begin(), text.end(), 'a' + l) +
                                     std::count(text.begin(), text.end(), 'A' + l));
    EXPECT_EQ(t3_5::czestoscLiter(text), expected) << text;
    const auto top = std::max_element(expected.begin(), expected.end());  // the first maximum
    const char letter = *top == 0 ? ' ' : static_cast<char>('a' + (top - expected.begin()));
    EXPECT_EQ(t3_5::najczestszaLitera(text), letter) << text;
  }
}

TEST(Teksty_Slowa, AgreesWithReadingWordsFromAStream) {
  EXPECT_EQ(t3_6::liczbaSlow(""), 0);
  EXPECT_EQ(t3_6::liczbaSlow("  Ala   ma  kota  "), 3);
  EXPECT_EQ(t3_6::liczbaSlow("jeden\r\ndwa \r\n trzy\r\n"), 3);  // Windows line ends
  EXPECT_EQ(t3_6::liczbaSlow("slowo,przecinek"), 1);             // a comma parts no words
  std::mt19937 gen(306);
  for (int trial = 0; trial < 4000; ++trial) {
    const std::string text = randomText(gen, " \t\n\rab,", 20);
    std::istringstream in(text);
    int expected = 0;
    for (std::string word; in >> word;) ++expected;
    EXPECT_EQ(t3_6::liczbaSlow(text), expected) << text;
  }
}

TEST(Teksty_WielkoscLiter, AgreesWithToupperAndTolower) {
  EXPECT_EQ(t3_7::naWielkie("Ala ma 2 koty!"), "ALA MA 2 KOTY!");
  EXPECT_EQ(t3_7::wielkieNaPoczatkuSlow("  ala MA kOTA "), "  Ala Ma Kota ");
  EXPECT_EQ(t3_7::wielkieNaPoczatkuSlow("3kota"), "3kota");
  std::mt19937 gen(307);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, trial % 2 ? "aAzZ b1" : bytes, 20);
    std::string upper = text, lower = text, title = text;
    for (char& c : upper)
      if (static_cast<unsigned char>(c) < 128) c = static_cast<char>(std::toupper(c));
    for (char& c : lower)
      if (static_cast<unsigned char>(c) < 128) c = static_cast<char>(std::tolower(c));
    // each word (a run without blanks): its first character upper, the rest lower
    for (std::size_t start = title.find_first_not_of(' '); start != std::string::npos;) {
      std::size_t end = std::min(title.find(' ', start), title.size());
      title.replace(start, end - start,
                    upper.substr(start, 1) + lower.substr(start + 1, end - start - 1));
      start = title.find_first_not_of(' ', end);
    }
    EXPECT_EQ(t3_7::naWielkie(text), upper) << text;
    EXPECT_EQ(t3_7::naMale(text), lower) << text;
    EXPECT_EQ(t3_7::wielkieNaPoczatkuSlow(text), title) << text;
  }
}

// ONP: the value of an expression, or nothing when it is rejected.
std::optional<long long> onp(const std::string& expression) {
  long long value = -424242;
  const bool ok = t3_8::wartoscONP(expression, value);
  if (!ok) {
    EXPECT_EQ(value, -424242) << "a rejected expression changed the result: " << expression;
    return std::nullopt;
  }
  return value;
}

TEST(Teksty_ONP, KnownExpressions) {
  struct Case {
    const char* expression;
    std::optional<long long> expected;
  };
  const Case cases[] = {
      {"7", 7},
      {"2 3 + 4 *", 20},
      {"2 3 4 * +", 14},
      {"4 10 -", -6},  // the order of the arguments matters
      {"7 2 :", 3},
      {"-7 2 :", -3},  // the fraction is cut off towards zero
      {"7 -2 :", -3},
      {"1 2 :", 0},
      {"12 4 : 2 :", 1},
      {"  12   30  + ", 42},
      {"+5 1 -", 4},
      {"-1000 -1000 * -1000 * -1000 * -1000 * -1000 *", 1000000000000000000LL},
      {"5 0 :", std::nullopt},  // division by zero
      {"1 1 - 1 1 - :", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"1 +", std::nullopt},
      {"1 2", std::nullopt},  // a number left without an operation
      {"1 2 + +", std::nullopt},
      {"2 3 /", std::nullopt},  // unknown elements
      {"2 3 x", std::nullopt},
      {"3x 1 +", std::nullopt},
      {"2.5 1 +", std::nullopt},
      {"1e3", std::nullopt},
      {"--5", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(onp(c.expression), c.expected) << '"' << c.expression << '"';
}

// A random expression tree with the given number of numbers, written in ONP
// into `tokens`; its value computed with the language's own operators, or
// nothing when some division has a zero divisor.
std::optional<long long> randomExpression(std::mt19937& gen, int numbers,
                                          std::vector<std::string>& tokens) {
  if (numbers == 1) {
    std::uniform_int_distribution<int> small(-3, 3), wide(-1000, 1000);
    const long long x = gen() % 2 ? small(gen) : wide(gen);
    tokens.push_back(std::to_string(x));
    return x;
  }
  const int left = std::uniform_int_distribution<int>(1, numbers - 1)(gen);
  const auto a = randomExpression(gen, left, tokens);
  const auto b = randomExpression(gen, numbers - left, tokens);
  const char op = "+-*:"[gen() % 4];
  tokens.push_back(std::string(1, op));
  if (!a || !b) return std::nullopt;
  switch (op) {
    case '+':
      return *a + *b;
    case '-':
      return *a - *b;
    case '*':
      return *a * *b;
  }
  if (*b == 0) return std::nullopt;
  return *a / *b;
}

std::string joined(const std::vector<std::string>& tokens, std::mt19937& gen) {
  std::string text(gen() % 2, ' ');
  for (const auto& t : tokens) text += t + std::string(1 + gen() % 3, ' ');
  return text;
}

TEST(Teksty_ONP, RandomExpressionsAgainstTheirTrees) {
  content_testing::TimeLimit limit("wartoscONP", std::chrono::seconds(120));
  std::mt19937 gen(308);
  int rejected = 0;
  for (int trial = 0; trial < 5000; ++trial) {
    std::vector<std::string> tokens;
    const auto expected = randomExpression(gen, 1 + trial % 6, tokens);
    EXPECT_EQ(onp(joined(tokens, gen)), expected) << joined(tokens, gen);
    rejected += !expected;
    // one element less leaves an operation without its argument or a
    // number without its operation: never a valid expression
    tokens.erase(tokens.begin() + gen() % tokens.size());
    EXPECT_EQ(onp(joined(tokens, gen)), std::nullopt) << joined(tokens, gen);
  }
  // both outcomes occur, so the division by zero path is exercised
  EXPECT_GT(rejected, 100);
  EXPECT_LT(rejected, 2500);
}

// Roman numerals digit by digit: a reference that shares no table walk with
// the taught code.
std::string romanReference(int n) {
  static const char* const thousands[] = {"", "M", "MM", "MMM"};
  static const char* const hundreds[] = {"",  "C",  "CC",  "CCC",  "CD",
                                         "D", "DC", "DCC", "DCCC", "CM"};
  static const char* const tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
  static const char* const units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  return std::string(thousands[n / 1000]) + hundreds[n / 100 % 10] + tens[n / 10 % 10] +
         units[n % 10];
}

TEST(Teksty_Rzymskie, EveryNumberBothWays) {
  content_testing::TimeLimit limit("naRzymska, zRzymskiej", std::chrono::seconds(120));
  EXPECT_EQ(t3_9::naRzymska(1994), "MCMXCIV");
  EXPECT_EQ(t3_9::naRzymska(0), "");
  EXPECT_EQ(t3_9::zRzymskiej(""), 0);
  for (int n = 1; n <= 3999; ++n) {
    const std::string roman = romanReference(n);
    ASSERT_EQ(t3_9::naRzymska(n), roman) << n;
    ASSERT_EQ(t3_9::zRzymskiej(roman), n) << roman;
  }
}

}  // namespace
