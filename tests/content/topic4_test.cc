// Compression and encryption: every shipped file is compiled here; ciphers
// are checked on known examples and by encoding and decoding back.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace t4_1 {
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/1.txt"
}
namespace t4_2 {
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/2.txt"
}
namespace t4_3 {
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/3.txt"
}
namespace t4_4 {
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/4.txt"
}
namespace t4_5 {
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/5.txt"
}
namespace t4_6 {
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/6.txt"
}
namespace t4_7 {
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/7.txt"
}
namespace t4_8 {
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/8.txt"
}
namespace t4_9 {
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/9.txt"
}

namespace {

const std::string kPangram = "The quick brown fox jumps over the lazy dog, 1234!";

TEST(Szyfry_Cezar, KnownShifts) {
  struct Case {
    const char* plain;
    int key;
    const char* secret;
  };
  const Case cases[] = {
      {"ABC XYZ", 3, "DEF ABC"},  // wrap-around at Z
      {"abc xyz", 3, "def abc"},
      {"Ala ma kota!", 1, "Bmb nb lpub!"},
      {"HELLO", 26, "HELLO"},
      {"HELLO", 29, "KHOOR"},
      {"ABC", -1, "ZAB"},  // negative key wraps back
      {"ABC", -27, "ZAB"},
      {"a", 25, "z"},
      {"Zz", 1, "Aa"},
      {"123 @[`{", 5, "123 @[`{"},  // no letters, nothing moves
      {"", 7, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t4_1::szyfrujCezar(c.plain, c.key), c.secret) << c.plain << " " << c.key;
    EXPECT_EQ(t4_1::deszyfrujCezar(c.secret, c.key), c.plain) << c.secret << " " << c.key;
  }
}

TEST(Szyfry_Cezar, RoundTripForEveryKey) {
  for (int key = -60; key <= 60; ++key) {
    const std::string secret = t4_1::szyfrujCezar(kPangram, key);
    if (key % 26 != 0) {
      EXPECT_NE(secret, kPangram) << key;
    }
    EXPECT_EQ(t4_1::deszyfrujCezar(secret, key), kPangram) << key;
  }
}

TEST(Szyfry_Atbash, MirrorsTheAlphabet) {
  EXPECT_EQ(t4_2::atbash("ABCXYZ abcxyz"), "ZYXCBA zyxcba");
  EXPECT_EQ(t4_2::atbash("Hello, World!"), "Svool, Dliow!");
  EXPECT_EQ(t4_2::atbash("MN mn"), "NM nm");  // middle of the alphabet
  EXPECT_EQ(t4_2::atbash("09 @[`{"), "09 @[`{");
  EXPECT_EQ(t4_2::atbash(""), "");
  EXPECT_EQ(t4_2::atbash(t4_2::atbash(kPangram)), kPangram);
}

TEST(Szyfry_Vigenere, KnownExamples) {
  EXPECT_EQ(t4_3::szyfrujVigenere("ATTACKATDAWN", "LEMON"), "LXFOPVEFRNHR");
  // blanks and other characters use up no letter of the key
  EXPECT_EQ(t4_3::szyfrujVigenere("ATTACK AT DAWN!", "LEMON"), "LXFOPV EF RNHR!");
  EXPECT_EQ(t4_3::deszyfrujVigenere("LXFOPVEFRNHR", "LEMON"), "ATTACKATDAWN");
  EXPECT_EQ(t4_3::szyfrujVigenere("ZZZ", "B"), "AAA");  // wrap-around
  EXPECT_EQ(t4_3::szyfrujVigenere("HELLO", "A"), "HELLO");
  EXPECT_EQ(t4_3::szyfrujVigenere("HELLO", ""), "HELLO");
  EXPECT_EQ(t4_3::szyfrujVigenere("", "KLUCZ"), "");
  EXPECT_EQ(t4_3::szyfrujVigenere("abc", "KLUCZ"), "abc");  // only capitals
}

TEST(Szyfry_Vigenere, OneLetterKeyIsCaesar) {
  const std::string text = "ZAKODUJ TEN TEKST XYZ";
  for (int shift = 0; shift < 26; ++shift) {
    const std::string key(1, static_cast<char>('A' + shift));
    EXPECT_EQ(t4_3::szyfrujVigenere(text, key), t4_1::szyfrujCezar(text, shift)) << key;
  }
}

TEST(Szyfry_Vigenere, RoundTrip) {
  const std::string text = "W SZCZEBRZESZYNIE CHRZASZCZ BRZMI W TRZCINIE, 1898.";
  for (const char* key : {"A", "Z", "KLUCZ", "TAJNE", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
    EXPECT_EQ(t4_3::deszyfrujVigenere(t4_3::szyfrujVigenere(text, key), key), text) << key;
  }
}

TEST(Szyfry_Kolumnowy, KnownTables) {
  EXPECT_EQ(t4_4::szyfrujKolumnowo("ALAMAKOTA", 3), "AMOLATAKA");
  EXPECT_EQ(t4_4::szyfrujKolumnowo("ABCDEFG", 3), "ADGBECF");  // short last row
  EXPECT_EQ(t4_4::szyfrujKolumnowo("ABCDEF", 2), "ACEBDF");
  EXPECT_EQ(t4_4::deszyfrujKolumnowo("ADGBECF", 3), "ABCDEFG");
  EXPECT_EQ(t4_4::szyfrujKolumnowo("ABCDEF", 1), "ABCDEF");
  EXPECT_EQ(t4_4::szyfrujKolumnowo("ABC", 3), "ABC");
  EXPECT_EQ(t4_4::szyfrujKolumnowo("ABC", 10), "ABC");  // more columns than letters
  EXPECT_EQ(t4_4::szyfrujKolumnowo("", 4), "");
}

TEST(Szyfry_Kolumnowy, RoundTripForEveryWidthAndLength) {
  for (std::size_t length = 0; length <= kPangram.size(); ++length) {
    const std::string text = kPangram.substr(0, length);
    for (std::size_t k = 1; k <= 12; ++k) {
      const std::string secret = t4_4::szyfrujKolumnowo(text, k);
      ASSERT_EQ(secret.size(), text.size());
      ASSERT_EQ(t4_4::deszyfrujKolumnowo(secret, k), text) << length << " " << k;
    }
  }
}

TEST(Szyfry_Xor, KnownBytesAndHexView) {
  EXPECT_EQ(t4_5::szyfrXor("A", " "), "a");  // 0x41 ^ 0x20 = 0x61
  EXPECT_EQ(t4_5::szesnastkowo(t4_5::szyfrXor("abc", "\x01")), "606362");
  EXPECT_EQ(t4_5::szesnastkowo(t4_5::szyfrXor("KOT", "KOT")), "000000");
  EXPECT_EQ(t4_5::szesnastkowo(t4_5::szyfrXor("ABCD", "\x01\x02")), "40404246");
  EXPECT_EQ(t4_5::szyfrXor("tekst", ""), "tekst");
  EXPECT_EQ(t4_5::szyfrXor("", "klucz"), "");
}

TEST(Szyfry_Xor, HexDigitsOfEveryNibble) {
  EXPECT_EQ(t4_5::szesnastkowo(std::string("\x00\x0f\xf0\xff\x7e", 5)), "000FF0FF7E");
  EXPECT_EQ(t4_5::szesnastkowo("AZ"), "415A");
  EXPECT_EQ(t4_5::szesnastkowo(""), "");
}

TEST(Szyfry_Xor, RoundTripWithKeysOfAnyLength) {
  for (const char* key : {"k", "klucz", "bardzo dlugi klucz, dluzszy niz cokolwiek tutaj!!"}) {
    const std::string secret = t4_5::szyfrXor(kPangram, key);
    EXPECT_NE(secret, kPangram) << key;
    EXPECT_EQ(t4_5::szyfrXor(secret, key), kPangram) << key;
  }
}

TEST(Szyfry_Morse, KnownMessages) {
  EXPECT_EQ(t4_6::naMorsea("SOS"), "... --- ...");
  EXPECT_EQ(t4_6::naMorsea("ala ma"), ".- .-.. .- | -- .-");
  EXPECT_EQ(t4_6::naMorsea("E T"), ". | -");
  EXPECT_EQ(t4_6::naMorsea("Z, 9?"), "--.. |");  // other characters are dropped
  EXPECT_EQ(t4_6::naMorsea(""), "");
  EXPECT_EQ(t4_6::zMorsea("... --- ..."), "SOS");
  EXPECT_EQ(t4_6::zMorsea(".- .-.. .- | -- .-"), "ALA MA");
  EXPECT_EQ(t4_6::zMorsea(""), "");
  EXPECT_EQ(t4_6::zMorsea("-.-.-.-"), "");  // no such letter
}

TEST(Szyfry_Morse, EveryLetterHasItsOwnCode) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    const std::string code = t4_6::naMorsea(std::string(1, c));
    ASSERT_FALSE(code.empty()) << c;
    EXPECT_EQ(code.find_first_not_of(".-"), std::string::npos) << c;
    EXPECT_EQ(t4_6::zMorsea(code), std::string(1, c)) << code;
  }
}

TEST(Szyfry_Morse, RoundTripOfSentences) {
  for (const char* text : {"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG", "A", "AB  CD"}) {
    EXPECT_EQ(t4_6::zMorsea(t4_6::naMorsea(text)), text);
  }
  EXPECT_EQ(t4_6::zMorsea(t4_6::naMorsea("Ala ma kota")), "ALA MA KOTA");
}

TEST(Szyfry_Rle, KnownCompressions) {
  struct Case {
    std::string plain;
    const char* packed;
  };
  const Case cases[] = {
      {"", ""},
      {"A", "1A"},
      {"AAABCC", "3A1B2C"},
      {"ABAB", "1A1B1A1B"},
      {std::string(12, 'X'), "12X"},  // a count of two digits
      {std::string(100, 'a') + "b", "100a1b"},
      {"  x", "2 1x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t4_7::kompresujRLE(c.plain), c.packed) << c.plain;
    EXPECT_EQ(t4_7::dekompresujRLE(c.packed), c.plain) << c.packed;
  }
}

TEST(Szyfry_Rle, RoundTrip) {
  for (const std::string& text :
       {std::string("WWWWWWWWWWWWBWWWWWWWWWWWWBBBWWWWWWWWWWWWWWWWWWWWWWWWBWWWWWWWWWWWWWW"),
        std::string("abcdefg"), std::string("zz"), std::string(1234, 'q')}) {
    EXPECT_EQ(t4_7::dekompresujRLE(t4_7::kompresujRLE(text)), text);
  }
}

// Length of an optimal prefix code: the sum of the weights of all merges.
long long optimalCost(const std::map<char, long long>& counts) {
  std::priority_queue<long long, std::vector<long long>, std::greater<>> q;
  for (const auto& [c, n] : counts) q.push(n);
  if (q.size() == 1) return q.top();
  long long cost = 0;
  while (q.size() > 1) {
    const long long a = q.top();
    q.pop();
    const long long b = q.top();
    q.pop();
    cost += a + b;
    q.push(a + b);
  }
  return cost;
}

void expectPrefixFree(const std::map<char, std::string>& codes) {
  for (const auto& [c1, k1] : codes) {
    EXPECT_FALSE(k1.empty());
    EXPECT_EQ(k1.find_first_not_of("01"), std::string::npos);
    for (const auto& [c2, k2] : codes)
      if (c1 != c2) {
        EXPECT_NE(k2.compare(0, k1.size(), k1), 0) << k1 << " prefixes " << k2;
      }
  }
}

std::string decode(const std::map<char, std::string>& codes, const std::string& bits) {
  std::map<std::string, char> back;
  for (const auto& [c, k] : codes) back[k] = c;
  std::string text, word;
  for (char b : bits) {
    word += b;
    if (auto it = back.find(word); it != back.end()) {
      text += it->second;
      word.clear();
    }
  }
  EXPECT_TRUE(word.empty());
  return text;
}

TEST(Szyfry_Huffman, TextbookFrequencies) {
  const std::string text = std::string(45, 'a') + std::string(13, 'b') + std::string(12, 'c') +
                           std::string(16, 'd') + std::string(9, 'e') + std::string(5, 'f');
  const auto codes = t4_8::kodyHuffmana(text);
  ASSERT_EQ(codes.size(), 6u);
  const std::map<char, std::size_t> lengths = {{'a', 1}, {'b', 3}, {'c', 3},
                                               {'d', 3}, {'e', 4}, {'f', 4}};
  for (const auto& [c, len] : lengths) EXPECT_EQ(codes.at(c).size(), len) << c;
  expectPrefixFree(codes);
  std::size_t bits = 0;
  for (char c : text) bits += codes.at(c).size();
  EXPECT_EQ(bits, 224u);
}

TEST(Szyfry_Huffman, OptimalAndDecodableOnTexts) {
  for (const std::string text :
       {"ala ma kota a kot ma ale", "abracadabra", "ab", "aaaaaaab", kPangram.c_str(),
        "abcdefghijklmnopqrstuvwxyz"}) {
    const auto codes = t4_8::kodyHuffmana(text);
    std::map<char, long long> counts;
    for (char c : text) ++counts[c];
    ASSERT_EQ(codes.size(), counts.size()) << text;
    expectPrefixFree(codes);
    std::string bits;
    for (char c : text) bits += codes.at(c);
    EXPECT_EQ(static_cast<long long>(bits.size()), optimalCost(counts)) << text;
    EXPECT_EQ(decode(codes, bits), text);
  }
}

TEST(Szyfry_Huffman, OneSymbolAndEmptyText) {
  const auto one = t4_8::kodyHuffmana("zzzz");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one.at('z'), "0");  // a single symbol still needs one bit
  EXPECT_TRUE(t4_8::kodyHuffmana("").empty());
}

TEST(Szyfry_Rsa, ModularPower) {
  struct Case {
    long long a, w, m, expected;
  };
  const Case cases[] = {
      {2, 10, 1000, 24}, {3, 0, 7, 1}, {5, 3, 13, 8}, {7, 5, 1, 0},
      {10, 9, 6, 4},     {0, 0, 5, 1}, {0, 4, 5, 0},  {2790, 2753, 3233, 65},
  };
  for (const auto& c : cases)
    EXPECT_EQ(t4_9::potegaModulo(c.a, c.w, c.m), c.expected) << c.a << "^" << c.w << " % " << c.m;
}

TEST(Szyfry_Rsa, ModularPowerAgreesWithRepeatedMultiplication) {
  for (long long m = 1; m <= 30; ++m) {
    for (long long a = 0; a <= 40; ++a) {
      long long naive = 1 % m;
      for (long long w = 0; w <= 40; ++w) {
        ASSERT_EQ(t4_9::potegaModulo(a, w, m), naive) << a << "^" << w << " % " << m;
        naive = naive * a % m;
      }
    }
  }
  // Fermat: a^(p-1) leaves 1 modulo a prime p that does not divide a
  for (long long a = 1; a < 50; ++a) EXPECT_EQ(t4_9::potegaModulo(a, 1000000006, 1000000007), 1);
}

TEST(Szyfry_Rsa, ExtendedEuclidFindsBezoutCoefficients) {
  for (long long a = 0; a <= 40; ++a) {
    for (long long b = 0; b <= 40; ++b) {
      long long x = 0, y = 0;
      const long long d = t4_9::nwdRozszerzony(a, b, x, y);
      EXPECT_EQ(d, std::gcd(a, b)) << a << " " << b;
      EXPECT_EQ(a * x + b * y, d) << a << " " << b;
    }
  }
}

TEST(Szyfry_Rsa, TextbookKeyAndMessage) {
  const t4_9::KluczRSA k = t4_9::kluczRSA(61, 53, 17);
  EXPECT_EQ(k.n, 3233);
  EXPECT_EQ(k.e, 17);
  EXPECT_EQ(k.d, 2753);
  EXPECT_EQ(t4_9::szyfrujRSA(65, k), 2790);
  EXPECT_EQ(t4_9::deszyfrujRSA(2790, k), 65);
}

TEST(Szyfry_Rsa, RoundTripOfEveryMessage) {
  struct Case {
    long long p, q, e;
  };
  for (const Case& c : {Case{61, 53, 17}, Case{11, 13, 7}, Case{3, 11, 3}, Case{101, 113, 3533}}) {
    const t4_9::KluczRSA k = t4_9::kluczRSA(c.p, c.q, c.e);
    const long long phi = (c.p - 1) * (c.q - 1);
    ASSERT_GT(k.d, 0);
    ASSERT_LT(k.d, phi);
    ASSERT_EQ(k.e * k.d % phi, 1) << c.p << " " << c.q;
    for (long long m = 0; m < k.n; ++m)
      ASSERT_EQ(t4_9::deszyfrujRSA(t4_9::szyfrujRSA(m, k), k), m) << m;
  }
}

}  // namespace
