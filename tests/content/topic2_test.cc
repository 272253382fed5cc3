// Numerical algorithms: every shipped file is compiled here in a namespace
// of its own and checked against the standard library or exact values.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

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

constexpr double kPi = std::numbers::pi;

double square(double x) { return x * x; }
double cube(double x) { return x * x * x; }
double line(double x) { return 3 * x - 2; }
double constant(double) { return 5; }

}  // namespace

TEST(Numeryczne_Horner, KnownPolynomials) {
  using P = std::vector<double>;
  struct Case { P coefficients; double x, value; };
  const Case cases[] = {
      {{}, 3, 0},
      {{7}, 100, 7},
      {{2, -6, 2, -1}, 3, 5},
      {{2, -6, 2, -1}, 0, -1},
      {{2, -6, 2, -1}, -1, -11},
      {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 1024},
      {{1, 1, 1, 1, 1, 1, 1, 1}, -1, 0},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1}, -1, 1},
      {{0.5, 0.25}, 0.5, 0.5},
      {{1, -3, 3, -1}, 1, 0},  // (x - 1)^3
  };
  for (const Case& c : cases)
    EXPECT_EQ(a1::wartoscWielomianu(c.coefficients, c.x), c.value)
        << ::testing::PrintToString(c.coefficients) << " at " << c.x;
}

TEST(Numeryczne_Horner, AgreesWithSumOfPowers) {
  const std::vector<double> p = {1.5, -2, 0, 4.25, -7, 3};
  for (double x = -3; x <= 3; x += 0.25) {
    double expected = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
      expected += p[i] * std::pow(x, double(p.size() - 1 - i));
    EXPECT_NEAR(a1::wartoscWielomianu(p, x), expected, 1e-9) << x;
  }
}

TEST(Numeryczne_Heron, MatchesStdSqrtToRelativeAccuracy) {
  const double values[] = {0, 1e-300, 1e-10, 0.25, 0.5, 1, 2, 3, 9, 10,
                           1e6, 123456789, 1e20, 1e300, 1.7e308};
  for (double a : values) {
    const double r = a2::pierwiastekHerona(a, 1e-12);
    EXPECT_NEAR(r, std::sqrt(a), 1e-11 * std::sqrt(a)) << a;
  }
  EXPECT_EQ(a2::pierwiastekHerona(0, 1e-12), 0.0);
  EXPECT_EQ(a2::pierwiastekHerona(16, 1e-15), 4.0);
}

TEST(Numeryczne_Heron, CoarseToleranceStillClose) {
  for (double a : {2.0, 50.0, 0.01}) {
    const double r = a2::pierwiastekHerona(a, 1e-3);
    EXPECT_NEAR(r, std::sqrt(a), 1e-3 * std::sqrt(a)) << a;
  }
}

TEST(Numeryczne_PierwiastekPolowienie, WithinToleranceOfStdSqrt) {
  const double values[] = {0, 1e-8, 0.01, 0.25, 0.5, 0.99, 1, 2, 3,
                           9, 10, 1000, 1e6, 123456.789};
  for (double eps : {1e-3, 1e-6, 1e-9}) {
    for (double a : values) {
      const double r = a3::pierwiastekPrzezPolowienie(a, eps);
      EXPECT_LE(std::fabs(r - std::sqrt(a)), eps) << a << " eps " << eps;
    }
  }
}

TEST(Numeryczne_MiejsceZerowe, KnownRoots) {
  struct Case {
    double (*f)(double);
    double a, b, root;
  };
  const Case cases[] = {
      {[](double x) { return x * x - 2; }, 0, 2, std::sqrt(2.0)},
      {[](double x) { return x * x - 2; }, -2, 0, -std::sqrt(2.0)},
      {[](double x) { return std::cos(x); }, 0, 3, kPi / 2},
      {[](double x) { return x * x * x - x; }, 0.5, 2, 1},
      {[](double x) { return x * x * x - x; }, -1.7, -0.2, -1},
      {[](double x) { return 1 - x; }, 0, 3, 1},              // decreasing
      {[](double x) { return x; }, -1, 1, 0},                 // at midpoint
      {[](double x) { return std::exp(x) - 10; }, 0, 10, std::log(10.0)},
      {[](double x) { return x - 1e6; }, 0, 3e6, 1e6},
  };
  for (double eps : {1e-4, 1e-10}) {
    for (const Case& c : cases) {
      const double r = a4::miejsceZerowe(c.f, c.a, c.b, eps);
      EXPECT_LE(std::fabs(r - c.root), eps) << c.a << ".." << c.b;
    }
  }
}

TEST(Numeryczne_MiejsceZerowe, ExactZeroAtMidpointIsReturnedAtOnce) {
  EXPECT_EQ(a4::miejsceZerowe([](double x) { return x - 2; }, 0, 4, 1e-12),
            2.0);
}

TEST(Numeryczne_Calki, ExactForLinearFunctions) {
  // Both rules are exact for straight lines; h = 1/8 is exact in binary.
  struct Case { double (*f)(double); double a; double h; int n; double area; };
  const Case cases[] = {
      {constant, 0, 0.125, 8, 5},
      {constant, -2, 0.125, 32, 20},
      {line, 0, 0.125, 16, 2},          // 3x - 2 on [0, 2]
      {line, -1, 0.125, 16, -4},        // 3x - 2 on [-1, 1]
      {line, 0, 1, 1, -0.5},            // a single step
  };
  // No rectangles, no area (the trapezoid rule asks for n >= 1).
  EXPECT_EQ(a5::poleProstokaty(line, 1, 0.125, 0), 0);
  for (const Case& c : cases) {
    EXPECT_NEAR(a5::poleProstokaty(c.f, c.a, c.h, c.n), c.area, 1e-12)
        << c.a << " h " << c.h << " n " << c.n;
    EXPECT_NEAR(a6::poleTrapezy(c.f, c.a, c.h, c.n), c.area, 1e-12)
        << c.a << " h " << c.h << " n " << c.n;
  }
}

TEST(Numeryczne_Calki, ConvergeOnCurvesWithTheRightError) {
  // Integral of x^2 on [0, 1] is 1/3. For this function the midpoint
  // rule errs by exactly -h^2/12 and the trapezoid rule by +h^2/6.
  for (int n : {1, 2, 10, 1000, 100000}) {
    const double h = 1.0 / n;
    EXPECT_NEAR(a5::poleProstokaty(square, 0, h, n), 1.0 / 3 - h * h / 12,
                1e-12) << n;
    EXPECT_NEAR(a6::poleTrapezy(square, 0, h, n), 1.0 / 3 + h * h / 6,
                1e-12) << n;
  }
  // Odd function on a symmetric interval: zero area.
  EXPECT_NEAR(a5::poleProstokaty(cube, -1, 0.01, 200), 0, 1e-12);
  EXPECT_NEAR(a6::poleTrapezy(cube, -1, 0.01, 200), 0, 1e-12);
  // sin on [0, pi] has area 2.
  const int n = 100000;
  const double h = kPi / n;
  double (*sinus)(double) = [](double x) { return std::sin(x); };
  EXPECT_NEAR(a5::poleProstokaty(sinus, 0, h, n), 2, 1e-9);
  EXPECT_NEAR(a6::poleTrapezy(sinus, 0, h, n), 2, 1e-9);
}

TEST(Numeryczne_Potega, PowersOfTwoAreExact) {
  for (int n = 0; n <= 1023; ++n)
    EXPECT_EQ(a7::potega(2, n), std::ldexp(1.0, n)) << n;
  for (int n = 0; n <= 1074; ++n)
    EXPECT_EQ(a7::potega(0.5, n), std::ldexp(1.0, -n)) << n;
}

TEST(Numeryczne_Potega, BoundariesAndAgreementWithStdPow) {
  struct Case { double x; int n; double value; };
  const Case cases[] = {
      {0, 0, 1},     {0, 1, 0},          {0, INT_MAX, 0},
      {1, INT_MAX, 1}, {-1, INT_MAX, -1}, {-1, INT_MAX - 1, 1},
      {-2, 3, -8},   {-2, 4, 16},        {-1.5, 2, 2.25},
      {10, 15, 1e15}, {3, 1, 3},         {2, 1024, HUGE_VAL},
  };
  for (const Case& c : cases)
    EXPECT_EQ(a7::potega(c.x, c.n), c.value) << c.x << "^" << c.n;
  for (double x : {1.0001, 0.999, -1.7, 3.14159, 1e-3})
    for (int n : {2, 5, 13, 100})
      EXPECT_NEAR(a7::potega(x, n), std::pow(x, n),
                  1e-12 * std::fabs(std::pow(x, n)))
          << x << "^" << n;
}

TEST(Numeryczne_MonteCarlo, EstimateIsACountOfHitsAndConverges) {
  std::mt19937 gen(12345);
  const double single = a8::piMonteCarlo(0, gen);  // one point: 0 or 4
  EXPECT_TRUE(single == 0 || single == 4) << single;
  for (int k : {1, 4, 10}) {
    const double estimate = a8::piMonteCarlo(k, gen);
    // estimate * 2^k is four times a number of hits between 0 and 2^k
    const double hits = std::ldexp(estimate, k) / 4;
    EXPECT_EQ(hits, std::floor(hits)) << k;
    EXPECT_GE(hits, 0);
    EXPECT_LE(hits, std::ldexp(1.0, k));
  }
  std::mt19937 big(2024);
  EXPECT_NEAR(a8::piMonteCarlo(22, big), kPi, 0.005);
}

TEST(Numeryczne_MonteCarlo, DrawsFromTheGivenGenerator) {
  std::mt19937 g1(99), g2(99);
  const double first = a8::piMonteCarlo(12, g1);
  EXPECT_EQ(first, a8::piMonteCarlo(12, g2));  // same seed, same estimate
  // The caller's generator moves on, so the next estimate uses new points.
  EXPECT_NE(first, a8::piMonteCarlo(12, g1));
  EXPECT_NE(g1(), std::mt19937(99)());
}

TEST(Numeryczne_PierwiastekCalkowity, FloorOfSquareRoot) {
  for (int n = 0; n <= 100000; ++n) {
    const long long p = a9::pierwiastekCalkowity(n);
    EXPECT_LE(p * p, n);
    EXPECT_GT((p + 1) * (p + 1), n);
  }
}

TEST(Numeryczne_PierwiastekCalkowity, KnownValues) {
  struct Case { int n, root; };
  const Case cases[] = {
      {0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3},
      {46340 * 46340 - 1, 46339}, {46340 * 46340, 46340},
      {INT_MAX, 46340},
  };
  for (const Case& c : cases)
    EXPECT_EQ(a9::pierwiastekCalkowity(c.n), c.root) << c.n;
}
