// Algorithms on texts: every shipped file is compiled here in a namespace of
// its own and checked on seeded random texts against the standard library
// or a reference written another way, and on the edges (empty text, one
// character, bytes above 127, the largest values an ONP expression takes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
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

TEST(Teksty_Palindrom, KnownWords) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {
      {"", true},
      {"a", true},
      {"ab", false},
      {"kajak", true},
      {"abba", true},
      {"abca", false},
      {"Kajak", false},               // letter case counts
      {"kobyla ma maly bok", false},  // so do blanks
      {"a a", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(t3_1::czyPalindrom(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Teksty_Palindrom, AgreesWithTheReversedText) {
  std::mt19937 gen(301);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 4000; ++trial) {
    std::string word = randomText(gen, trial % 2 ? "ab" : bytes, 9);
    if (trial % 3 == 0) word += reversed(word.substr(0, word.size() - trial % 2));
    EXPECT_EQ(t3_1::czyPalindrom(word), word == reversed(word)) << word;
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

// Alphabetical order by the place of each letter in the alphabet, a word
// that begins another in front of it: a reference that never compares
// character codes.
bool alphabeticallyBefore(const std::string& a, const std::string& b) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  std::vector<std::size_t> pa, pb;
  for (char c : a) pa.push_back(alphabet.find(c));
  for (char c : b) pb.push_back(alphabet.find(c));
  return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}

TEST(Teksty_SortowanieSlow, KnownLists) {
  using V = std::vector<std::string>;
  struct Case {
    V words, sorted;
  };
  const Case cases[] = {
      {{}, {}},
      {{"kot"}, {"kot"}},
      {{"kotek", "kot", "ala", "kot"}, {"ala", "kot", "kot", "kotek"}},  // a beginning first
      {{"kot", "kos", "koc"}, {"koc", "kos", "kot"}},  // the first differing letter
      {{"zebra", "Zebra", "ala", "Ala"}, {"Ala", "Zebra", "ala", "zebra"}},  // capitals first
      {{"c", "b", "a"}, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    V words = c.words;
    t3_4::sortujSlowa(words);
    EXPECT_EQ(words, c.sorted);
  }
}

TEST(Teksty_SortowanieSlow, LowerCaseWordsInTheOrderOfTheAlphabet) {
  std::mt19937 gen(304);
  std::string ascii;
  for (int c = 1; c < 128; ++c) ascii += static_cast<char>(c);
  for (int trial = 0; trial < 2000; ++trial) {
    const bool lower = trial % 2 == 0;
    std::vector<std::string> words(gen() % 12);
    for (auto& w : words) w = randomText(gen, lower ? "abkyz" : ascii, 5);
    if (words.size() > 2) words[1] = words[0] + randomText(gen, "ab", 2);  // one begins another
    std::vector<std::string> sorted = words;
    t3_4::sortujSlowa(sorted);
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), words.begin(), words.end()));
    if (lower) {
      EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), alphabeticallyBefore));
    } else {
      std::sort(words.begin(), words.end());  // by character codes
      EXPECT_EQ(sorted, words);
    }
  }
}

TEST(Teksty_Czestosc, AgreesWithCountingEachLetter) {
  EXPECT_EQ(t3_5::czestoscLiter(""), std::vector<int>(26, 0));
  EXPECT_EQ(t3_5::czestoscLiter("123 @[`{"), std::vector<int>(26, 0));  // neighbours of the letters
  std::vector<int> az(26, 0);
  az[0] = 2;
  az[25] = 2;
  EXPECT_EQ(t3_5::czestoscLiter("aAzZ"), az);
  std::mt19937 gen(305);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, trial % 2 ? "aAbBzZ @" : bytes, 40);
    std::vector<int> expected(26);
    for (int l = 0; l < 26; ++l)
      expected[l] = static_cast<int>(std::count(text.begin(), text.end(), 'a' + l) +
                                     std::count(text.begin(), text.end(), 'A' + l));
    EXPECT_EQ(t3_5::czestoscLiter(text), expected) << text;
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
  EXPECT_EQ(t3_7::naMale("Ala MA 2 Koty!"), "ala ma 2 koty!");
  EXPECT_EQ(t3_7::naWielkie("@[`{"), "@[`{");
  std::mt19937 gen(307);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, trial % 2 ? "aAzZ b1" : bytes, 20);
    std::string upper = text, lower = text;
    for (char& c : upper)
      if (static_cast<unsigned char>(c) < 128) c = static_cast<char>(std::toupper(c));
    for (char& c : lower)
      if (static_cast<unsigned char>(c) < 128) c = static_cast<char>(std::tolower(c));
    EXPECT_EQ(t3_7::naWielkie(text), upper) << text;
    EXPECT_EQ(t3_7::naMale(text), lower) << text;
  }
}

// ONP: the value of an expression read from a stream of its text.
long long onp(const std::string& expression) {
  std::istringstream in(expression);
  return t3_8::wartoscONP(in);
}

TEST(Teksty_ONP, KnownExpressions) {
  struct Case {
    const char* expression;
    long long expected;
  };
  const Case cases[] = {
      {"7", 7},
      {"2 3 + 4 *", 20},
      {"2 3 4 * +", 14},
      {"4 10 -", -6},  // the order of the arguments matters
      {"-5", -5},
      {"+5 1 -", 4},  // signed numbers; a lone sign is an operation
      {"-5 -5 -", 0},
      {"  12 \t 30\n+\r\n", 42},  // any white space parts the elements
      {"\v1\f2 +", 3},
      {"1000 1000 * 1000 * 1000 * 1000 * 1000 *", 1000000000000000000LL},
      {"-1000 1000 * 1000 * 1000 * 1000 * 1000 *", -1000000000000000000LL},
      {"-1000 -1000 - 1000 1000 - -", 0},
      // ':' divides, its quotient cut towards zero; by 0 it gives 0
      {"7 2 :", 3},
      {"-7 2 :", -3},
      {"7 -2 :", -3},
      {"-7 -2 :", 3},
      {"6 3 :", 2},
      {"1 2 :", 0},
      {"5 0 :", 0},
      {"0 0 :", 0},
      {"5 3 3 - :", 0},
      {"5 0 : 4 +", 4},
      {"1000 1000 * 1000 * 1000 * 1000 * 1000 * 7 :", 142857142857142857LL},
      {"-1000 1000 * 1000 * 1000 * 1000 * 1000 * -1 :", 1000000000000000000LL},
  };
  for (const auto& c : cases)
    EXPECT_EQ(onp(c.expression), c.expected) << '"' << c.expression << '"';
}

// A random expression tree with the given number of numbers, written in ONP
// into `tokens`; its value computed with the language's own operators, a
// division by 0 taken as 0.
long long randomExpression(std::mt19937& gen, int numbers, std::vector<std::string>& tokens) {
  if (numbers == 1) {
    std::uniform_int_distribution<int> small(-3, 3), wide(-1000, 1000);
    long long x = gen() % 2 ? small(gen) : wide(gen);
    if (gen() % 8 == 0) x = gen() % 2 ? 1000 : -1000;
    tokens.push_back((x >= 0 && gen() % 4 == 0 ? "+" : "") + std::to_string(x));
    return x;
  }
  const int left = std::uniform_int_distribution<int>(1, numbers - 1)(gen);
  const long long a = randomExpression(gen, left, tokens);
  const long long b = randomExpression(gen, numbers - left, tokens);
  const char op = "+-*:"[gen() % 4];
  tokens.push_back(std::string(1, op));
  if (op == ':') return b == 0 ? 0 : a / b;
  return op == '+' ? a + b : op == '-' ? a - b : a * b;
}

TEST(Teksty_ONP, RandomExpressionsAgainstTheirTrees) {
  std::mt19937 gen(308);
  const std::string white = " \t\n\r\v\f";
  for (int trial = 0; trial < 5000; ++trial) {
    std::vector<std::string> tokens;
    const long long expected = randomExpression(gen, 1 + trial % 6, tokens);
    std::string text = randomText(gen, white, 2);
    for (const auto& t : tokens)
      text += t + white[gen() % white.size()] + randomText(gen, white, 2);
    EXPECT_EQ(onp(text), expected) << text;
  }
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

TEST(Teksty_Rzymskie, EveryNumberOfTheRange) {
  EXPECT_EQ(t3_9::naRzymska(1994), "MCMXCIV");
  EXPECT_EQ(t3_9::naRzymska(3999), "MMMCMXCIX");
  EXPECT_EQ(t3_9::naRzymska(0), "");
  for (int n = 1; n <= 3999; ++n) ASSERT_EQ(t3_9::naRzymska(n), romanReference(n)) << n;
}

}  // namespace
