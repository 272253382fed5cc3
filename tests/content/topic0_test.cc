// Algorithms on integers: every shipped file is compiled here in a namespace
// of its own (with the files it calls) and checked against the standard
// library, brute force or a method of its own, on seeded random inputs
// across its stated range and at the range's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "time_limit.h"

namespace a1 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/1.txt"
}
namespace a2 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/2.txt"
}
namespace a3 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/1.txt"
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/3.txt"
}  // namespace a3
namespace a4 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/4.txt"
}
namespace a5 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/5.txt"
}
namespace a6 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/6.txt"
}
namespace a7 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/7.txt"
}
namespace a8 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/8.txt"
}
namespace a9 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/9.txt"
}

namespace {

using content_testing::TimeLimit;
using Ll = long long;
using Ull = unsigned long long;

constexpr Ll kTrillion = 1000000000000LL;  // 10^12, the top of several ranges
constexpr int kIntMax = INT_MAX;

// a * b mod m without overflow for m < 2^63, by doubling and adding.
Ull mulMod(Ull a, Ull b, Ull m) {
  Ull result = 0;
  a %= m;
  while (b > 0) {
    if (b & 1) result = (result + a) % m;
    a = (a + a) % m;
    b >>= 1;
  }
  return result;
}

Ull powMod(Ull a, Ull e, Ull m) {
  Ull result = 1 % m;
  for (a %= m; e > 0; e >>= 1) {
    if (e & 1) result = mulMod(result, a, m);
    a = mulMod(a, a, m);
  }
  return result;
}

// Miller-Rabin with the first seven primes as bases: exact for every n below
// 3.4 * 10^14, so for every input here. A method unlike trial division.
bool isPrimeRef(Ll n) {
  if (n < 2) return false;
  const Ull bases[] = {2, 3, 5, 7, 11, 13, 17};
  for (Ull p : bases) {
    if (static_cast<Ull>(n) == p) return true;
    if (n % static_cast<Ll>(p) == 0) return false;
  }
  Ull d = static_cast<Ull>(n) - 1;
  int s = 0;
  while (d % 2 == 0) {
    d /= 2;
    ++s;
  }
  for (Ull a : bases) {
    Ull x = powMod(a, d, static_cast<Ull>(n));
    if (x == 1 || x == static_cast<Ull>(n) - 1) continue;
    bool composite = true;
    for (int r = 1; r < s && composite; ++r) {
      x = mulMod(x, x, static_cast<Ull>(n));
      if (x == static_cast<Ull>(n) - 1) composite = false;
    }
    if (composite) return false;
  }
  return true;
}

// Sum of all divisors of n >= 1 from its prime factorisation:
// sigma = product of (p^(k+1) - 1) / (p - 1).
Ll sigmaRef(Ll n) {
  Ll sigma = 1;
  for (Ll p = 2; p * p <= n; ++p) {
    if (n % p != 0) continue;
    Ll power = 1;
    while (n % p == 0) {
      n /= p;
      power *= p;
    }
    sigma *= (power * p - 1) / (p - 1);
  }
  if (n > 1) sigma *= n + 1;
  return sigma;
}

// F(n) and F(n + 1) by fast doubling, independent of the defining recurrence.
std::pair<Ull, Ull> fibPair(int n) {
  if (n == 0) return {0, 1};
  auto [f, g] = fibPair(n / 2);  // F(k), F(k + 1), k = n / 2
  Ull even = f * (2 * g - f);    // F(2k)
  Ull odd = f * f + g * g;       // F(2k + 1)
  if (n % 2 == 0) return {even, odd};
  return {odd, even + odd};
}

// A value in [lo, hi] whose size is spread over the whole range: a random
// number of bits first, so that small values come up as often as large ones.
Ll spread(std::mt19937_64& gen, Ll lo, Ll hi) {
  const Ull span = static_cast<Ull>(hi - lo);
  const int bits = std::uniform_int_distribution<int>(0, 62)(gen);
  const Ull cap = std::min<Ull>(span, (Ull{1} << bits) * 2 - 1);  // below 2^(bits + 1)
  return lo + static_cast<Ll>(std::uniform_int_distribution<Ull>(0, cap)(gen));
}

}  // namespace

TEST(Calkowite_Euklides, BothFormsAgreeWithStdGcd) {
  std::mt19937_64 gen(1);
  const int fib45 = 1134903170, fib46 = 1836311903;  // the longest run of divisions
  std::vector<std::pair<int, int>> pairs = {{0, 0},
                                            {0, 7},
                                            {7, 0},
                                            {1, 1},
                                            {1, kIntMax},
                                            {kIntMax, 1},
                                            {kIntMax, kIntMax},
                                            {kIntMax - 1, kIntMax},
                                            {fib46, fib45},
                                            {fib45, fib46},
                                            {2147483646, 1073741823}};
  for (int i = 0; i < 20000; ++i)
    pairs.push_back({int(spread(gen, 0, kIntMax)), int(spread(gen, 0, kIntMax))});
  for (auto [a, b] : pairs) {
    const int expected = std::gcd(a, b);
    EXPECT_EQ(a1::nwd(a, b), expected) << a << ", " << b;
    EXPECT_EQ(a1::nwdRekurencyjnie(a, b), expected) << a << ", " << b;
  }
}

TEST(Calkowite_Doskonala, AgreesWithDivisorSums) {
  // Brute force over every n up to 3000: the sum of all proper divisors.
  for (Ll n = 1; n <= 3000; ++n) {
    Ll sum = 0;
    for (Ll d = 1; d < n; ++d)
      if (n % d == 0) sum += d;
    EXPECT_EQ(a2::czyDoskonala(n), sum == n) << n;
  }
  // Every perfect number up to 10^12 is one; its neighbours are not.
  for (Ll n : {6LL, 28LL, 496LL, 8128LL, 33550336LL, 8589869056LL, 137438691328LL}) {
    EXPECT_TRUE(a2::czyDoskonala(n)) << n;
    EXPECT_FALSE(a2::czyDoskonala(n - 1)) << n - 1;
    EXPECT_FALSE(a2::czyDoskonala(n + 1)) << n + 1;
  }
  // Seeded random n against the factorisation formula, the range's top too.
  std::mt19937_64 gen(2);
  std::vector<Ll> values = {1, 2, 4, 9, 999983LL * 999983, kTrillion, kTrillion - 1};
  for (int i = 0; i < 2000; ++i) values.push_back(spread(gen, 1, 100000000));
  for (int i = 0; i < 30; ++i) values.push_back(spread(gen, kTrillion - 1000000, kTrillion));
  for (Ll n : values) EXPECT_EQ(a2::czyDoskonala(n), sigmaRef(n) == 2 * n) << n;
}

TEST(Calkowite_NWW, AgreesWithStdLcmAndCallsTheSharedGcd) {
  std::mt19937_64 gen(3);
  std::vector<std::pair<int, int>> pairs = {{1, 1},
                                            {1, kIntMax},
                                            {kIntMax, 1},
                                            {kIntMax, kIntMax},
                                            {kIntMax, kIntMax - 1},
                                            {kIntMax - 1, kIntMax - 2},
                                            {65536, 65535},
                                            {46340, 46341}};
  for (int i = 0; i < 20000; ++i)
    pairs.push_back({int(spread(gen, 1, kIntMax)), int(spread(gen, 1, kIntMax))});
  for (auto [a, b] : pairs) EXPECT_EQ(a3::nww(a, b), std::lcm(Ll{a}, Ll{b})) << a << ", " << b;
}

TEST(Calkowite_Pierwsza, AgreesWithMillerRabin) {
  std::vector<Ll> values = {
      LLONG_MIN,      INT_MIN,           -1, 0, 1, 2, 3, 4,
      kIntMax,        999983LL * 999983,  // square of the largest prime below 10^6
      999999999989LL,                     // the largest prime below 10^12
      kTrillion,      999979LL * 999983};
  for (Ll n = -20; n <= 20000; ++n) values.push_back(n);
  std::mt19937_64 gen(4);
  for (int i = 0; i < 3000; ++i) values.push_back(spread(gen, 0, 100000000));
  for (int i = 0; i < 300; ++i) values.push_back(spread(gen, 0, kTrillion));
  for (Ll n : values) EXPECT_EQ(a4::czyPierwsza(n), isPrimeRef(n)) << n;
}

TEST(Calkowite_Rozklad, PrimesInOrderWhoseProductIsTheNumber) {
  using V = std::vector<Ll>;
  EXPECT_EQ(a5::rozkladNaCzynniki(1), V{});
  EXPECT_EQ(a5::rozkladNaCzynniki(360), (V{2, 2, 2, 3, 3, 5}));
  EXPECT_EQ(a5::rozkladNaCzynniki(999983LL * 999983), (V{999983, 999983}));
  EXPECT_EQ(a5::rozkladNaCzynniki(999999999989LL), V{999999999989LL});
  EXPECT_EQ(a5::rozkladNaCzynniki(kTrillion), [] {
    V f(12, 2);
    f.insert(f.end(), 12, 5);
    return f;
  }());
  std::vector<Ll> values = {2, 549755813888LL /* 2^39 */, 999979LL * 999983};
  for (Ll n = 1; n <= 5000; ++n) values.push_back(n);
  std::mt19937_64 gen(5);
  for (int i = 0; i < 3000; ++i) values.push_back(spread(gen, 1, 100000000));
  for (int i = 0; i < 300; ++i) values.push_back(spread(gen, 1, kTrillion));
  for (Ll n : values) {
    const V factors = a5::rozkladNaCzynniki(n);
    EXPECT_TRUE(std::is_sorted(factors.begin(), factors.end())) << n;
    Ll product = 1;
    for (Ll p : factors) {
      EXPECT_TRUE(isPrimeRef(p)) << n << ": " << p;
      product *= p;
    }
    EXPECT_EQ(product, n);
  }
}

TEST(Calkowite_Sito, ExactlyThePrimesUpToN) {
  // Every limit up to 2000 against Miller-Rabin, number by number.
  std::vector<int> expected;
  for (int n = 0; n <= 2000; ++n) {
    if (isPrimeRef(n)) expected.push_back(n);
    ASSERT_EQ(a6::sitoEratostenesa(n), expected) << n;
  }
  // The top of the range: pi(10^7) = 664579, all of them prime, in order.
  const int top = 10000000;
  const std::vector<int> primes = a6::sitoEratostenesa(top);
  EXPECT_EQ(primes.size(), 664579u);
  EXPECT_EQ(primes.back(), 9999991);
  EXPECT_TRUE(std::is_sorted(primes.begin(), primes.end()));
  std::mt19937_64 gen(6);
  for (int i = 0; i < 3000; ++i) {
    const int k = int(spread(gen, 0, top));
    EXPECT_EQ(std::binary_search(primes.begin(), primes.end(), k), isPrimeRef(k)) << k;
  }
}

TEST(Calkowite_Systemy, BothWaysAgreeWithToCharsAndStrtol) {
  std::mt19937_64 gen(7);
  std::vector<int> values = {0, 1, 2, 15, 16, 17, 255, 256, kIntMax - 1, kIntMax};
  for (int i = 0; i < 5000; ++i) values.push_back(int(spread(gen, 0, kIntMax)));
  for (int base = 2; base <= 16; ++base) {
    for (int n : values) {
      char buffer[40];
      auto end = std::to_chars(buffer, buffer + sizeof buffer, n, base).ptr;
      std::string expected(buffer, end);
      for (char& c : expected) c = char(std::toupper(static_cast<unsigned char>(c)));
      const std::string text = a7::naSystem(n, base);
      ASSERT_EQ(text, expected) << n << " base " << base;
      EXPECT_EQ(a7::zSystemu(text, base), n) << text << " base " << base;
      EXPECT_EQ(std::strtol(text.c_str(), nullptr, base), n);
    }
  }
}

TEST(Calkowite_Systemy, HornersExampleOfTheComment) {
  // 2A0 in base 16 is (2 * 16 + 10) * 16 + 0.
  EXPECT_EQ(a7::zSystemu("2A0", 16), 672);
  EXPECT_EQ(a7::naSystem(672, 16), "2A0");
  EXPECT_EQ(a7::zSystemu("0", 2), 0);
  EXPECT_EQ(a7::zSystemu("1111111111111111111111111111111", 2), kIntMax);
}

TEST(Calkowite_Fibonacci, BothFormsAgreeWithFastDoubling) {
  for (int n = 0; n <= 92; ++n)
    EXPECT_EQ(static_cast<Ull>(a8::fibonacci(n)), fibPair(n).first) << n;
  EXPECT_EQ(a8::fibonacci(92), 7540113804746346429LL);  // the largest that fits
  TimeLimit limit(std::chrono::seconds(60));
  for (int n = 0; n <= 35; ++n) {
    const Ll got = limit("fibonacciRekurencyjnie(" + std::to_string(n) + ")",
                         [n] { return a8::fibonacciRekurencyjnie(n); });
    EXPECT_EQ(static_cast<Ull>(got), fibPair(n).first) << n;
  }
}

TEST(Calkowite_Reszta, PaysTheAmountAndGreedilySoWithFewestPolishCoins) {
  const std::vector<int> polish = {500, 200, 100, 50, 20, 10, 5, 2, 1};
  // The fewest coins for each amount, by dynamic programming.
  const int top = 20000;
  std::vector<int> fewest(top + 1, 0);
  for (int k = 1; k <= top; ++k) {
    fewest[k] = INT_MAX;
    for (int c : polish)
      if (c <= k) fewest[k] = std::min(fewest[k], fewest[k - c] + 1);
  }
  // Greedy: pays the amount, and each nominal leaves less than itself.
  auto expectGreedyPayment = [](const std::vector<int>& nominals, int amount) {
    const std::vector<int> counts = a9::wydajReszte(amount, nominals);
    ASSERT_EQ(counts.size(), nominals.size());
    Ll paid = 0;
    Ll left = amount;
    for (std::size_t i = 0; i < nominals.size(); ++i) {
      EXPECT_GE(counts[i], 0);
      paid += Ll{counts[i]} * nominals[i];
      left -= Ll{counts[i]} * nominals[i];
      EXPECT_LT(left, nominals[i]) << amount << ": nominal " << nominals[i];
    }
    EXPECT_EQ(paid, amount);
  };
  std::mt19937_64 gen(9);
  for (int k = 0; k <= top; ++k) {
    const std::vector<int> counts = a9::wydajReszte(k, polish);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), fewest[k]) << k;
  }
  for (int amount : {0, 1, kIntMax}) expectGreedyPayment(polish, amount);
  // Other systems: greedy, though not always the fewest (6 from 4, 3, 1).
  EXPECT_EQ(a9::wydajReszte(6, {4, 3, 1}), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(a9::wydajReszte(5, {1}), (std::vector<int>{5}));
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> nominals = {1};
    const int extra = std::uniform_int_distribution<int>(0, 8)(gen);
    for (int e = 0; e < extra; ++e) nominals.push_back(int(spread(gen, 2, kIntMax)));
    std::sort(nominals.rbegin(), nominals.rend());
    nominals.erase(std::unique(nominals.begin(), nominals.end()), nominals.end());
    expectGreedyPayment(nominals, int(spread(gen, 0, kIntMax)));
  }
}
