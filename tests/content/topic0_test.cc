// Algorithms on integers: every shipped file is compiled here in a namespace
// of its own and checked against the standard library or known values.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace a1 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/1.txt"
}
namespace a2 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/2.txt"
}
namespace a3 {
#include "ALGORYTMY NA LICZBACH CALKOWITYCH/3.txt"
}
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

// Slow but obviously right primality check used as the reference.
bool isPrimeRef(long long n) {
  if (n < 2) return false;
  for (long long d = 2; d < n; ++d)
    if (n % d == 0) return false;
  return true;
}

long long powModRef(long long a, long long n, long long m) {
  long long r = 1 % m;
  long long b = ((a % m) + m) % m;
  for (long long i = 0; i < n; ++i) r = r * b % m;
  return r;
}

}  // namespace

TEST(Liczby_EuklidesModulo, AgreesWithStdGcdOnGrid) {
  for (int a = 0; a <= 60; ++a)
    for (int b = 0; b <= 60; ++b)
      EXPECT_EQ(a1::nwd(a, b), std::gcd(a, b)) << a << ", " << b;
}

TEST(Liczby_EuklidesModulo, Boundaries) {
  struct Case { int a, b, expected; };
  const Case cases[] = {
      {0, 0, 0},
      {0, 7, 7},
      {7, 0, 7},
      {1, INT_MAX, 1},
      {INT_MAX, INT_MAX, INT_MAX},
      {1836311903, 1134903170, 1},   // consecutive Fibonacci numbers
      {1134903170, 1836311903, 1},
      {2147483646, 1073741823, 1073741823},
      {1000000000, 999999937, 1},
      {1000000000, 1000000000, 1000000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(a1::nwd(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(Liczby_EuklidesOdejmowanie, AgreesWithStdGcdOnGrid) {
  for (int a = 1; a <= 60; ++a)
    for (int b = 1; b <= 60; ++b)
      EXPECT_EQ(a2::nwd(a, b), std::gcd(a, b)) << a << ", " << b;
}

TEST(Liczby_EuklidesOdejmowanie, Boundaries) {
  struct Case { int a, b, expected; };
  const Case cases[] = {
      {1, 1, 1},
      {1, 1000000, 1},
      {1000000, 1, 1},
      {INT_MAX, INT_MAX, INT_MAX},
      {1836311903, 1134903170, 1},
      {2147483646, 1073741823, 1073741823},
  };
  for (const Case& c : cases)
    EXPECT_EQ(a2::nwd(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(Liczby_NWW, AgreesWithStdLcmOnGrid) {
  for (long long a = 1; a <= 40; ++a)
    for (long long b = 1; b <= 40; ++b)
      EXPECT_EQ(a3::nww(a, b), std::lcm(a, b)) << a << ", " << b;
}

TEST(Liczby_NWW, LargeValuesDoNotOverflow) {
  // The product of the two arguments fits, but only just: dividing first
  // keeps every intermediate value within the result.
  EXPECT_EQ(a3::nww(2147483647LL, 2147483646LL),
            2147483647LL * 2147483646LL);
  EXPECT_EQ(a3::nww(1LL << 40, 1LL << 61), 1LL << 61);
  EXPECT_EQ(a3::nww(3000000000LL, 2000000000LL), 6000000000LL);
  EXPECT_EQ(a3::nwd(0, 5), 5);
  EXPECT_EQ(a3::nww(1, 1), 1);
}

TEST(Liczby_Pierwsza, AgreesWithTrialDivisionUpTo2000) {
  for (long long n = -20; n <= 2000; ++n)
    EXPECT_EQ(a4::czyPierwsza(n), isPrimeRef(n)) << n;
}

TEST(Liczby_Pierwsza, KnownLargeValues) {
  struct Case { long long n; bool prime; };
  const Case cases[] = {
      {INT_MIN, false},
      {2147483647LL, true},         // largest 32-bit prime
      {2147483647LL * 2, false},
      {46337LL * 46337, false},     // square of a prime near sqrt(2^31)
      {1000000007LL, true},
      {1000000000039LL, true},
      {999999999989LL, true},
      {757LL * 1321003963, false},
      {1000003LL * 999983, false},  // product of two large primes
  };
  for (const Case& c : cases)
    EXPECT_EQ(a4::czyPierwsza(c.n), c.prime) << c.n;
}

TEST(Liczby_Rozklad, ProductOfPrimeFactorsInOrder) {
  for (long long n = 1; n <= 3000; ++n) {
    const std::vector<long long> f = a5::rozkladNaCzynniki(n);
    long long product = 1;
    for (std::size_t i = 0; i < f.size(); ++i) {
      EXPECT_TRUE(isPrimeRef(f[i])) << n << ": " << f[i];
      if (i > 0) {
        EXPECT_LE(f[i - 1], f[i]) << n;
      }
      product *= f[i];
    }
    EXPECT_EQ(product, n);
  }
}

TEST(Liczby_Rozklad, KnownFactorisations) {
  using V = std::vector<long long>;
  struct Case { long long n; V factors; };
  const Case cases[] = {
      {1, {}},
      {2, {2}},
      {360, {2, 2, 2, 3, 3, 5}},
      {1024, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {2147483647LL, {2147483647LL}},
      {2147483648LL, V(31, 2)},
      {46337LL * 46337, {46337, 46337}},
      {1000003LL * 999983, {999983, 1000003}},
      {600851475143LL, {71, 839, 1471, 6857}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(a5::rozkladNaCzynniki(c.n), c.factors) << c.n;
}

TEST(Liczby_Sito, SmallLimits) {
  using V = std::vector<int>;
  EXPECT_EQ(a6::sitoEratostenesa(0), V{});
  EXPECT_EQ(a6::sitoEratostenesa(1), V{});
  EXPECT_EQ(a6::sitoEratostenesa(2), V{2});
  EXPECT_EQ(a6::sitoEratostenesa(4), (V{2, 3}));
  EXPECT_EQ(a6::sitoEratostenesa(25), (V{2, 3, 5, 7, 11, 13, 17, 19, 23}));
  EXPECT_EQ(a6::sitoEratostenesa(49).back(), 47);
}

TEST(Liczby_Sito, AgreesWithPrimalityTest) {
  for (int n = 0; n <= 400; ++n) {
    std::vector<int> expected;
    for (int k = 2; k <= n; ++k)
      if (isPrimeRef(k)) expected.push_back(k);
    EXPECT_EQ(a6::sitoEratostenesa(n), expected) << n;
  }
}

TEST(Liczby_Sito, CountsUpToAMillion) {
  const std::vector<int> p = a6::sitoEratostenesa(1000000);
  EXPECT_EQ(p.size(), 78498u);
  EXPECT_EQ(p.back(), 999983);
  EXPECT_EQ(a6::sitoEratostenesa(1000003).back(), 1000003);
}

TEST(Liczby_NaSystem, KnownValues) {
  struct Case { int n, base; const char* text; };
  const Case cases[] = {
      {0, 2, "0"},
      {0, 16, "0"},
      {1, 2, "1"},
      {2, 2, "10"},
      {10, 2, "1010"},
      {255, 16, "FF"},
      {255, 8, "377"},
      {100, 10, "100"},
      {35, 3, "1022"},
      {INT_MAX, 2, "1111111111111111111111111111111"},
      {INT_MAX, 16, "7FFFFFFF"},
      {INT_MAX, 10, "2147483647"},
      {15, 16, "F"},
      {16, 16, "10"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(a7::naSystem(c.n, c.base), c.text) << c.n << " base " << c.base;
}

TEST(Liczby_ZSystemu, KnownValues) {
  struct Case { const char* text; int base, n; };
  const Case cases[] = {
      {"", 10, 0},
      {"0", 2, 0},
      {"000101", 2, 5},
      {"1010", 2, 10},
      {"FF", 16, 255},
      {"377", 8, 255},
      {"1022", 3, 35},
      {"1111111111111111111111111111111", 2, INT_MAX},
      {"7FFFFFFF", 16, INT_MAX},
      {"2147483647", 10, INT_MAX},
      {"ABCDEF", 16, 0xABCDEF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(a8::zSystemu(c.text, c.base), c.n) << c.text << " base " << c.base;
}

TEST(Liczby_Systemy, RoundTripInEveryBase) {
  const int values[] = {0, 1, 2, 7, 15, 16, 17, 99, 100, 255, 256, 4095,
                        65535, 123456789, INT_MAX - 1, INT_MAX};
  for (int base = 2; base <= 16; ++base) {
    for (int n : values) {
      const std::string text = a7::naSystem(n, base);
      EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
      EXPECT_TRUE(text == "0" || text[0] != '0') << text;
      for (char c : text) {
        const int digit = c <= '9' ? c - '0' : c - 'A' + 10;
        EXPECT_LT(digit, base) << text;
      }
      EXPECT_EQ(a8::zSystemu(text, base), n) << text << " base " << base;
    }
  }
}

TEST(Liczby_PotegaModulo, AgreesWithRepeatedMultiplication) {
  const long long moduli[] = {1, 2, 3, 7, 10, 97, 1000};
  for (long long m : moduli)
    for (long long a = -12; a <= 12; ++a)
      for (long long n = 0; n <= 40; ++n)
        EXPECT_EQ(a9::potegaModulo(a, n, m), powModRef(a, n, m))
            << a << "^" << n << " mod " << m;
}

TEST(Liczby_PotegaModulo, LargeExponentsAndModuli) {
  const long long p = 1000000007LL;
  // Fermat's little theorem: a^(p-1) = 1 and a^p = a (mod p).
  for (long long a : {2LL, 3LL, 123456789LL, p - 1})
  {
    EXPECT_EQ(a9::potegaModulo(a, p - 1, p), 1) << a;
    EXPECT_EQ(a9::potegaModulo(a, p, p), a) << a;
  }
  // The largest modulus the comment allows: (m - 1)^2 must not overflow.
  const long long m = 2999999999LL;
  EXPECT_EQ(a9::potegaModulo(m - 1, 2, m), 1);
  EXPECT_EQ(a9::potegaModulo(m - 1, 1000001, m), m - 1);
  EXPECT_EQ(a9::potegaModulo(-1, 3, m), m - 1);
  EXPECT_EQ(a9::potegaModulo(2, 31, m), (1LL << 31) % m);
  EXPECT_EQ(a9::potegaModulo(2, 32, m), (1LL << 32) % m);
  EXPECT_EQ(a9::potegaModulo(0, 0, 5), 1);
  EXPECT_EQ(a9::potegaModulo(0, LLONG_MAX, 5), 0);
  EXPECT_EQ(a9::potegaModulo(-1, LLONG_MAX, 1000), 999);
  EXPECT_EQ(a9::potegaModulo(5, 0, 1), 0);
}
