// Numerical algorithms: every shipped file is compiled here in a namespace
// of its own and checked against the standard library, exact values or a
// known error formula, on seeded random inputs across its stated range and
// at the range's edges. Every loop that runs until a tolerance is met runs
// under a time limit, eps = 0 and extreme inputs included.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "ALGORYTMY NUMERYCZNE/6.txt"
}
namespace a7 {
#include "ALGORYTMY NUMERYCZNE/7.txt"
}
namespace a8 {
#include "ALGORYTMY NUMERYCZNE/8.txt"
}
namespace a9 {
#include "ALGORYTMY NUMERYCZNE/9.txt"
}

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
  EXPECT_EQ(a1::wartoscWielomianu({}, 3), 0);
  // Digits as coefficients and x = p: the value of a number written in base p.
  EXPECT_EQ(a1::wartoscWielomianu({1, 0, 1, 0}, 2), 10);
  EXPECT_EQ(a1::wartoscWielomianu({15, 15}, 16), 255);
  EXPECT_EQ(a1::wartoscWielomianu({7, 15, 15, 15, 15, 15, 15, 15}, 16), INT_MAX);
}

TEST(Numeryczne_Heron, WithinEpsOfStdSqrtAndEndsForEveryTolerance) {
  std::mt19937_64 gen(2);
  std::vector<double> values = {0, DBL_TRUE_MIN, 2 * DBL_TRUE_MIN, DBL_MIN, 1e-300, 0.25,
                                1 - DBL_EPSILON, 1, 1 + DBL_EPSILON, 2, 3, 16, 1e14,
                                1e300, DBL_MAX};
  for (int i = 0; i < 3000; ++i) values.push_back(anyMagnitude(gen));
  TimeLimit limit(seconds(10));
  for (double eps : kTolerances) {
    for (double a : values) {
      const double r = limit("pierwiastekHerona(" + show(a) + ", " + show(eps) + ")",
                             [&] { return a2::pierwiastekHerona(a, eps); });
      const double exact = std::sqrt(a);
      // The error is at most eps times the result, plus the rounding of
      // the last steps, which no tolerance can remove.
      EXPECT_LE(std::fabs(r - exact), eps * r + 2 * kUnit * exact) << a << " eps " << eps;
    }
  }
  EXPECT_EQ(a2::pierwiastekHerona(0, 0), 0.0);
  for (double square : {1.0, 4.0, 16.0, 1e14, 0.25, 0x1p-1074, 0x1p1022})
    EXPECT_EQ(a2::pierwiastekHerona(square, 0), std::sqrt(square)) << square;
}

TEST(Numeryczne_Wykladnicza, WithinEpsOfStdExpAndEndsForEveryTolerance) {
  std::mt19937_64 gen(3);
  std::uniform_real_distribution<double> exponent(-700, 700);
  std::vector<double> values = {0, DBL_TRUE_MIN, -DBL_TRUE_MIN, 1e-300, 1e-10, 1, -1, 0.5,
                                2, 10, -10, 100, -100, 699.5, 700, -700};
  for (int i = 0; i < 2000; ++i) values.push_back(exponent(gen));
  TimeLimit limit(seconds(10));
  for (double eps : kTolerances) {
    for (double x : values) {
      const double r = limit("wykladnicza(" + show(x) + ", " + show(eps) + ")",
                             [&] { return a3::wykladnicza(x, eps); });
      const double exact = std::exp(x);
      // The sum of up to a few thousand terms rounds, each term rounded in
      // up to as many steps: a few hundred units in the last place at worst.
      const double rounding = 1e-13;
      EXPECT_LE(std::fabs(r - exact), eps * r + rounding * exact) << x << " eps " << eps;
    }
  }
  EXPECT_EQ(a3::wykladnicza(0, 0), 1.0);
}

namespace {

// The zero finder takes a plain function; the random cases pass their
// root and scale through these.
double g_root = 0, g_scale = 1;
double shiftedLine(double x) { return g_scale * (x - g_root); }
double shiftedCube(double x) { return g_scale * (x - g_root) * (x - g_root) * (x - g_root); }

}  // namespace

TEST(Numeryczne_MiejsceZerowe, WithinEpsOfTheRootAndEndsForEveryTolerance) {
  struct Case {
    double (*f)(double);
    double a, b, root;
  };
  const Case cases[] = {
      {[](double x) { return x * x - 2; }, 0, 2, std::sqrt(2.0)},
      {[](double x) { return x * x - 2; }, -2, 0, -std::sqrt(2.0)},
      {[](double x) { return std::cos(x); }, 0, 3, kPi / 2},
      {[](double x) { return 1 - x; }, 0, 3, 1},                     // decreasing
      {[](double x) { return x - 2; }, 0, 4, 2},                     // zero at the middle
      {[](double x) { return x - 1e14; }, 0, 3e14, 1e14},            // spacing 1.6e-2
      {[](double x) { return x * x - 2; }, 1, 2, std::sqrt(2.0)},
      {[](double x) { return x; }, -DBL_MAX, DBL_MAX, 0},            // the widest interval
      {[](double x) { return x - 1e-310; }, -1, 1, 1e-310},          // a subnormal root
      // values so small that f(a) * f(srodek) would be 0
      {[](double x) { return 1e-200 * (x - 0.3); }, 0, 1, 0.3},
  };
  TimeLimit limit(seconds(10));
  auto check = [&](const Case& c, double eps, const std::string& name) {
    const double r = limit("miejsceZerowe(" + name + ", eps " + show(eps) + ")",
                           [&] { return a4::miejsceZerowe(c.f, c.a, c.b, eps); });
    EXPECT_GE(r, c.a);
    EXPECT_LE(r, c.b);
    // A point where f is 0 as computed is a zero; any other lies within
    // eps of the root, or, where eps is finer than the doubles there, at
    // most a gap between two doubles away (and half a gap, as the root
    // itself is rounded).
    if (c.f(r) == 0) return;
    const double gap = std::nextafter(std::fabs(c.root), INFINITY) - std::fabs(c.root);
    EXPECT_LE(std::fabs(r - c.root), eps + 2 * gap) << name << " eps " << eps << ": " << show(r);
  };
  for (double eps : kTolerances) {
    if (eps >= 0.5) continue;  // coarser than some of the intervals
    for (const Case& c : cases) check(c, eps, show(c.a) + ".." + show(c.b));
  }
  // Seeded random roots, scales from tiny to huge, odd and steep functions.
  std::mt19937_64 gen(4);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 2000; ++i) {
    const double a = -1000 * unit(gen), b = 1000 * unit(gen) + 1e-3;
    g_root = a + (b - a) * unit(gen);
    g_scale = std::pow(10.0, 600 * unit(gen) - 300);
    const double eps = kTolerances[i % 5];
    for (double (*f)(double) : {shiftedLine, shiftedCube}) {
      if (f(a) == 0 || f(b) == 0 || (f(a) < 0) == (f(b) < 0)) continue;
      check({f, a, b, g_root}, eps, "random root " + show(g_root) + ", scale " + show(g_scale));
    }
  }
}

namespace {

// A cubic with coefficients the random cases set, its derivative and its
// antiderivative, for the quadrature tests.
double g_c[4];
double cubic(double x) { return ((g_c[3] * x + g_c[2]) * x + g_c[1]) * x + g_c[0]; }
double cubicSlope(double x) { return (3 * g_c[3] * x + 2 * g_c[2]) * x + g_c[1]; }
double cubicArea(double a, double b) {
  auto F = [](double x) {
    return (((g_c[3] / 4 * x + g_c[2] / 3) * x + g_c[1] / 2) * x + g_c[0]) * x;
  };
  return F(b) - F(a);
}

}  // namespace

TEST(Numeryczne_Calki, MatchTheExactErrorOfEachRuleOnCubics) {
  // On a cubic both rules err by exactly a multiple of h^2 (f'(b) - f'(a)):
  // the midpoint rule by -1/24 of it, the trapezoid rule by +1/12.
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> coefficient(-10, 10), end(-5, 5);
  std::uniform_int_distribution<int> steps(1, 2000);
  for (int i = 0; i < 3000; ++i) {
    for (double& c : g_c) c = coefficient(gen);
    const double a = end(gen), b = i % 7 == 0 ? a : end(gen);  // b < a and b == a too
    const int n = i % 11 == 0 ? 1 : steps(gen);
    const double h = (b - a) / n;
    const double exact = cubicArea(a, b);
    const double slopes = h * h * (cubicSlope(b) - cubicSlope(a));
    // Rounding: each of the n values of f is of size up to 1e4 here.
    const double tolerance = 1e-12 * 1e4 * std::max(1.0, std::fabs(b - a));
    EXPECT_NEAR(a5::poleProstokaty(cubic, a, b, n), exact - slopes / 24, tolerance)
        << a << ".." << b << " n " << n;
    EXPECT_NEAR(a6::poleTrapezy(cubic, a, b, n), exact + slopes / 12, tolerance)
        << a << ".." << b << " n " << n;
  }
  // Exact for straight lines; sin on [0, pi] has area 2.
  double (*line)(double) = [](double x) { return 3 * x - 2; };
  EXPECT_NEAR(a5::poleProstokaty(line, -1, 1, 1), -4, 1e-15);
  EXPECT_NEAR(a6::poleTrapezy(line, -1, 1, 1), -4, 1e-15);
  double (*sinus)(double) = [](double x) { return std::sin(x); };
  EXPECT_NEAR(a5::poleProstokaty(sinus, 0, kPi, 1000000), 2, 1e-11);
  EXPECT_NEAR(a6::poleTrapezy(sinus, 0, kPi, 1000000), 2, 1e-11);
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
    EXPECT_LE(std::fabs(a7::potega(x, n) - exact), (n + 2) * kUnit * std::fabs(exact))
        << show(x) << "^" << n;
  }
  struct Case { double x; int n; double value; };
  const Case cases[] = {
      {0, 0, 1},  {0, 1, 0},   {0, INT_MAX, 0},  {1, INT_MAX, 1},  {-1, INT_MAX, -1},
      {-1, INT_MAX - 1, 1}, {2, 1023, 0x1p1023}, {0.5, 1074, 0x1p-1074}, {2, 1024, INFINITY},
      {-2, 3, -8}, {10, 15, 1e15}, {1e200, 1, 1e200}, {1e-200, 1, 1e-200}, {1e200, 2, INFINITY},
  };
  for (const Case& c : cases) EXPECT_EQ(a7::potega(c.x, c.n), c.value) << c.x << "^" << c.n;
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
  // The caller's generator moves on: same seed, same estimate, then another.
  std::mt19937 g1(99), g2(99);
  const double first = a8::piMonteCarlo(1000, g1);
  EXPECT_EQ(first, a8::piMonteCarlo(1000, g2));
  EXPECT_NE(g1(), std::mt19937(99)());
}

namespace {

// The determinant of an integer matrix, exactly, by fraction-free
// elimination (Bareiss): zero for a system without a single solution.
long long determinant(std::vector<std::vector<long long>> m) {
  const int n = int(m.size());
  long long sign = 1, previous = 1;
  for (int k = 0; k < n; ++k) {
    int pivot = k;
    while (pivot < n && m[pivot][k] == 0) ++pivot;
    if (pivot == n) return 0;
    if (pivot != k) {
      std::swap(m[pivot], m[k]);
      sign = -sign;
    }
    for (int i = k + 1; i < n; ++i)
      for (int j = k + 1; j < n; ++j)
        m[i][j] = (m[i][j] * m[k][k] - m[i][k] * m[k][j]) / previous;
    previous = m[k][k];
  }
  return sign * m[n - 1][n - 1];
}

}  // namespace

TEST(Numeryczne_Gauss, SolvesSystemsWithAKnownIntegerSolution) {
  std::mt19937_64 gen(8);
  std::uniform_int_distribution<int> entry(-9, 9), size(1, 6), zero(0, 3);
  int solved = 0;
  for (int i = 0; i < 3000; ++i) {
    const int n = size(gen);
    std::vector<std::vector<long long>> m(n, std::vector<long long>(n));
    std::vector<long long> x(n);
    for (auto& row : m)
      for (auto& v : row) v = zero(gen) == 0 ? 0 : entry(gen);  // zeros on the diagonal too
    for (auto& v : x) v = entry(gen);
    if (determinant(m) == 0) continue;
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1));
    double largest = 1;
    for (int r = 0; r < n; ++r) {
      long long b = 0;
      for (int c = 0; c < n; ++c) {
        a[r][c] = double(m[r][c]);
        b += m[r][c] * x[c];
      }
      a[r][n] = double(b);
      largest = std::max(largest, std::fabs(double(b)));
    }
    const std::vector<double> got = a9::gauss(a);
    ASSERT_EQ(int(got.size()), n);
    // Backward stable: the solution found satisfies the equations up to the
    // rounding of the sums.
    for (int r = 0; r < n; ++r) {
      double residual = -a[r][n];
      for (int c = 0; c < n; ++c) residual += a[r][c] * got[c];
      EXPECT_LE(std::fabs(residual), 1e-11 * largest) << "case " << i << ", row " << r;
    }
    ++solved;
  }
  EXPECT_GT(solved, 2000);
  // A pivot of 0, and one so small that elimination without a swap of rows
  // would lose the first unknown altogether.
  using M = std::vector<std::vector<double>>;
  EXPECT_EQ(a9::gauss(M{{0, 1, 3}, {1, 0, 2}}), (std::vector<double>{2, 3}));
  const std::vector<double> tiny = a9::gauss(M{{1e-20, 1, 1}, {1, 1, 2}});
  EXPECT_NEAR(tiny[0], 1, 1e-15);
  EXPECT_NEAR(tiny[1], 1, 1e-15);
  EXPECT_EQ(a9::gauss(M{{4, 2}}), std::vector<double>{0.5});
  // A large well-conditioned system: diagonally dominant, 100 unknowns.
  const int n = 100;
  M a(n, std::vector<double>(n + 1));
  std::vector<double> x(n);
  std::uniform_real_distribution<double> value(-1, 1);
  for (double& v : x) v = value(gen);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) a[r][c] = r == c ? 200 : value(gen);
    for (int c = 0; c < n; ++c) a[r][n] += a[r][c] * x[c];
  }
  const std::vector<double> got = a9::gauss(a);
  for (int r = 0; r < n; ++r) EXPECT_NEAR(got[r], x[r], 1e-13) << r;
}
