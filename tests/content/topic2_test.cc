// Numerical algorithms: every shipped file is compiled here in a namespace
// of its own and checked against the standard library, exact values or a
// known error formula, on seeded random inputs across its stated range and
// at the range's edges. Every loop that runs until a tolerance is met runs
// under a time limit, eps = 0 and extreme inputs included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "time_limit.h"

namespace a1 {
#include "ALGORYTMY NUMERYCZNE/1.txt"
}
namespace a2 {
#include "ALGORYTMY NUMERYCZNE/2.txt"
}
namespace a3 {
#include "ALGORYTMY NUMERYCZNE/3.txt"
}
namespace a4 {
#include "ALGORYTMY NUMERYCZNE/4.txt"
}
namespace a5 {
#include "ALGORYTMY NUMERYCZNE/5.txt"
}
namespace a6 {
#include "ALGORYTMY NUMERYCZNE/5.txt"
#include "ALGORYTMY NUMERYCZNE/6.txt"
}  // namespace a6
namespace a7 {
#include "ALGORYTMY NUMERYCZNE/7.txt"
}
namespace a8 {
#include "ALGORYTMY NUMERYCZNE/8.txt"
}
namespace a9 {
#include "ALGORYTMY NUMERYCZNE/9.txt"
}

// Horner and the fast power once more, on a number that counts the
// multiplications and additions done on it: the counts their comments give.
namespace counted {
long long multiplications = 0, additions = 0;
struct Number {
  double value;
  Number(double v = 0) : value(v) {}
};
inline Number operator*(Number a, Number b) {
  ++multiplications;
  return a.value * b.value;
}
inline Number operator+(Number a, Number b) {
  ++additions;
  return a.value + b.value;
}
inline Number& operator*=(Number& a, Number b) { return a = a * b; }
#define double Number
namespace a1 {
#include "ALGORYTMY NUMERYCZNE/1.txt"
}
namespace a7 {
#include "ALGORYTMY NUMERYCZNE/7.txt"
}
#undef double
}  // namespace counted

namespace {

using content_testing::TimeLimit;
using std::chrono::seconds;

constexpr double kPi = std::numbers::pi;
constexpr double kUnit = DBL_EPSILON / 2;  // the relative rounding of one operation

// The tolerances every loop is tried with: the finest ones ask for more
// than a double can give.
constexpr double kTolerances[] = {0, 1e-300, 1e-16, 1e-9, 1e-3, 0.5};

std::string show(double x) {
  std::ostringstream out;
  out.precision(17);
  out << x;
  return out.str();
}

// A positive double whose exponent is spread evenly over the whole range,
// subnormals included: log-uniform from 5e-324 to 1.7e308.
double anyMagnitude(std::mt19937_64& gen) {
  for (;;) {
    const double x = std::bit_cast<double>(gen() & 0x7FFFFFFFFFFFFFFFull);
    if (std::isfinite(x) && x > 0) return x;
  }
}

}  // namespace

TEST(Numeryczne_Horner, ExactOnIntegerPolynomialsAndBaseP) {
  // Integer coefficients and points keep every value exact in a double, so
  // the sum of powers in integers is an exact reference.
  std::mt19937_64 gen(1);
  std::uniform_int_distribution<int> coefficient(-100, 100), point(-10, 10), degree(0, 10);
  for (int i = 0; i < 5000; ++i) {
    std::vector<double> p(degree(gen) + 1);
    for (double& c : p) c = coefficient(gen);
    const long long x = point(gen);
    long long expected = 0, power = 1;
    for (int k = int(p.size()) - 1; k >= 0; --k, power *= x) expected += (long long)p[k] * power;
    EXPECT_EQ(a1::wartoscWielomianu(p, double(x)), double(expected))
        << ::testing::PrintToString(p) << " at " << x;
  }
  // The example of the comment, and a constant, also at infinity.
  EXPECT_EQ(a1::wartoscWielomianu({2, -6, 2, -1}, 3), 5);
  EXPECT_EQ(a1::wartoscWielomianu({5}, 7), 5);
  EXPECT_EQ(a1::wartoscWielomianu({5}, INFINITY), 5);
  EXPECT_EQ(a1::wartoscWielomianu({2, 1}, INFINITY), INFINITY);
  EXPECT_EQ(a1::wartoscWielomianu({1, -1, 0}, -INFINITY), INFINITY);
  // Digits as coefficients and x = p: the value of a number written in base p.
  EXPECT_EQ(a1::wartoscWielomianu({1, 0, 1, 0}, 2), 10);
  EXPECT_EQ(a1::wartoscWielomianu({15, 15}, 16), 255);
  EXPECT_EQ(a1::wartoscWielomianu({7, 15, 15, 15, 15, 15, 15, 15}, 16), INT_MAX);
}

TEST(Numeryczne_Horner, NMultiplicationsAndNAdditionsForDegreeN) {
  for (int n = 0; n <= 40; ++n) {
    std::vector<counted::Number> p(n + 1, counted::Number(1));
    counted::multiplications = counted::additions = 0;
    const counted::Number value = counted::a1::wartoscWielomianu(p, counted::Number(2));
    EXPECT_EQ(value.value, std::ldexp(1.0, n + 1) - 1) << n;  // 1 + 2 + ... + 2^n
    EXPECT_EQ(counted::multiplications, n);
    EXPECT_EQ(counted::additions, n);
  }
}

TEST(Numeryczne_Heron, WithinEpsOfStdSqrtAndEndsForEveryTolerance) {
  std::mt19937_64 gen(2);
  std::vector<double> values = {0,
                                DBL_TRUE_MIN,
                                2 * DBL_TRUE_MIN,
                                DBL_MIN,
                                1e-300,
                                0.25,
                                1 - DBL_EPSILON,
                                1,
                                1 + DBL_EPSILON,
                                2,
                                3,
                                16,
                                1e14,
                                1e300,
                                DBL_MAX};
  for (int i = 0; i < 3000; ++i) values.push_back(anyMagnitude(gen));
  TimeLimit limit(seconds(10));
  for (double eps : kTolerances) {
    for (double a : values) {
      const double r = limit("pierwiastekHerona(" + show(a) + ", " + show(eps) + ")",
                             [&] { return a2::pierwiastekHerona(a, eps); });
      const double exact = std::sqrt(a);
      // The comment's bound: (eps + 2.3e-16) times the result.
      EXPECT_LE(std::fabs(r - exact), (eps + 2.3e-16) * r) << a << " eps " << eps;
    }
  }
  EXPECT_EQ(a2::pierwiastekHerona(0, 0), 0.0);
  for (double square : {1.0, 4.0, 16.0, 1e14, 0.25, 0x1p-1074, 0x1p1022})
    EXPECT_EQ(a2::pierwiastekHerona(square, 0), std::sqrt(square)) << square;
}

TEST(Numeryczne_Wykladnicza, WithinEpsOfStdExpAndEndsForEveryTolerance) {
  std::mt19937_64 gen(3);
  std::uniform_real_distribution<double> exponent(-700, 700);
  std::vector<double> values = {0, DBL_TRUE_MIN, -DBL_TRUE_MIN, 1e-300, 1e-10, 1,     -1,  0.5,
                                2, 10,           -10,           100,    -100,  699.5, 700, -700};
  for (int i = 0; i < 2000; ++i) values.push_back(exponent(gen));
  TimeLimit limit(seconds(10));
  for (double eps : kTolerances) {
    for (double x : values) {
      const double r = limit("wykladnicza(" + show(x) + ", " + show(eps) + ")",
                             [&] { return a3::wykladnicza(x, eps); });
      const double exact = std::exp(x);
      // The comment's bound: (eps + 10^-13) times the result.
      EXPECT_LE(std::fabs(r - exact), (eps + 1e-13) * r) << x << " eps " << eps;
    }
  }
  EXPECT_EQ(a3::wykladnicza(0, 0), 1.0);
}

TEST(Numeryczne_MiejsceZerowe, WithinEpsOfTheRootAndEndsForEveryTolerance) {
  // The file's f is x^2 - 2, with its zeros at sqrt(2) and -sqrt(2).
  const double root = std::sqrt(2.0);
  const double top = 1e150;
  TimeLimit limit(seconds(10));
  auto check = [&](double a, double b, double eps) {
    const double zero = a > -root ? root : -root;  // the one in [a, b]
    const std::string name = "[" + show(a) + ", " + show(b) + "], eps " + show(eps);
    const double r =
        limit("miejsceZerowe(" + name + ")", [&] { return a4::miejsceZerowe(a, b, eps); });
    EXPECT_GE(r, a) << name;
    EXPECT_LE(r, b) << name;
    // Within eps of the zero, or, where eps is finer than the doubles there,
    // a gap between two doubles away (and another, as f itself rounds).
    const double gap = std::nextafter(root, INFINITY) - root;
    EXPECT_LE(std::fabs(r - zero), eps + 2 * gap) << name << ": " << show(r);
  };
  const std::pair<double, double> edges[] = {{0, 2},
                                             {1, 2},
                                             {-1, 1e3},
                                             {0, top},
                                             {-root + 1e-15, top},
                                             {1.4, 1.5},
                                             {root - 1e-15, root + 1e-15},
                                             {-2, 0},
                                             {-top, 0},
                                             {-top, root - 1e-15},
                                             {-1.5, -1.4}};
  for (double eps : kTolerances) {
    for (auto [a, b] : edges) check(a, b, eps);
  }
  // Seeded random intervals around either zero, short and up to 10^150 long.
  std::mt19937_64 gen(4);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 3000; ++i) {
    const double inner = (2 * unit(gen) - 1) * root;                  // f < 0 there
    const double outer = root + std::pow(10.0, 150 * unit(gen)) - 1;  // f > 0 there
    const double eps = kTolerances[i % 6] * unit(gen);
    if (i % 2 == 0)
      check(inner, std::max(outer, std::nextafter(root, INFINITY)), eps);
    else
      check(-std::max(outer, std::nextafter(root, INFINITY)), inner, eps);
  }
}

TEST(Numeryczne_Calki, ErrOnTheParabolaByTheFormulasOfTheComments) {
  // f is x^2 (the file of the rectangles; the trapezoids call it): the
  // integral is (b^3 - a^3) / 3, the midpoint rule gives (b - a) h^2 / 12
  // less, the trapezoid rule (b - a) h^2 / 6 more, exactly but for rounding.
  auto expectRules = [](double a, double b, int n) {
    const long double h = (static_cast<long double>(b) - a) / n;
    const long double exact =
        (static_cast<long double>(b) * b * b - static_cast<long double>(a) * a * a) / 3;
    const long double spread = (static_cast<long double>(b) - a) * h * h;
    // Rounding: each of the n terms, of size up to max(a^2, b^2) * |h|,
    // rounds in a few steps, and the sum adds n such roundings.
    const double biggest = std::max(a * a, b * b) * std::fabs(double(h)) + 1e-300;
    const double tolerance = 8 * (n + 8) * kUnit * biggest * n;
    EXPECT_NEAR(a5::poleProstokaty(a, b, n), double(exact - spread / 12), tolerance)
        << a << ".." << b << " n " << n;
    EXPECT_NEAR(a6::poleTrapezy(a, b, n), double(exact + spread / 6), tolerance)
        << a << ".." << b << " n " << n;
  };
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> end(-1000, 1000);
  std::uniform_int_distribution<int> steps(1, 2000);
  for (int i = 0; i < 3000; ++i) {
    const double a = end(gen), b = i % 7 == 0 ? a : end(gen);  // b < a and b == a too
    expectRules(a, b, i % 11 == 0 ? 1 : steps(gen));
  }
  for (int n : {1, 2, 3, 1000000}) {
    expectRules(-1000, 1000, n);
    expectRules(1000, -1000, n);
    expectRules(0, 1000, n);
    expectRules(0, 1, n);
  }
  // The school example: from 0 to 1 the area is 1/3.
  EXPECT_NEAR(a5::poleProstokaty(0, 1, 1000), 1.0 / 3, 1e-6);
  EXPECT_NEAR(a6::poleTrapezy(0, 1, 1000), 1.0 / 3, 1e-6);
}

TEST(Numeryczne_Potega, WithinNUnitsOfLongDoublePow) {
  std::mt19937_64 gen(6);
  std::uniform_int_distribution<int> exponent(0, INT_MAX), small(0, 64);
  std::uniform_real_distribution<double> base(-3, 3);
  for (int i = 0; i < 20000; ++i) {
    const int n = i % 2 ? small(gen) : exponent(gen);
    // Bases close to 1 keep x^n inside the doubles even for huge n.
    const double x = i % 2 ? base(gen) : 1 + (base(gen) / n);
    const long double exact = std::pow(static_cast<long double>(x), n);
    if (!(std::fabs(exact) >= DBL_MIN && std::fabs(exact) <= DBL_MAX)) continue;
    // The comment's bound: (n + 2) * 1.1e-16 relative.
    EXPECT_LE(std::fabs(a7::potega(x, n) - exact), (n + 2) * 1.1e-16 * std::fabs(exact))
        << show(x) << "^" << n;
  }
  struct Case {
    double x;
    int n;
    double value;
  };
  const Case cases[] = {
      {0, 0, 1},           {0, 1, 0},
      {0, INT_MAX, 0},     {1, INT_MAX, 1},
      {-1, INT_MAX, -1},   {-1, INT_MAX - 1, 1},
      {2, 1023, 0x1p1023}, {0.5, 1074, 0x1p-1074},
      {2, 1024, INFINITY}, {-2, 3, -8},
      {10, 15, 1e15},      {1e200, 1, 1e200},
      {1e-200, 1, 1e-200}, {1e200, 2, INFINITY},
  };
  for (const Case& c : cases) EXPECT_EQ(a7::potega(c.x, c.n), c.value) << c.x << "^" << c.n;
}

TEST(Numeryczne_Potega, AtMostTwiceLog2NPlusTwoMultiplications) {
  // One squaring for each binary digit of n and one multiplication for
  // each digit 1: at most 2 * log2(n) + 2, and none for n = 0.
  std::mt19937_64 gen(16);
  std::vector<int> exponents = {0, 1, 2, 3, 7, 8, 13, 1023, 1024, INT_MAX - 1, INT_MAX};
  for (int i = 0; i < 2000; ++i) exponents.push_back(int(gen() % (1u << (1 + i % 31))));
  for (int n : exponents) {
    counted::multiplications = 0;
    counted::a7::potega(counted::Number(1.0000001), n);
    int digits = 0, ones = 0;
    for (unsigned rest = unsigned(n); rest > 0; rest >>= 1, ++digits) ones += rest & 1;
    EXPECT_EQ(counted::multiplications, digits + ones) << n;
    if (n > 0) {
      EXPECT_LE(double(counted::multiplications), 2 * std::log2(double(n)) + 2) << n;
    } else {
      EXPECT_EQ(counted::multiplications, 0);
    }
  }
}

TEST(Numeryczne_MonteCarlo, FourTimesAShareOfHitsThatNearsPi) {
  std::mt19937 gen(7);
  for (int n : {1, 2, 3, 7, 1000}) {
    const double estimate = a8::piMonteCarlo(n, gen);
    const double hits = estimate * n / 4;  // a whole number from 0 to n
    EXPECT_NEAR(hits, std::round(hits), 1e-9) << n;
    EXPECT_GE(hits, 0);
    EXPECT_LE(hits, n);
  }
  // The standard deviation is 1.64 / sqrt(n): 0.0008 for 4 million points.
  std::mt19937 big(2024);
  EXPECT_NEAR(a8::piMonteCarlo(4000000, big), kPi, 0.005);
  // "Usually about 1.6 / sqrt(n) off": the spread of 400 estimates of
  // n = 10000 points, 4 * sqrt(pi / 4 * (1 - pi / 4)) / sqrt(n) = 0.0164.
  std::mt19937 spread(5);
  double squares = 0;
  for (int run = 0; run < 400; ++run) {
    const double error = a8::piMonteCarlo(10000, spread) - kPi;
    squares += error * error;
  }
  const double deviation = std::sqrt(squares / 400) * std::sqrt(10000.0);
  EXPECT_GT(deviation, 1.45);
  EXPECT_LT(deviation, 1.85);
  // The caller's generator moves on: same seed, same estimate, then another.
  std::mt19937 g1(99), g2(99);
  const double first = a8::piMonteCarlo(1000, g1);
  EXPECT_EQ(first, a8::piMonteCarlo(1000, g2));
  EXPECT_NE(g1(), std::mt19937(99)());
}

namespace {

// The solution of a1 x + b1 y = c1, a2 x + b2 y = c2 by elimination in
// integers, unlike the determinants of the file: x = xn / xd, y = yn / yd,
// or false when the system has no single solution.
bool eliminate(long long a1, long long b1, long long c1, long long a2, long long b2, long long c2,
               long long& xn, long long& xd, long long& yn, long long& yd) {
  if (a1 == 0) {
    std::swap(a1, a2);
    std::swap(b1, b2);
    std::swap(c1, c2);
  }
  if (a1 == 0) return false;  // no x anywhere: y alone cannot fix both
  // Row 2 times a1 less row 1 times a2 drops x: (b2 a1 - b1 a2) y = c2 a1 - c1 a2.
  yd = b2 * a1 - b1 * a2;
  yn = c2 * a1 - c1 * a2;
  if (yd == 0) return false;
  // Then a1 x = c1 - b1 y, so x = (c1 yd - b1 yn) / (a1 yd).
  xn = c1 * yd - b1 * yn;
  xd = a1 * yd;
  return true;
}

}  // namespace

TEST(Numeryczne_Cramer, TheCorrectlyRoundedSolutionOrFalse) {
  std::mt19937_64 gen(8);
  const int top = 10000;
  std::uniform_int_distribution<int> wide(-top, top), narrow(-3, 3);
  std::vector<std::array<int, 6>> systems = {
      {2, 1, 5, 1, -1, 1},  // x = 2, y = 1
      {1, 1, 1, 2, 2, 2},   // the same line twice: infinitely many
      {1, 1, 1, 2, 2, 3},   // parallel lines: none
      {0, 0, 0, 0, 0, 0},
      {0, 1, 3, 1, 0, 2},
      {0, 0, 1, 1, 1, 1},
      {top, top, top, top, -top, -top},
      {top, -top, top, -top, -top, top},
      {-top, top, -top, top, top - 1, top},
      {top, top - 1, top, top - 1, top - 2, -top},
      {1, 3, 1, 3, 9, 2},
      {top, 1, 1, 1, top, 1}};
  for (int i = 0; i < 20000; ++i) {
    std::array<int, 6> c;
    for (int& v : c) v = i % 3 == 0 ? narrow(gen) : wide(gen);  // many singular ones too
    systems.push_back(c);
  }
  int solved = 0, singular = 0;
  for (const auto& c : systems) {
    double x = -99, y = -99;
    const bool got = a9::rozwiazUklad(c[0], c[1], c[2], c[3], c[4], c[5], x, y);
    long long xn, xd, yn, yd;
    const bool single = eliminate(c[0], c[1], c[2], c[3], c[4], c[5], xn, xd, yn, yd);
    ASSERT_EQ(got, single) << ::testing::PrintToString(c);
    if (!single) {
      ++singular;
      continue;
    }
    ++solved;
    // Numerators and denominators below 2^53 are exact as doubles, and a
    // division of doubles rounds correctly: the nearest double to xn / xd.
    EXPECT_EQ(x, double(xn) / double(xd)) << ::testing::PrintToString(c);
    EXPECT_EQ(y, double(yn) / double(yd)) << ::testing::PrintToString(c);
  }
  EXPECT_GT(solved, 10000);
  EXPECT_GT(singular, 500);
}
