// Compression and encryption: every shipped file is compiled here in a
// namespace of its own; each cipher is checked on seeded random texts
// against a reference written another way and by decoding what it encoded,
// and RSA on whole ranges of messages of keys up to its stated size.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "random_text.h"
#include "time_limit.h"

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

const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";

using content_testing::randomText;

// Every byte value, the zero byte included.
std::string allBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Replaces each character found in `from` by the one at its place in `to`.
std::string substitute(std::string text, const std::string& from, const std::string& to) {
  for (char& c : text) {
    const auto at = from.find(c);
    if (at != std::string::npos) c = to[at];
  }
  return text;
}

TEST(Szyfry_Cezar, KnownShifts) {
  struct Case {
    const char* plain;
    int key;
    const char* secret;
  };
  const Case cases[] = {
      {"ABC XYZ", 3, "DEF ABC"},  // wrap-around at Z
      {"Ala ma kota!", 1, "Bmb nb lpub!"},
      {"HELLO", 29, "KHOOR"},
      {"ABC", -1, "ZAB"},
      {"ABC", -27, "ZAB"},
      {"Zz", 1, "Aa"},
      {"123 @[`{", 5, "123 @[`{"},  // the neighbours of the letters stay
      {"", 7, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t4_1::szyfrujCezar(c.plain, c.key), c.secret) << c.plain << " " << c.key;
    EXPECT_EQ(t4_1::deszyfrujCezar(c.secret, c.key), c.plain) << c.secret << " " << c.key;
  }
}

TEST(Szyfry_Cezar, RandomTextsAndKeysAgainstARotatedAlphabet) {
  std::mt19937 gen(401);
  const std::string bytes = allBytes();
  std::uniform_int_distribution<int> anyKey(INT_MIN, INT_MAX);
  for (int trial = 0; trial < 3000; ++trial) {
    int key = anyKey(gen);
    if (trial < 60) key = trial - 30;
    if (trial == 60) key = INT_MIN;
    if (trial == 61) key = INT_MAX;
    const std::string text = randomText(gen, bytes, 30);
    const int shift = static_cast<int>(((static_cast<long long>(key) % 26) + 26) % 26);
    std::string upper = kUpper, lower = kLower;
    std::rotate(upper.begin(), upper.begin() + shift, upper.end());
    std::rotate(lower.begin(), lower.begin() + shift, lower.end());
    const std::string expected = substitute(text, kUpper + kLower, upper + lower);
    EXPECT_EQ(t4_1::szyfrujCezar(text, key), expected) << key;
    EXPECT_EQ(t4_1::deszyfrujCezar(expected, key), text) << key;
  }
}

TEST(Szyfry_Atbash, MirrorsTheAlphabetAndUndoesItself) {
  EXPECT_EQ(t4_2::atbash("Hello, World!"), "Svool, Dliow!");
  std::mt19937 gen(402);
  const std::string bytes = allBytes();
  const std::string mirrored =
      std::string(kUpper.rbegin(), kUpper.rend()) + std::string(kLower.rbegin(), kLower.rend());
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, bytes, 30);
    const std::string secret = t4_2::atbash(text);
    EXPECT_EQ(secret, substitute(text, kUpper + kLower, mirrored));
    EXPECT_EQ(t4_2::atbash(secret), text);
  }
}

TEST(Szyfry_Vigenere, KnownExamples) {
  EXPECT_EQ(t4_3::szyfrujVigenere("ATTACKATDAWN", "LEMON"), "LXFOPVEFRNHR");
  // blanks and other characters use up no letter of the key
  EXPECT_EQ(t4_3::szyfrujVigenere("ATTACK AT DAWN!", "LEMON"), "LXFOPV EF RNHR!");
  EXPECT_EQ(t4_3::deszyfrujVigenere("LXFOPVEFRNHR", "LEMON"), "ATTACKATDAWN");
  EXPECT_EQ(t4_3::szyfrujVigenere("HELLO", ""), "HELLO");
  EXPECT_EQ(t4_3::szyfrujVigenere("abc", "KLUCZ"), "abc");  // only capitals
}

TEST(Szyfry_Vigenere, EachCapitalIsACaesarShiftByTheNextKeyLetter) {
  std::mt19937 gen(403);
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, "ABMYZ az1,\xC4\xFF", 30);
    std::string key = randomText(gen, kUpper, 7);
    if (key.empty()) key = "Z";
    std::string expected = text;
    std::size_t used = 0;
    for (char& c : expected)
      if ('A' <= c && c <= 'Z')
        c = t4_1::szyfrujCezar(std::string(1, c), key[used++ % key.size()] - 'A')[0];
    EXPECT_EQ(t4_3::szyfrujVigenere(text, key), expected) << text << " | " << key;
    EXPECT_EQ(t4_3::deszyfrujVigenere(expected, key), text) << text << " | " << key;
  }
}

TEST(Szyfry_Kolumnowy, KnownTables) {
  EXPECT_EQ(t4_4::szyfrujKolumnowo("ALAMAKOTA", 3), "AMOLATAKA");
  EXPECT_EQ(t4_4::szyfrujKolumnowo("ABCDEFG", 3), "ADGBECF");  // a short last row
  EXPECT_EQ(t4_4::deszyfrujKolumnowo("ADGBECF", 3), "ABCDEFG");
  EXPECT_EQ(t4_4::szyfrujKolumnowo("ABC", 1000), "ABC");  // more columns than letters
  EXPECT_EQ(t4_4::szyfrujKolumnowo("", 4), "");
}

TEST(Szyfry_Kolumnowy, ColumnOrderIsAStableSortByColumnAndDecodingUndoesIt) {
  std::mt19937 gen(404);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, bytes, 60);
    int k = 1 + static_cast<int>(gen() % 70);
    if (trial % 10 == 0) k = 1000;
    if (trial % 10 == 1) k = 1;
    std::vector<int> order(text.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [k](int a, int b) { return a % k < b % k; });
    std::string expected;
    for (int i : order) expected += text[i];
    const std::string secret = t4_4::szyfrujKolumnowo(text, k);
    EXPECT_EQ(secret, expected) << k;
    EXPECT_EQ(t4_4::deszyfrujKolumnowo(secret, k), text) << k;
  }
}

TEST(Szyfry_Xor, KeyComesBackAndHexMatchesPrintf) {
  EXPECT_EQ(t4_5::szyfrXor("A", " "), "a");  // 0x41 ^ 0x20 = 0x61
  EXPECT_EQ(t4_5::szyfrXor("tekst", ""), "tekst");
  EXPECT_EQ(t4_5::szesnastkowo(std::string("\x00\x0f\xf0\xff\x7e", 5)), "000FF0FF7E");
  EXPECT_EQ(t4_5::szesnastkowo(""), "");
  std::mt19937 gen(405);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, bytes, 40);
    std::string key = randomText(gen, bytes, 9);
    if (key.empty()) key = std::string(1, '\0');
    const std::string secret = t4_5::szyfrXor(text, key);
    ASSERT_EQ(secret.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
      EXPECT_EQ(static_cast<char>(secret[i] ^ text[i]), key[i % key.size()]) << i;
    EXPECT_EQ(t4_5::szyfrXor(secret, key), text);
    std::string hex;
    for (unsigned char b : secret) {
      char two[3];
      std::snprintf(two, sizeof two, "%02X", b);
      hex += two;
    }
    EXPECT_EQ(t4_5::szesnastkowo(secret), hex);
  }
}

// The international Morse alphabet, typed in here on its own.
const std::map<char, std::string> kMorse = {
    {'A', ".-"},   {'B', "-..."}, {'C', "-.-."}, {'D', "-.."},  {'E', "."},    {'F', "..-."},
    {'G', "--."},  {'H', "...."}, {'I', ".."},   {'J', ".---"}, {'K', "-.-"},  {'L', ".-.."},
    {'M', "--"},   {'N', "-."},   {'O', "---"},  {'P', ".--."}, {'Q', "--.-"}, {'R', ".-."},
    {'S', "..."},  {'T', "-"},    {'U', "..-"},  {'V', "...-"}, {'W', ".--"},  {'X', "-..-"},
    {'Y', "-.--"}, {'Z', "--.."}};

TEST(Szyfry_Morse, RandomTextsAgainstTheAlphabetAndBack) {
  EXPECT_EQ(t4_6::naMorsea("SOS"), "... --- ...");
  EXPECT_EQ(t4_6::naMorsea("ala ma"), ".- .-.. .- | -- .-");
  EXPECT_EQ(t4_6::naMorsea(""), "");
  EXPECT_EQ(t4_6::zMorsea(""), "");
  std::mt19937 gen(406);
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text =
        randomText(gen, trial % 2 ? kUpper + kLower + "  " : "aEz Q,9\xC4", 20);
    std::vector<std::string> words;
    std::string kept;  // the letters in capitals and the blanks
    for (char c : text) {
      const char u = static_cast<char>(('a' <= c && c <= 'z') ? c - 'a' + 'A' : c);
      if (u == ' ') words.push_back("|");
      if (kMorse.count(u)) words.push_back(kMorse.at(u));
      if (u == ' ' || kMorse.count(u)) kept += u;
    }
    std::string expected;
    for (const auto& w : words) expected += (expected.empty() ? "" : " ") + w;
    const std::string code = t4_6::naMorsea(text);
    EXPECT_EQ(code, expected) << text;
    EXPECT_EQ(t4_6::zMorsea(code), kept) << code;
  }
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
      {std::string(12, 'X'), "12X"},  // a count of two digits
      {std::string(100, 'a') + "b", "100a1b"},
      {"  x", "2 1x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t4_7::kompresujRLE(c.plain), c.packed) << c.plain;
    EXPECT_EQ(t4_7::dekompresujRLE(c.packed), c.plain) << c.packed;
  }
}

TEST(Szyfry_Rle, RandomRunsAgainstAdjacentFindAndBack) {
  content_testing::TimeLimit limit("kompresujRLE, dekompresujRLE", std::chrono::seconds(120));
  std::mt19937 gen(407);
  std::string bytes;
  for (int b = 0; b < 256; ++b)
    if (b < '0' || b > '9') bytes += static_cast<char>(b);
  for (int trial = 0; trial < 2000; ++trial) {
    std::string text;
    const int runs = static_cast<int>(gen() % 8);
    for (int r = 0; r < runs; ++r)
      text += std::string(1 + gen() % (trial % 2 ? 4 : 130), bytes[gen() % bytes.size()]);
    std::string expected;
    for (auto at = text.begin(); at != text.end();) {
      auto next = std::adjacent_find(at, text.end(), std::not_equal_to<>());
      if (next != text.end()) ++next;
      expected += std::to_string(next - at) + *at;
      at = next;
    }
    const std::string code = t4_7::kompresujRLE(text);
    EXPECT_EQ(code, expected);
    EXPECT_EQ(t4_7::dekompresujRLE(code), text);
  }
}

// The codes of the characters that occur in `text`; no other character may
// have one.
std::map<unsigned char, std::string> usedCodes(const std::string& text) {
  const std::vector<std::string> all = t4_8::kodyHuffmana(text);
  EXPECT_EQ(all.size(), 256u);
  std::map<unsigned char, std::string> codes;
  for (int c = 0; c < 256 && c < static_cast<int>(all.size()); ++c) {
    const bool occurs = text.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(all[c].empty(), !occurs) << "character " << c;
    if (occurs) codes[static_cast<unsigned char>(c)] = all[c];
  }
  return codes;
}

// Sum of all merge weights: the length of an optimal prefix code.
long long heapCost(const std::vector<long long>& weights) {
  if (weights.size() == 1) return weights[0];
  std::priority_queue<long long, std::vector<long long>, std::greater<>> q(weights.begin(),
                                                                           weights.end());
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

// The cheapest lengths that any prefix code can have (Kraft's inequality),
// searched in full: a reference that knows nothing of trees.
long long bruteForceCost(const std::vector<long long>& weights) {
  const int k = static_cast<int>(weights.size());
  if (k == 1) return weights[0];  // one symbol still needs one bit
  std::vector<int> len(k, 1);
  long long best = LLONG_MAX;
  while (true) {
    long long kraft = 0, cost = 0;
    for (int i = 0; i < k; ++i) {
      kraft += 1LL << (k - len[i]);
      cost += weights[i] * len[i];
    }
    if (kraft <= (1LL << k)) best = std::min(best, cost);
    int i = 0;
    while (i < k && len[i] == k - 1) len[i++] = 1;
    if (i == k) return best;
    ++len[i];
  }
}

TEST(Szyfry_Huffman, TextbookFrequencies) {
  const std::string text = std::string(45, 'a') + std::string(13, 'b') + std::string(12, 'c') +
                           std::string(16, 'd') + std::string(9, 'e') + std::string(5, 'f');
  const auto codes = usedCodes(text);
  const std::map<unsigned char, std::size_t> lengths = {{'a', 1}, {'b', 3}, {'c', 3},
                                                        {'d', 3}, {'e', 4}, {'f', 4}};
  for (const auto& [c, len] : lengths) EXPECT_EQ(codes.at(c).size(), len) << c;
  EXPECT_EQ(usedCodes("zzzz").at('z'), "0");  // a single symbol still gets one bit
  EXPECT_TRUE(usedCodes("").empty());
}

TEST(Szyfry_Huffman, RandomTextsGetOptimalPrefixFreeCodes) {
  content_testing::TimeLimit limit("kodyHuffmana", std::chrono::seconds(120));
  std::mt19937 gen(408);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 1500; ++trial) {
    const int kinds = 1 + static_cast<int>(gen() % (trial % 3 ? 6 : 40));
    std::string symbols;
    while (static_cast<int>(symbols.size()) < kinds) {
      const char c = bytes[gen() % bytes.size()];
      if (symbols.find(c) == std::string::npos) symbols += c;
    }
    std::string text;
    for (char c : symbols) text += std::string(1 + gen() % (gen() % 2 ? 3 : 60), c);
    std::shuffle(text.begin(), text.end(), gen);

    const auto codes = usedCodes(text);
    ASSERT_EQ(static_cast<int>(codes.size()), kinds);
    std::vector<long long> weights;
    long long bits = 0;
    for (const auto& [c, code] : codes) {
      EXPECT_EQ(code.find_first_not_of("01"), std::string::npos) << code;
      for (const auto& [d, other] : codes)
        if (c != d) {
          EXPECT_NE(other.compare(0, code.size(), code), 0) << code << " begins " << other;
        }
      weights.push_back(std::count(text.begin(), text.end(), static_cast<char>(c)));
      bits += weights.back() * static_cast<long long>(code.size());
    }
    EXPECT_EQ(bits, heapCost(weights)) << "trial " << trial;
    if (kinds <= 6) {
      EXPECT_EQ(bits, bruteForceCost(weights)) << "trial " << trial;
    }
  }
}

// Primes up to the largest p * q that the RSA file takes.
std::vector<int> primesUpTo(int limit) {
  std::vector<bool> composite(limit + 1);
  std::vector<int> primes;
  for (int i = 2; i <= limit; ++i) {
    if (composite[i]) continue;
    primes.push_back(i);
    for (long long j = 1LL * i * i; j <= limit; j += i) composite[j] = true;
  }
  return primes;
}

// m^e mod n by squaring in 64 bits: the reference for encryption.
long long powerReference(long long m, long long e, long long n) {
  long long result = 1 % n;
  for (m %= n; e > 0; e >>= 1, m = m * m % n)
    if (e & 1) result = result * m % n;
  return result;
}

void expectKey(int p, int q, int e, const t4_9::KluczRSA& key) {
  const int phi = (p - 1) * (q - 1);
  EXPECT_EQ(key.n, p * q);
  EXPECT_EQ(key.e, e);
  if (std::gcd(e, phi) != 1) {
    EXPECT_EQ(key.d, 0) << p << " " << q << " " << e;
  } else {
    EXPECT_TRUE(0 < key.d && key.d < phi) << key.d;
    EXPECT_EQ(1LL * e * key.d % phi, 1) << p << " " << q << " " << e;
  }
}

TEST(Szyfry_Rsa, TextbookKey) {
  const t4_9::KluczRSA key = t4_9::kluczRSA(61, 53, 17);
  EXPECT_EQ(key.n, 3233);
  EXPECT_EQ(key.d, 2753);
  EXPECT_EQ(t4_9::szyfrujRSA(65, key), 2790);
  EXPECT_EQ(t4_9::deszyfrujRSA(2790, key), 65);
  EXPECT_EQ(t4_9::kluczRSA(61, 53, 13 * 5).d, 0);  // 65 shares 5 and 13 with 3120
}

TEST(Szyfry_Rsa, EveryExponentOfAKeyAndEveryMessageOfSmallKeys) {
  content_testing::TimeLimit limit("kluczRSA, szyfrujRSA, deszyfrujRSA", std::chrono::seconds(120));
  for (int e = 2; e < 60 * 52; ++e) expectKey(61, 53, e, t4_9::kluczRSA(61, 53, e));
  std::mt19937 gen(409);
  const std::vector<int> primes = primesUpTo(50);
  for (int trial = 0; trial < 40; ++trial) {
    const int p = primes[gen() % primes.size()];
    const int q = primes[gen() % primes.size()];
    const int phi = (p - 1) * (q - 1);
    if (p == q || phi < 3) continue;
    int e = 2 + static_cast<int>(gen() % (phi - 2));
    while (std::gcd(e, phi) != 1) e = 2 + static_cast<int>(gen() % (phi - 2));
    const t4_9::KluczRSA key = t4_9::kluczRSA(p, q, e);
    expectKey(p, q, e, key);
    for (int m = 0; m < key.n; ++m) {
      const int c = t4_9::szyfrujRSA(m, key);
      ASSERT_EQ(c, powerReference(m, e, key.n)) << m;
      ASSERT_EQ(t4_9::deszyfrujRSA(c, key), m) << p << " " << q << " " << e << " " << m;
    }
  }
}

TEST(Szyfry_Rsa, KeysAtTheLargestStatedSize) {
  content_testing::TimeLimit limit("kluczRSA, szyfrujRSA, deszyfrujRSA", std::chrono::seconds(120));
  std::mt19937 gen(410);
  const std::vector<int> primes = primesUpTo(46340 / 2);
  int keys = 0;
  for (int trial = 0; keys < 12; ++trial) {
    // q the largest prime with p * q <= 46340, so that n is at the edge
    const int p = primes[gen() % 60];
    int q = 0;
    for (int r : primes)
      if (r != p && p * r <= 46340) q = r;
    if (q == 0) continue;
    const int phi = (p - 1) * (q - 1);
    const int e = trial % 4 == 0 ? phi - 1 : 2 + static_cast<int>(gen() % (phi - 3));
    const t4_9::KluczRSA key = t4_9::kluczRSA(p, q, e);
    expectKey(p, q, e, key);
    if (key.d == 0) continue;
    ++keys;
    const int edges[] = {0, 1, 2, p, q, key.n - p, key.n - 2, key.n - 1};
    std::vector<int> messages(std::begin(edges), std::end(edges));
    for (int i = 0; i < 12; ++i) messages.push_back(static_cast<int>(gen() % key.n));
    for (int m : messages) {
      const int c = t4_9::szyfrujRSA(m, key);
      ASSERT_EQ(c, powerReference(m, e, key.n)) << p << " " << q << " " << e << " " << m;
      ASSERT_EQ(t4_9::deszyfrujRSA(c, key), m) << p << " " << q << " " << e << " " << m;
    }
  }
}

}  // namespace
