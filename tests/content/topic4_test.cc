// Compression and encryption: every shipped file is compiled here in a
// namespace of its own (Vigenere together with Caesar's shift, which it
// calls); each cipher is checked on seeded random texts against a reference
// written another way and by decoding what it encoded, Huffman's codes
// against the cheapest prefix code, RSA's keys for every pair of primes of
// its range, and its power and signature on whole ranges of messages of
// keys up to its stated size.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>
#include <queue>
#include <random>
#include <string>
#include <tuple>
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
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/1.txt"
#include "ALGORYTMY KOMPRESJII I SZYFROWANIA/3.txt"
}  // namespace t4_3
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

// Decoding as the file's comment says: encrypting with 26 - key % 26.
std::string decodeCaesar(const std::string& secret, int key) {
  return t4_1::szyfrujCezar(secret, 26 - key % 26);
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
    EXPECT_EQ(decodeCaesar(c.secret, c.key), c.plain) << c.secret << " " << c.key;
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
    EXPECT_EQ(decodeCaesar(expected, key), text) << key;
    if (trial % 7 == 0) {  // key and key + 26 encrypt alike
      const int other = key > INT_MAX - 26 ? key - 26 : key + 26;
      EXPECT_EQ(t4_1::szyfrujCezar(text, other), expected) << key;
    }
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
  EXPECT_EQ(t4_3::vigenere("ATTACKATDAWN", "LEMON", false), "LXFOPVEFRNHR");
  // blanks and other characters use up no letter of the key
  EXPECT_EQ(t4_3::vigenere("ATTACK AT DAWN!", "LEMON", false), "LXFOPV EF RNHR!");
  EXPECT_EQ(t4_3::vigenere("LXFOPVEFRNHR", "LEMON", true), "ATTACKATDAWN");
  EXPECT_EQ(t4_3::vigenere("HELLO", "", false), "HELLO");
  EXPECT_EQ(t4_3::vigenere("HELLO", "", true), "HELLO");
  EXPECT_EQ(t4_3::vigenere("abc", "KLUCZ", false), "abc");  // only capitals
  EXPECT_EQ(t4_3::vigenere("ZZZ", "Z", false), "YYY");
}

TEST(Szyfry_Vigenere, EachCapitalShiftedByTheNextKeyLetterAndBack) {
  std::mt19937 gen(403);
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, "ABMYZ az1,\xC4\xFF", 30);
    std::string key = randomText(gen, kUpper, 7);
    if (key.empty()) key = "Z";
    std::string expected = text;
    std::size_t used = 0;
    for (char& c : expected)
      if ('A' <= c && c <= 'Z') c = kUpper[(c - 'A' + key[used++ % key.size()] - 'A') % 26];
    EXPECT_EQ(t4_3::vigenere(text, key, false), expected) << text << " | " << key;
    EXPECT_EQ(t4_3::vigenere(expected, key, true), text) << text << " | " << key;
  }
}

TEST(Szyfry_Kolumnowy, KnownTables) {
  EXPECT_EQ(t4_4::kolumnowo("ALAMAKOTA", 3, false), "AMOLATAKA");
  EXPECT_EQ(t4_4::kolumnowo("ABCDEFG", 3, false), "ADGBECF");  // a short last row
  EXPECT_EQ(t4_4::kolumnowo("ADGBECF", 3, true), "ABCDEFG");
  EXPECT_EQ(t4_4::kolumnowo("ABC", 1000000, false), "ABC");  // more columns than letters
  EXPECT_EQ(t4_4::kolumnowo("ABC", 1000000, true), "ABC");
  EXPECT_EQ(t4_4::kolumnowo("", 4, false), "");
}

TEST(Szyfry_Kolumnowy, ColumnOrderIsAStableSortByColumnAndDecodingUndoesIt) {
  std::mt19937 gen(404);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, bytes, 60);
    int k = 1 + static_cast<int>(gen() % 70);
    if (trial % 100 == 0) k = 1000000;
    if (trial % 10 == 1) k = 1;
    std::vector<int> order(text.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [k](int a, int b) { return a % k < b % k; });
    std::string expected;
    for (int i : order) expected += text[i];
    const std::string secret = t4_4::kolumnowo(text, k, false);
    EXPECT_EQ(secret, expected) << k;
    EXPECT_EQ(t4_4::kolumnowo(secret, k, true), text) << k;
  }
}

// The international Morse alphabet, typed in here on its own.
const std::map<char, std::string> kMorse = {
    {'A', ".-"},   {'B', "-..."}, {'C', "-.-."}, {'D', "-.."},  {'E', "."},    {'F', "..-."},
    {'G', "--."},  {'H', "...."}, {'I', ".."},   {'J', ".---"}, {'K', "-.-"},  {'L', ".-.."},
    {'M', "--"},   {'N', "-."},   {'O', "---"},  {'P', ".--."}, {'Q', "--.-"}, {'R', ".-."},
    {'S', "..."},  {'T', "-"},    {'U', "..-"},  {'V', "...-"}, {'W', ".--"},  {'X', "-..-"},
    {'Y', "-.--"}, {'Z', "--.."}};

TEST(Szyfry_Morse, CapitalsAndBlanksAgainstTheAlphabet) {
  EXPECT_EQ(t4_6::naMorsea("SOS"), "... --- ... ");
  EXPECT_EQ(t4_6::naMorsea("ALA MA"), ".- .-.. .- | -- .- ");
  EXPECT_EQ(t4_6::naMorsea(""), "");
  EXPECT_EQ(t4_6::naMorsea("ala, 9!@["), "| ");  // everything but capitals and blanks is left out
  std::mt19937 gen(406);
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = randomText(gen, trial % 2 ? kUpper + "  " : "AEZ Qaz,9\xC4@[", 20);
    std::string expected;
    for (char c : text) {
      if (c == ' ') expected += "| ";
      if (kMorse.count(c)) expected += kMorse.at(c) + " ";
    }
    EXPECT_EQ(t4_6::naMorsea(text), expected) << text;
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
      {"1112", "3112"},  // any characters, digits too
  };
  for (const auto& c : cases) EXPECT_EQ(t4_7::kompresujRLE(c.plain), c.packed) << c.plain;
}

TEST(Szyfry_Rle, RandomRunsAgainstAdjacentFind) {
  content_testing::TimeLimit limit("kompresujRLE", std::chrono::seconds(120));
  std::mt19937 gen(407);
  const std::string bytes = allBytes();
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
    EXPECT_EQ(t4_7::kompresujRLE(text), expected);
  }
}

// The codes for the counts of each character, checked to hold exactly one
// code for each character of the forest.
std::map<char, std::string> huffman(const std::map<char, int>& counts) {
  std::vector<std::pair<int, std::string>> forest;
  for (const auto& [c, n] : counts) forest.push_back({n, std::string(1, c)});
  std::map<char, std::string> codes;
  t4_8::kodyHuffmana(forest, codes);
  EXPECT_EQ(codes.size(), counts.size());
  for (const auto& [c, code] : codes) EXPECT_TRUE(counts.count(c)) << "a code for " << int(c);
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
  const auto codes = huffman({{'a', 45}, {'b', 13}, {'c', 12}, {'d', 16}, {'e', 9}, {'f', 5}});
  const std::map<char, std::size_t> lengths = {{'a', 1}, {'b', 3}, {'c', 3},
                                               {'d', 3}, {'e', 4}, {'f', 4}};
  for (const auto& [c, len] : lengths) EXPECT_EQ(codes.at(c).size(), len) << c;
  const auto two = huffman({{'x', 7}, {'y', 7}});
  EXPECT_EQ(two.at('x').size() + two.at('y').size(), 2u);
  EXPECT_NE(two.at('x'), two.at('y'));
}

// The properties the file states, for the codes of `counts`: prefix-free,
// no more frequent character with a longer code, as few bits as the
// cheapest prefix code.
void expectHuffmanProperties(const std::map<char, int>& counts, const std::string& what) {
  const auto codes = huffman(counts);
  std::vector<long long> weights;
  long long bits = 0;
  for (const auto& [c, code] : codes) {
    EXPECT_FALSE(code.empty()) << what;
    EXPECT_EQ(code.find_first_not_of("01"), std::string::npos) << code;
    for (const auto& [d, other] : codes) {
      if (c == d) continue;
      EXPECT_NE(other.compare(0, code.size(), code), 0) << code << " begins " << other << what;
      if (counts.at(c) > counts.at(d)) {
        EXPECT_LE(code.size(), other.size())
            << "a more frequent character has a longer code " << what;
      }
    }
    weights.push_back(counts.at(c));
    bits += weights.back() * static_cast<long long>(code.size());
  }
  EXPECT_EQ(bits, heapCost(weights)) << what;
  if (weights.size() <= 6) {
    EXPECT_EQ(bits, bruteForceCost(weights)) << what;
  }
}

TEST(Szyfry_Huffman, RandomCountsGetOptimalPrefixFreeCodes) {
  content_testing::TimeLimit limit("kodyHuffmana", std::chrono::seconds(120));
  std::mt19937 gen(408);
  const std::string bytes = allBytes();
  for (int trial = 0; trial < 1500; ++trial) {
    const int kinds = 2 + static_cast<int>(gen() % (trial % 3 ? 5 : 60));
    std::map<char, int> counts;
    while (static_cast<int>(counts.size()) < kinds)
      counts[bytes[gen() % bytes.size()]] = 1 + static_cast<int>(gen() % (gen() % 2 ? 3 : 60));
    expectHuffmanProperties(counts, "trial " + std::to_string(trial));
  }
}

TEST(Szyfry_Huffman, CountsThatSumToTheStatedLimit) {
  expectHuffmanProperties({{'a', 500000000}, {'b', 500000000}}, "two halves");
  expectHuffmanProperties({{'a', 999999999}, {'b', 1}}, "one large");
  // powers of two: the deepest tree, one character on each level
  std::map<char, int> powers;
  int sum = 0;
  for (int i = 0; i < 29; ++i) {
    powers[static_cast<char>('A' + i)] = 1 << i;
    sum += 1 << i;
  }
  powers['~'] = 1000000000 - sum;
  expectHuffmanProperties(powers, "powers of two");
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

// m^e mod n by squaring in 64 bits: the reference for the modular power.
long long powerReference(long long m, long long e, long long n) {
  long long result = 1 % n;
  for (m %= n; e > 0; e >>= 1, m = m * m % n)
    if (e & 1) result = result * m % n;
  return result;
}

// The private exponent of e, by the extended Euclidean algorithm; 0 when e
// shares a divisor with phi.
int inverse(int e, int phi) {
  long long r0 = phi, r1 = e, t0 = 0, t1 = 1;
  while (r1 != 0) {
    const long long q = r0 / r1;
    std::tie(r0, r1) = std::make_pair(r1, r0 - q * r1);
    std::tie(t0, t1) = std::make_pair(t1, t0 - q * t1);
  }
  return r0 == 1 ? static_cast<int>((t0 % phi + phi) % phi) : 0;
}

TEST(Szyfry_Rsa, ExtendedEuclidAgainstStdGcd) {
  // Pairs of a small grid, consecutive Fibonacci numbers (the longest runs
  // of the algorithm), zeros and the largest values, and random pairs.
  std::vector<std::pair<int, int>> pairs;
  for (int a = 0; a <= 40; ++a)
    for (int b = 0; b <= 40; ++b) pairs.push_back({a, b});
  for (int f0 = 0, f1 = 1; f1 <= INT_MAX - f0;) {
    pairs.push_back({f1, f0});
    pairs.push_back({f0, f1});
    const int next = f0 + f1;
    f0 = f1;
    f1 = next;
  }
  for (int x : {1, 2, 46340, INT_MAX - 1, INT_MAX}) {
    pairs.push_back({x, 0});
    pairs.push_back({0, x});
    pairs.push_back({x, INT_MAX});
    pairs.push_back({INT_MAX, x});
  }
  std::mt19937 gen(411);
  std::uniform_int_distribution<int> any(0, INT_MAX);
  for (int i = 0; i < 20000; ++i) {
    const int g = i % 2 ? 1 + static_cast<int>(gen() % 1000) : 1;  // a common divisor, often
    pairs.push_back({any(gen) / g * g, any(gen) / g * g});
  }
  for (const auto& [a, b] : pairs) {
    int x = 7, y = 7;
    const int g = t4_5::nwdRozszerzony(a, b, x, y);
    ASSERT_EQ(g, std::gcd(a, b)) << a << " " << b;
    ASSERT_EQ(static_cast<long long>(a) * x + static_cast<long long>(b) * y, g)
        << a << " " << b << ": x " << x << ", y " << y;
  }
}

TEST(Szyfry_Rsa, KeysOfEveryPairOfPrimesOfTheRange) {
  // e: the least e > 1 that shares no divisor with phi, found by trying;
  // d: its inverse modulo phi; and the keys encrypt, decrypt and sign.
  const std::vector<int> primes = primesUpTo(46340 / 2);
  int pairs = 0;
  for (int p : primes)
    for (int q : primes) {
      if (p == q) continue;
      if (p * q > 46340) break;
      ++pairs;
      const int phi = (p - 1) * (q - 1);
      int least = 2;
      while (std::gcd(least, phi) != 1) ++least;
      int n = 0, e = 0, d = 0;
      t4_5::kluczeRSA(p, q, n, e, d);
      ASSERT_EQ(n, p * q) << p << " " << q;
      ASSERT_EQ(e, least) << p << " " << q;
      ASSERT_GT(d, 0) << p << " " << q;
      ASSERT_LT(d, phi) << p << " " << q;
      ASSERT_EQ(static_cast<long long>(e) * d % phi, 1) << p << " " << q;
      for (int m : {0, 1, 2, p, q, n - 2, n - 1, (p + q) % n}) {
        const int c = t4_9::potegaModulo(m, e, n);
        ASSERT_EQ(powerReference(c, d, n), m) << p << " " << q << " " << m;
        ASSERT_EQ(powerReference(powerReference(m, d, n), e, n), m) << p << " " << q << " " << m;
      }
    }
  EXPECT_GT(pairs, 10000);  // both orders of each pair
}

TEST(Szyfry_Rsa, KeyOfTheCommentAndSignature) {
  // the key of the comment, made by algorithm 8 from p = 61, q = 53
  int n = 0, e = 0, d = 0;
  t4_5::kluczeRSA(61, 53, n, e, d);
  EXPECT_EQ(n, 3233);
  EXPECT_EQ(e, 7);
  EXPECT_EQ(d, 1783);
  EXPECT_EQ(7 * 1783 % (60 * 52), 1);
  const int secret = t4_9::potegaModulo(65, 7, 3233);
  EXPECT_EQ(secret, powerReference(65, 7, 3233));
  EXPECT_EQ(t4_9::potegaModulo(secret, 1783, 3233), 65);
  // the signature of the comment: s = m^d mod n, checked by s^e mod n == m
  const int signature = t4_9::potegaModulo(65, 1783, 3233);
  EXPECT_EQ(t4_9::potegaModulo(signature, 7, 3233), 65);
  EXPECT_NE(t4_9::potegaModulo(signature + 1, 7, 3233), 65);  // a forged signature fails
  EXPECT_EQ(t4_9::potegaModulo(0, 0, 3233), 1);
  EXPECT_EQ(t4_9::potegaModulo(3232, 2, 3233), 1);
}

TEST(Szyfry_Rsa, PowerAgainstSquaringInWideIntegers) {
  content_testing::TimeLimit limit("potegaModulo", std::chrono::seconds(120));
  std::mt19937 gen(409);
  for (int trial = 0; trial < 20000; ++trial) {
    const int n =
        trial % 4 == 0 ? 46340 - static_cast<int>(gen() % 3) : 2 + static_cast<int>(gen() % 46339);
    int a = static_cast<int>(gen() % n);
    if (trial % 5 == 0) a = n - 1;
    int w = static_cast<int>(gen() % (trial % 3 ? 100 : INT_MAX));
    if (trial % 11 == 0) w = INT_MAX;
    ASSERT_EQ(t4_9::potegaModulo(a, w, n), powerReference(a, w, n)) << a << " " << w << " " << n;
  }
}

TEST(Szyfry_Rsa, EveryMessageOfSmallKeysAndKeysAtTheLargestSize) {
  content_testing::TimeLimit limit("potegaModulo", std::chrono::seconds(120));
  std::mt19937 gen(410);
  const std::vector<int> primes = primesUpTo(46340 / 2);
  int keys = 0;
  for (int trial = 0; keys < 60; ++trial) {
    const bool large = trial % 2 == 1;
    const int p = primes[gen() % (large ? 60 : 15)];
    int q = primes[gen() % 15];
    if (large)  // the largest prime with p * q <= 46340, so that n is at the edge
      for (int r : primes)
        if (r != p && p * r <= 46340) q = r;
    if (p == q) continue;
    const int n = p * q, phi = (p - 1) * (q - 1);
    if (phi < 4) continue;
    const int e = trial % 4 == 1 ? phi - 1 : 2 + static_cast<int>(gen() % (phi - 3));
    const int d = inverse(e, phi);
    if (d == 0) continue;
    ++keys;
    std::vector<int> messages = {0, 1, 2, p, q, n - p, n - 2, n - 1};
    for (int i = 0; i < 40; ++i) messages.push_back(static_cast<int>(gen() % n));
    if (!large)
      for (int m = 0; m < n; ++m) messages.push_back(m);
    for (int m : messages) {
      const int c = t4_9::potegaModulo(m, e, n);
      ASSERT_EQ(t4_9::potegaModulo(c, d, n), m) << p << " " << q << " " << e << " " << m;
      const int s = t4_9::potegaModulo(m, d, n);
      ASSERT_EQ(t4_9::potegaModulo(s, e, n), m) << p << " " << q << " " << e << " " << m;
      // another signature of the same message fails the check
      ASSERT_NE(t4_9::potegaModulo((s + 1) % n, e, n), m) << p << " " << q << " " << m;
    }
  }
}

}  // namespace
