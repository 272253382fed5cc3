// Algorithms on texts: every shipped file is compiled here and its functions
// are run on ordinary cases and on the edges (empty text, one character).
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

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

struct TextCase {
  const char* text;
  bool expected;
};

TEST(Teksty_Palindrom, WordsOfEveryLength) {
  const TextCase cases[] = {
      {"", true},       {"a", true},      {"aa", true},   {"ab", false},
      {"aba", true},    {"abca", false},  {"kajak", true}, {"kajaki", false},
      {"abba", true},   {"abab", false},  {"Kajak", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(t3_1::czyPalindrom(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Teksty_Palindrom, SentenceIgnoresCaseBlanksAndPunctuation) {
  const TextCase cases[] = {
      {"Kobyla ma maly bok", true},
      {"Kajak", true},
      {"A to idiota.", true},
      {"Ala ma kota", false},
      {"", true},
      {" ,. !", true},
      {"Ab, c!", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(t3_1::czyPalindromZdanie(c.text), c.expected)
        << '"' << c.text << '"';
}

TEST(Teksty_Anagram, PairsOfTexts) {
  struct Case {
    const char* a;
    const char* b;
    bool expected;
  };
  const Case cases[] = {
      {"", "", true},
      {"a", "a", true},
      {"a", "b", false},
      {"kot", "tok", true},
      {"listen", "silent", true},
      {"aab", "abb", false},  // same letters, other counts
      {"abc", "abcd", false},
      {"Kot", "tok", false},  // case matters
      {"a b", "ba ", true},   // blanks are characters too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t3_2::czyAnagram(c.a, c.b), c.expected) << c.a << " | " << c.b;
    EXPECT_EQ(t3_2::czyAnagram(c.b, c.a), c.expected) << c.b << " | " << c.a;
  }
}

TEST(Teksty_Anagram, BytesAboveAsciiAreCounted) {
  const std::string a = "\xC4\x85x";
  EXPECT_TRUE(t3_2::czyAnagram(a, "x\xC4\x85"));
  EXPECT_FALSE(t3_2::czyAnagram(a, "x\xC4\x86"));
}

TEST(Teksty_Wzorzec, FindsEveryOccurrence) {
  using V = std::vector<std::size_t>;
  EXPECT_EQ(t3_3::szukajWzorca("ala ma kota, ala ma psa", "ala"), (V{0, 13}));
  EXPECT_EQ(t3_3::szukajWzorca("aaaa", "aa"), (V{0, 1, 2}));  // overlapping
  EXPECT_EQ(t3_3::szukajWzorca("abcabc", "c"), (V{2, 5}));
  EXPECT_EQ(t3_3::szukajWzorca("abc", "abc"), (V{0}));
  EXPECT_EQ(t3_3::szukajWzorca("abc", "abd"), V{});
  EXPECT_EQ(t3_3::szukajWzorca("ab", "abc"), V{});  // pattern longer
  EXPECT_EQ(t3_3::szukajWzorca("", "a"), V{});
  EXPECT_EQ(t3_3::szukajWzorca("xyzab", "ab"), (V{3}));  // at the very end
}

TEST(Teksty_Wzorzec, EmptyPatternFitsAtEveryPosition) {
  using V = std::vector<std::size_t>;
  EXPECT_EQ(t3_3::szukajWzorca("abc", ""), (V{0, 1, 2, 3}));
  EXPECT_EQ(t3_3::szukajWzorca("", ""), (V{0}));
}

TEST(Teksty_Wzorzec, AgreesWithStringFind) {
  const std::string text = "abracadabra abrakadabra";
  for (const char* pattern : {"a", "ab", "abra", "cad", "ra ", "bra", "z"}) {
    std::vector<std::size_t> expected;
    for (auto p = text.find(pattern); p != std::string::npos;
         p = text.find(pattern, p + 1))
      expected.push_back(p);
    EXPECT_EQ(t3_3::szukajWzorca(text, pattern), expected) << pattern;
  }
}

TEST(Teksty_Leksykograficzny, AgreesWithStringCompare) {
  const std::vector<std::string> words = {
      "", "a", "A", "ab", "abc", "abd", "b", "ba", "kot", "kota", "Kot", "z"};
  for (const auto& a : words) {
    for (const auto& b : words) {
      const int c = a.compare(b);
      const int expected = (c > 0) - (c < 0);
      EXPECT_EQ(t3_4::porownajTeksty(a, b), expected)
          << '"' << a << "\" vs \"" << b << '"';
    }
  }
}

TEST(Teksty_Leksykograficzny, PrefixComesFirst) {
  EXPECT_EQ(t3_4::porownajTeksty("kot", "kotek"), -1);
  EXPECT_EQ(t3_4::porownajTeksty("kotek", "kot"), 1);
  EXPECT_EQ(t3_4::porownajTeksty("", "a"), -1);
  EXPECT_EQ(t3_4::porownajTeksty("", ""), 0);
}

TEST(Teksty_Czestosc, CountsLettersOfBothCases) {
  const std::vector<int> ile = t3_5::czestoscLiter("Ala ma Kota, 3 psy!");
  ASSERT_EQ(ile.size(), 26u);
  std::vector<int> expected(26, 0);
  expected['a' - 'a'] = 4;
  expected['l' - 'a'] = 1;
  expected['m' - 'a'] = 1;
  expected['k' - 'a'] = 1;
  expected['o' - 'a'] = 1;
  expected['t' - 'a'] = 1;
  expected['p' - 'a'] = 1;
  expected['s' - 'a'] = 1;
  expected['y' - 'a'] = 1;
  EXPECT_EQ(ile, expected);
}

TEST(Teksty_Czestosc, AlphabetEdgesAndEmptyText) {
  const std::vector<int> ile = t3_5::czestoscLiter("aAzZz");
  EXPECT_EQ(ile[0], 2);
  EXPECT_EQ(ile[25], 3);
  EXPECT_EQ(t3_5::czestoscLiter(""), std::vector<int>(26, 0));
  EXPECT_EQ(t3_5::czestoscLiter("@[`{"), std::vector<int>(26, 0));
}

TEST(Teksty_Czestosc, MostFrequentLetter) {
  struct Case {
    const char* text;
    char expected;
  };
  const Case cases[] = {
      {"Ala ma kota", 'a'}, {"zzz a", 'z'}, {"ZzA", 'z'},
      {"ba", 'a'},  // tie goes to the earlier letter
      {"x", 'x'},   {"", ' '},              {"123 !?", ' '},
  };
  for (const auto& c : cases)
    EXPECT_EQ(t3_5::najczestszaLitera(c.text), c.expected)
        << '"' << c.text << '"';
}

TEST(Teksty_Slowa, CountsWordsBetweenBlanks) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"", 0},
      {"a", 1},
      {"   ", 0},
      {"Ala ma kota", 3},
      {"  Ala   ma  kota  ", 3},
      {"jeden\tdwa\ntrzy", 3},
      {"\n\t \n", 0},
      {"slowo,przecinek", 1},  // a comma does not part words
  };
  for (const auto& c : cases)
    EXPECT_EQ(t3_6::liczbaSlow(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Teksty_WielkoscLiter, UpperAndLower) {
  EXPECT_EQ(t3_7::naWielkie("Ala ma 2 koty!"), "ALA MA 2 KOTY!");
  EXPECT_EQ(t3_7::naMale("Ala MA 2 Koty!"), "ala ma 2 koty!");
  EXPECT_EQ(t3_7::naWielkie("az@[`{"), "AZ@[`{");  // neighbours of letters
  EXPECT_EQ(t3_7::naMale("AZ@[`{"), "az@[`{");
  EXPECT_EQ(t3_7::naWielkie(""), "");
  EXPECT_EQ(t3_7::naMale(""), "");
  const std::string all = "The Quick Brown Fox 123";
  EXPECT_EQ(t3_7::naMale(t3_7::naWielkie(all)), t3_7::naMale(all));
}

TEST(Teksty_WielkoscLiter, CapitalAtStartOfEachWord) {
  EXPECT_EQ(t3_7::wielkieNaPoczatkuSlow("ala ma KOTA"), "Ala Ma Kota");
  EXPECT_EQ(t3_7::wielkieNaPoczatkuSlow("  dwie  spacje "), "  Dwie  Spacje ");
  EXPECT_EQ(t3_7::wielkieNaPoczatkuSlow("x"), "X");
  EXPECT_EQ(t3_7::wielkieNaPoczatkuSlow("3kota"), "3kota");
  EXPECT_EQ(t3_7::wielkieNaPoczatkuSlow(""), "");
}

TEST(Teksty_ONP, EvaluatesExpressions) {
  struct Case {
    const char* expression;
    long long expected;
  };
  const Case cases[] = {
      {"7", 7},
      {"2 3 +", 5},
      {"2 3 + 4 *", 20},
      {"2 3 4 * +", 14},
      {"10 4 -", 6},  // order of the arguments matters
      {"4 10 -", -6},
      {"5 1 2 + 4 * + 3 -", 14},
      {"  12   30  + ", 42},
      {"-3 4 *", -12},
      {"1000000 1000000 *", 1000000000000LL},
  };
  for (const auto& c : cases)
    EXPECT_EQ(t3_8::wartoscONP(c.expression), c.expected) << c.expression;
}

TEST(Teksty_Rzymskie, KnownNumbers) {
  struct Case {
    int number;
    const char* roman;
  };
  const Case cases[] = {
      {1, "I"},       {3, "III"},      {4, "IV"},        {5, "V"},
      {9, "IX"},      {14, "XIV"},     {40, "XL"},       {49, "XLIX"},
      {90, "XC"},     {400, "CD"},     {900, "CM"},      {1994, "MCMXCIV"},
      {2024, "MMXXIV"}, {3888, "MMMDCCCLXXXVIII"},      {3999, "MMMCMXCIX"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t3_9::naRzymska(c.number), c.roman) << c.number;
    EXPECT_EQ(t3_9::zRzymskiej(c.roman), c.number) << c.roman;
  }
}

TEST(Teksty_Rzymskie, RoundTripOverWholeRange) {
  for (int n = 1; n <= 3999; ++n)
    ASSERT_EQ(t3_9::zRzymskiej(t3_9::naRzymska(n)), n);
}

TEST(Teksty_Rzymskie, EdgesOutsideTheRange) {
  EXPECT_EQ(t3_9::naRzymska(0), "");
  EXPECT_EQ(t3_9::zRzymskiej(""), 0);
  EXPECT_EQ(t3_9::wartoscZnaku('Q'), 0);
}

}  // namespace
