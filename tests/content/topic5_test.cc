// Geometric properties: every shipped file is compiled here; a file that
// calls another (the point and orientation test of 3, the on-segment test
// of 4) is included together with it in one namespace. The answers are checked on
// whole small grids and on seeded random points up to the stated coordinate
// limits, against references written differently from the taught code and
// computed in 128-bit integers, so that they cannot overflow where the
// taught code must not.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "time_limit.h"

// A file comes behind the files it calls, so the includes keep their order.
// clang-format off
namespace t5_1 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/3.txt"
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/1.txt"
}  // namespace t5_1
// clang-format on
namespace t5_2 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/2.txt"
}
namespace t5_3 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/3.txt"
}
namespace t5_4 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/3.txt"
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/4.txt"
}  // namespace t5_4
namespace t5_5 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/3.txt"
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/4.txt"
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/5.txt"
}  // namespace t5_5
namespace t5_6 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/3.txt"
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/6.txt"
}  // namespace t5_6
namespace t5_7 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/3.txt"
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/4.txt"
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/7.txt"
}  // namespace t5_7
namespace t5_8 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/3.txt"
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/8.txt"
}  // namespace t5_8
namespace t5_9 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/3.txt"
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/9.txt"
}  // namespace t5_9

namespace {

__extension__ typedef __int128 Wide;

constexpr long long kLimit = 1000000000;  // |x|, |y| that the files take

// A point of the references; converted to each file's own Punkt.
struct Pt {
  long long x, y;
  bool operator<(const Pt& o) const { return x < o.x || (x == o.x && y < o.y); }
  bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};

template <class P>
P as(Pt p) {
  return P{p.x, p.y};
}

Wide cross(Pt a, Pt b, Pt c) {
  return Wide(b.x - a.x) * (c.y - a.y) - Wide(b.y - a.y) * (c.x - a.x);
}

int sign(Wide v) { return (v > 0) - (v < 0); }

// Coordinates that reach the limits often: the edges, a few small values
// (so that points meet and line up), and anything in between.
long long randomCoordinate(std::mt19937& gen, long long limit = kLimit) {
  switch (gen() % 4) {
    case 0:
      return gen() % 2 ? limit : -limit;
    case 1:
      return static_cast<long long>(gen() % 7) - 3;
    default:
      return std::uniform_int_distribution<long long>(-limit, limit)(gen);
  }
}

Pt randomPoint(std::mt19937& gen, long long limit = kLimit) {
  return {randomCoordinate(gen, limit), randomCoordinate(gen, limit)};
}

// Inside or on the closed triangle abc, flat triangles included.
bool inTriangle(Pt a, Pt b, Pt c, Pt p);

// On the closed segment ab: on its line and inside its bounding box.
bool onSegmentReference(Pt a, Pt b, Pt p) {
  return cross(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool inTriangle(Pt a, Pt b, Pt c, Pt p) {
  if (cross(a, b, c) == 0)
    return onSegmentReference(a, b, p) || onSegmentReference(b, c, p) ||
           onSegmentReference(a, c, p);
  const int s1 = sign(cross(a, b, p)), s2 = sign(cross(b, c, p)), s3 = sign(cross(c, a, p));
  return !((s1 < 0 || s2 < 0 || s3 < 0) && (s1 > 0 || s2 > 0 || s3 > 0));
}

TEST(Geometria_Odleglosc, RandomPointsAgainstWideIntegersAndHypot) {
  using P = t5_1::Punkt;
  EXPECT_EQ(t5_1::kwadratOdleglosci(P{0, 0}, P{3, 4}), 25);
  EXPECT_DOUBLE_EQ(t5_1::odleglosc(P{-4, 9}, P{8, 4}), 13.0);
  EXPECT_EQ(t5_1::kwadratOdleglosci(P{-kLimit, -kLimit}, P{kLimit, kLimit}), 8000000000000000000LL);
  std::mt19937 gen(501);
  for (int trial = 0; trial < 5000; ++trial) {
    const Pt a = randomPoint(gen), b = randomPoint(gen);
    const Wide dx = b.x - a.x, dy = b.y - a.y;
    EXPECT_EQ(Wide(t5_1::kwadratOdleglosci(as<P>(a), as<P>(b))), dx * dx + dy * dy);
    const double expected = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    EXPECT_NEAR(t5_1::odleglosc(as<P>(a), as<P>(b)), expected, expected * 1e-15);
  }
}

TEST(Geometria_Trojkat, IntegerSidesAgainstTheSortedSides) {
  struct Case {
    int a, b, c;
    bool expected;
  };
  const Case cases[] = {
      {3, 4, 5, true},
      {1, 2, 3, false},  // 0.1, 0.2, 0.3 times ten: a flat triangle, no triangle
      {1, 1, 1, true},
      {0, 1, 1, false},
      {0, 0, 0, false},
      {1000000000, 1000000000, 1000000000, true},
      {1000000000, 1000000000, 1, true},
      {1, 1, 1000000000, false},
      {500000000, 500000000, 1000000000, false},
  };
  for (const auto& c : cases) {
    int s[3] = {c.a, c.b, c.c};
    std::sort(s, s + 3);
    do {
      EXPECT_EQ(t5_2::czyTrojkat(s[0], s[1], s[2]), c.expected)
          << s[0] << " " << s[1] << " " << s[2];
    } while (std::next_permutation(s, s + 3));
  }
  std::mt19937 gen(502);
  for (int trial = 0; trial < 6000; ++trial) {
    int s[3];
    for (int& x : s) {
      x = static_cast<int>(std::abs(randomCoordinate(gen)));
      if (trial % 3 == 0) x = static_cast<int>(gen() % 6);
    }
    if (trial % 5 == 0) s[2] = static_cast<int>(std::min<long long>(kLimit, 1LL * s[0] + s[1]));
    int sorted[3] = {s[0], s[1], s[2]};
    std::sort(sorted, sorted + 3);
    const bool expected = 1LL * sorted[0] + sorted[1] > sorted[2];
    EXPECT_EQ(t5_2::czyTrojkat(s[0], s[1], s[2]), expected) << s[0] << " " << s[1] << " " << s[2];
  }
}

TEST(Geometria_Polozenie, RandomPointsAgainstAWideDeterminant) {
  using P = t5_3::Punkt;
  EXPECT_EQ(t5_3::polozenie(P{0, 0}, P{1, 0}, P{0, 1}), 1);  // left of a rightward line
  EXPECT_EQ(t5_3::polozenie(P{0, 0}, P{1, 0}, P{0, -1}), -1);
  EXPECT_EQ(t5_3::polozenie(P{0, 0}, P{1, 0}, P{-5, 0}), 0);  // on the line, beyond a
  // the largest value: twice the largest triangle in the square of the limits
  EXPECT_EQ(t5_3::iloczynWektorowy(P{-kLimit, -kLimit}, P{kLimit, -kLimit}, P{kLimit, kLimit}),
            4000000000000000000LL);
  std::mt19937 gen(503);
  for (int trial = 0; trial < 20000; ++trial) {
    const Pt a = randomPoint(gen), b = randomPoint(gen);
    Pt c = randomPoint(gen);
    const long long g = std::gcd(b.x - a.x, b.y - a.y);
    if (trial % 2 == 0 && g != 0) {  // a lattice point of the line, or next to one
      const long long k = static_cast<long long>(gen() % (g + 3)) - 1;
      c = {a.x + k * ((b.x - a.x) / g), a.y + k * ((b.y - a.y) / g) + (gen() % 3 == 0)};
      if (std::abs(c.x) > kLimit || std::abs(c.y) > kLimit) continue;
    }
    EXPECT_EQ(Wide(t5_3::iloczynWektorowy(as<P>(a), as<P>(b), as<P>(c))), cross(a, b, c));
    EXPECT_EQ(t5_3::polozenie(as<P>(a), as<P>(b), as<P>(c)), sign(cross(a, b, c)));
  }
}

TEST(Geometria_Odcinek, WholeGridAgainstLatticeSteps) {
  // The lattice points of segment AB are A + k * (B - A) / g, k = 0..g, with g the
  // greatest common divisor of the coordinate differences.
  for (long long ax = -3; ax <= 3; ++ax)
    for (long long ay = -3; ay <= 3; ++ay)
      for (long long bx = -3; bx <= 3; ++bx)
        for (long long by = -3; by <= 3; ++by) {
          std::set<Pt> on;
          const long long g = std::gcd(bx - ax, by - ay);
          if (g == 0) on.insert({ax, ay});
          for (long long k = 0; g != 0 && k <= g; ++k)
            on.insert({ax + k * (bx - ax) / g, ay + k * (by - ay) / g});
          for (long long px = -4; px <= 4; ++px)
            for (long long py = -4; py <= 4; ++py)
              ASSERT_EQ(t5_4::naOdcinku({ax, ay}, {bx, by}, {px, py}), on.count({px, py}) == 1)
                  << ax << "," << ay << " " << bx << "," << by << " " << px << "," << py;
        }
}

TEST(Geometria_Odcinek, RandomPointsAtTheLimitsAgainstTheBoundingBox) {
  using P = t5_4::Punkt;
  EXPECT_TRUE(t5_4::naOdcinku(P{-kLimit, -kLimit}, P{kLimit, kLimit}, P{0, 0}));
  EXPECT_TRUE(t5_4::naOdcinku(P{-kLimit, -kLimit}, P{kLimit, kLimit}, P{kLimit, kLimit}));
  EXPECT_FALSE(t5_4::naOdcinku(P{-kLimit, -kLimit}, P{0, 0}, P{kLimit, kLimit}));
  // the largest scalar product, 8 * 10^18: a point segment far from p
  EXPECT_FALSE(t5_4::naOdcinku(P{kLimit, kLimit}, P{kLimit, kLimit}, P{-kLimit, -kLimit}));
  std::mt19937 gen(504);
  int on = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const Pt a = randomPoint(gen), b = randomPoint(gen);
    Pt p = randomPoint(gen);
    const long long g = std::gcd(b.x - a.x, b.y - a.y);
    if (trial % 2 == 0 && g != 0) {  // a lattice point of the line, maybe past the ends
      const long long k = static_cast<long long>(gen() % (g + 3)) - 1;
      p = {a.x + k * ((b.x - a.x) / g), a.y + k * ((b.y - a.y) / g)};
      if (gen() % 4 == 0) p.x += 1;
      if (std::abs(p.x) > kLimit || std::abs(p.y) > kLimit) continue;
    }
    const bool expected = onSegmentReference(a, b, p);
    on += expected;
    EXPECT_EQ(t5_4::naOdcinku(as<P>(a), as<P>(b), as<P>(p)), expected)
        << a.x << "," << a.y << " " << b.x << "," << b.y << " " << p.x << "," << p.y;
  }
  EXPECT_GT(on, 2000);  // the points on a segment are not left to chance alone
}

// Reference: solve A + t (B - A) = C + u (D - C) with Cramer's rule; parallel
// and collinear pairs are settled by overlap of the coordinate ranges.
bool intersectReference(Pt a, Pt b, Pt c, Pt d) {
  const Wide den = Wide(b.x - a.x) * (d.y - c.y) - Wide(b.y - a.y) * (d.x - c.x);
  if (den != 0) {
    Wide t = Wide(c.x - a.x) * (d.y - c.y) - Wide(c.y - a.y) * (d.x - c.x);
    Wide u = Wide(c.x - a.x) * (b.y - a.y) - Wide(c.y - a.y) * (b.x - a.x);
    const Wide n = den < 0 ? -den : den;
    if (den < 0) {
      t = -t;
      u = -u;
    }
    return 0 <= t && t <= n && 0 <= u && u <= n;
  }
  if (cross(a, b, c) != 0 || cross(a, b, d) != 0 || cross(c, d, a) != 0 || cross(c, d, b) != 0)
    return false;  // parallel lines
  return std::max(std::min(a.x, b.x), std::min(c.x, d.x)) <=
             std::min(std::max(a.x, b.x), std::max(c.x, d.x)) &&
         std::max(std::min(a.y, b.y), std::min(c.y, d.y)) <=
             std::min(std::max(a.y, b.y), std::max(c.y, d.y));
}

TEST(Geometria_Przeciecie, WholeGridAgainstCramersRule) {
  using P = t5_5::Punkt;
  const int r = 2;
  long long checked = 0, meeting = 0;
  for (long long ax = -r; ax <= r; ++ax)
    for (long long ay = -r; ay <= r; ++ay)
      for (long long bx = -r; bx <= r; ++bx)
        for (long long by = -r; by <= r; ++by)
          for (long long cx = -r; cx <= r; ++cx)
            for (long long cy = -r; cy <= r; ++cy)
              for (long long dx = -r; dx <= r; ++dx)
                for (long long dy = -r; dy <= r; ++dy) {
                  const Pt a{ax, ay}, b{bx, by}, c{cx, cy}, d{dx, dy};
                  const bool expected = intersectReference(a, b, c, d);
                  ASSERT_EQ(t5_5::czyPrzecinaja(as<P>(a), as<P>(b), as<P>(c), as<P>(d)), expected)
                      << ax << "," << ay << " " << bx << "," << by << " | " << cx << "," << cy
                      << " " << dx << "," << dy;
                  ++checked;
                  meeting += expected;
                }
  // both answers occur plenty of times, so the grid exercises both branches
  EXPECT_GT(meeting, checked / 10);
  EXPECT_LT(meeting, checked - checked / 10);
}

TEST(Geometria_Przeciecie, RandomSegmentsAtTheLimits) {
  using P = t5_5::Punkt;
  std::mt19937 gen(505);
  int meeting = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const Pt a = randomPoint(gen), b = randomPoint(gen), c = randomPoint(gen), d = randomPoint(gen);
    const bool expected = intersectReference(a, b, c, d);
    meeting += expected;
    EXPECT_EQ(t5_5::czyPrzecinaja(as<P>(a), as<P>(b), as<P>(c), as<P>(d)), expected)
        << a.x << "," << a.y << " " << b.x << "," << b.y << " | " << c.x << "," << c.y << " " << d.x
        << "," << d.y;
  }
  EXPECT_GT(meeting, 2000);
  EXPECT_LT(meeting, 18000);
}

TEST(Geometria_Prostokat, CornersInAnyOrderAndExtremeCoordinates) {
  using P = t5_6::Punkt;
  const P corners[][2] = {
      {{-2, -1}, {3, 4}}, {{3, 4}, {-2, -1}}, {{-2, 4}, {3, -1}}, {{3, -1}, {-2, 4}}};
  for (const auto& k : corners)
    for (long long x = -4; x <= 5; ++x)
      for (long long y = -3; y <= 6; ++y) {
        const bool expected = -2 <= x && x <= 3 && -1 <= y && y <= 4;  // edges included
        EXPECT_EQ(t5_6::wProstokacie(k[0], k[1], P{x, y}), expected) << x << "," << y;
      }
  EXPECT_TRUE(t5_6::wProstokacie(P{1, 1}, P{1, 1}, P{1, 1}));  // a single point
  EXPECT_FALSE(t5_6::wProstokacie(P{1, 1}, P{1, 1}, P{1, 0}));
  const P low{LLONG_MIN, LLONG_MIN}, high{LLONG_MAX, LLONG_MAX};
  EXPECT_TRUE(t5_6::wProstokacie(high, low, P{0, LLONG_MAX}));
  EXPECT_FALSE(t5_6::wProstokacie(P{0, 0}, high, P{-1, 5}));
}

// A random polygon, star-shaped around `centre`: vertices sorted by angle,
// each step between two of them less than half a turn, so that the closed
// triangles (centre, v[i], v[i + 1]) tile it exactly.
std::vector<Pt> randomStarPolygon(std::mt19937& gen, Pt centre, int vertices, long long radius) {
  while (true) {
    std::vector<Pt> v;
    std::set<double> angles;
    while (static_cast<int>(v.size()) < vertices) {
      const Pt d{static_cast<long long>(gen() % (2 * radius + 1)) - radius,
                 static_cast<long long>(gen() % (2 * radius + 1)) - radius};
      const double angle = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x));
      if ((d.x == 0 && d.y == 0) || angles.count(angle)) continue;
      angles.insert(angle);
      v.push_back(d);
    }
    std::sort(v.begin(), v.end(), [](Pt a, Pt b) {
      return std::atan2(static_cast<double>(a.y), static_cast<double>(a.x)) <
             std::atan2(static_cast<double>(b.y), static_cast<double>(b.x));
    });
    bool fine = true;
    for (int i = 0; i < vertices; ++i)
      if (cross({0, 0}, v[i], v[(i + 1) % vertices]) <= 0) fine = false;
    if (!fine) continue;
    for (Pt& p : v) p = {p.x + centre.x, p.y + centre.y};
    return v;
  }
}

bool inStarReference(const std::vector<Pt>& w, Pt centre, Pt p) {
  for (std::size_t i = 0; i < w.size(); ++i)
    if (inTriangle(centre, w[i], w[(i + 1) % w.size()], p)) return true;
  return false;
}

// A "U": the square 0..6 with the notch 2 < x < 4, y > 2 cut out of its top.
const std::vector<Pt> kU = {{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}};

template <class P>
std::vector<P> asPolygon(const std::vector<Pt>& w) {
  std::vector<P> out;
  for (Pt p : w) out.push_back(as<P>(p));
  return out;
}

TEST(Geometria_Wielokat, ConcavePolygonAndRaysThroughVertices) {
  using P = t5_7::Punkt;
  const auto u = asPolygon<P>(kU);
  const std::vector<P> reversed(u.rbegin(), u.rend());
  for (long long x = -2; x <= 8; ++x)
    for (long long y = -2; y <= 8; ++y) {
      const bool expected = 0 <= x && x <= 6 && 0 <= y && y <= 6 && !(2 < x && x < 4 && y > 2);
      EXPECT_EQ(t5_7::wWielokacie(u, {x, y}), expected) << x << "," << y;
      EXPECT_EQ(t5_7::wWielokacie(reversed, {x, y}), expected) << x << "," << y;
    }
  const std::vector<P> diamond = {{0, -3}, {3, 0}, {0, 3}, {-3, 0}};
  EXPECT_TRUE(t5_7::wWielokacie(diamond, P{-2, 0}));   // the ray passes the vertex (3,0)
  EXPECT_FALSE(t5_7::wWielokacie(diamond, P{-5, 0}));  // and here both side vertices
  EXPECT_FALSE(t5_7::wWielokacie(diamond, P{-1, 3}));  // level with the top vertex
  EXPECT_FALSE(t5_7::wWielokacie({}, P{0, 0}));
}

TEST(Geometria_Wielokat, RandomStarPolygonsAgainstTheirTriangles) {
  using P = t5_7::Punkt;
  std::mt19937 gen(507);
  int inside = 0, checked = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const long long scale = trial % 2 ? 1 : 140000000;  // up to 10^9 with the shift
    const Pt centre{(trial % 2 ? 0 : 150000000) * (trial % 4 < 2 ? 1 : -1), 0};
    const std::vector<Pt> small = randomStarPolygon(gen, {0, 0}, 3 + trial % 9, 5);
    std::vector<Pt> w;
    for (Pt p : small) w.push_back({p.x * scale + centre.x, p.y * scale + centre.y});
    const auto polygon = asPolygon<P>(w);
    for (long long x = -6; x <= 6; ++x)
      for (long long y = -6; y <= 6; ++y) {
        const Pt p{x * scale + centre.x + (trial % 8 == 0), y * scale + centre.y};
        const bool expected = inStarReference(w, centre, p);
        inside += expected;
        ++checked;
        ASSERT_EQ(t5_7::wWielokacie(polygon, as<P>(p)), expected)
            << "trial " << trial << " point " << x << "," << y;
      }
  }
  EXPECT_GT(inside, checked / 10);
  EXPECT_LT(inside, checked - checked / 10);
}

Wide twiceAreaReference(const std::vector<Pt>& w) {
  Wide sum = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const Pt a = w[i], b = w[(i + 1) % w.size()];
    sum += Wide(a.x + b.x) * (b.y - a.y);  // the trapezoid form of the formula
  }
  return sum < 0 ? -sum : sum;
}

TEST(Geometria_Pole, KnownPolygons) {
  using P = t5_8::Punkt;
  struct Case {
    std::vector<Pt> w;
    double area;
  };
  const long long m = 1000000;
  const Case cases[] = {
      {{{0, 0}, {4, 0}, {0, 3}}, 6.0},
      {{{0, 0}, {0, 3}, {4, 0}}, 6.0},  // clockwise
      {{{0, 0}, {1, 0}, {0, 1}}, 0.5},
      {kU, 28.0},                       // concave
      {{{0, 0}, {2, 2}, {5, 5}}, 0.0},  // collinear
      {{{1, 1}, {4, 2}}, 0.0},
      {{{1, 1}}, 0.0},
      {{}, 0.0},
      {{{-m, -m}, {m, -m}, {m, m}, {-m, m}}, 4e12},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(t5_8::poleWielokata(asPolygon<P>(c.w)), c.area) << c.w.size();
}

// Pick's theorem: twice the area of a lattice polygon is 2 I + B - 2, with I
// the lattice points inside and B those on the boundary, all counted here.
TEST(Geometria_Pole, RandomStarPolygonsAgainstPicksTheorem) {
  using P = t5_8::Punkt;
  std::mt19937 gen(508);
  for (int trial = 0; trial < 300; ++trial) {
    const std::vector<Pt> w =
        randomStarPolygon(gen, {trial % 7 - 3, trial % 5 - 2}, 3 + trial % 10, 8);
    long long boundary = 0, inside = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
      const Pt a = w[i], b = w[(i + 1) % w.size()];
      boundary += std::gcd(b.x - a.x, b.y - a.y);
    }
    for (long long x = -12; x <= 12; ++x)
      for (long long y = -12; y <= 12; ++y) {
        bool on = false;
        for (std::size_t i = 0; i < w.size(); ++i)
          on = on || onSegmentReference(w[i], w[(i + 1) % w.size()], {x, y});
        inside += !on && inStarReference(w, {trial % 7 - 3, trial % 5 - 2}, {x, y});
      }
    const double expected = static_cast<double>(2 * inside + boundary - 2) / 2;
    EXPECT_DOUBLE_EQ(t5_8::poleWielokata(asPolygon<P>(w)), expected) << "trial " << trial;
  }
}

TEST(Geometria_Pole, LargePolygonsAgainstWideIntegers) {
  using P = t5_8::Punkt;
  std::mt19937 gen(509);
  const long long limit = 1000000;  // the coordinates the area takes
  for (int trial = 0; trial < 40; ++trial) {
    const std::vector<Pt> w = randomStarPolygon(gen, {0, 0}, 3 + trial * 20, limit);
    const Wide twice = twiceAreaReference(w);
    EXPECT_DOUBLE_EQ(t5_8::poleWielokata(asPolygon<P>(w)), static_cast<double>(twice) / 2)
        << "trial " << trial;
  }
  // a million vertices, all near the limit: the sum stays within its bound
  std::vector<Pt> circle;
  const int n = 1000000;
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * std::numbers::pi * i / n;
    circle.push_back(
        {std::llround(limit * std::cos(angle)), std::llround(limit * std::sin(angle))});
  }
  EXPECT_DOUBLE_EQ(t5_8::poleWielokata(asPolygon<P>(circle)),
                   static_cast<double>(twiceAreaReference(circle)) / 2);
}

// Twice the area of the convex hull of the points of w, by brute force: the
// hull's edges are the pairs (p, q) of its points with no point on the
// right of pq and none strictly between p and q, and they go round the hull
// counterclockwise. The points must not all lie on one line.
Wide twiceHullArea(const std::vector<Pt>& w) {
  const std::set<Pt> points(w.begin(), w.end());
  Wide sum = 0;
  for (const Pt& p : points)
    for (const Pt& q : points) {
      bool edge = !(p == q);
      for (const Pt& r : points) {
        const Wide side = cross(p, q, r);
        const Wide along = Wide(p.x - r.x) * (q.x - r.x) + Wide(p.y - r.y) * (q.y - r.y);
        edge = edge && side >= 0 && !(side == 0 && along < 0);
      }
      if (edge) sum += cross({0, 0}, p, q);
    }
  return sum;
}

// A simple polygon is convex exactly when it covers its convex hull, that
// is when the two areas agree: a reference that looks at no side or turn of
// the polygon. A repeated point changes neither area.
bool convexReference(const std::vector<Pt>& w) { return twiceAreaReference(w) == twiceHullArea(w); }

bool convex(const std::vector<Pt>& w) { return t5_9::czyWypukly(asPolygon<t5_9::Punkt>(w)); }

std::string describe(const std::vector<Pt>& w) {
  std::string text;
  for (const Pt& p : w) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return text;
}

TEST(Geometria_Wypuklosc, KnownPolygons) {
  using V = std::vector<Pt>;
  const V square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_TRUE(convex(square));
  EXPECT_TRUE(convex(V(square.rbegin(), square.rend())));     // clockwise
  const V inSide = {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}};  // a vertex in a side
  EXPECT_TRUE(convex(inSide));
  EXPECT_TRUE(convex(V(inSide.rbegin(), inSide.rend())));
  EXPECT_TRUE(convex({{0, 0}, {1, 0}, {0, 1}}));
  EXPECT_FALSE(convex(kU));
  EXPECT_FALSE(convex({{0, 0}, {4, 0}, {1, 1}, {0, 4}}));  // one vertex pushed in
  EXPECT_FALSE(convex({{0, 0}, {4, 0}, {2, 1}, {4, 4}, {0, 4}}));
  const long long m = kLimit;
  EXPECT_TRUE(convex({{-m, -m}, {m, -m}, {m, m}, {-m, m}}));
  EXPECT_FALSE(convex({{-m, -m}, {m, -m}, {-m + 1, -m + 1}, {-m, m}}));
  EXPECT_TRUE(convex({{-m, -m}, {m, -m + 1}, {m, m}}));
  // A point written twice, or the first again at the end, hides no turn:
  // the notched square, its notch written twice, and closed at the notch.
  EXPECT_FALSE(convex({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {2, 1}, {0, 4}}));
  EXPECT_FALSE(convex({{2, 1}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {2, 1}}));
  EXPECT_FALSE(convex({{2, 1}, {2, 1}, {2, 1}, {0, 4}, {0, 0}, {4, 0}, {4, 4}}));
  EXPECT_TRUE(convex({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}));
  EXPECT_TRUE(convex({{0, 0}, {0, 0}, {4, 0}, {4, 4}, {4, 4}, {0, 4}, {0, 0}}));
  EXPECT_FALSE(convex({{-m, -m}, {m, -m}, {-m + 1, -m + 1}, {-m + 1, -m + 1}, {-m, m}, {-m, -m}}));
}

// Every simple polygon with its vertices on the grid 0..2 x 0..2, not all on
// one line, as every sequence of its vertices (each start, both ways). The
// chain is cut as soon as a new side meets a side before it.
void gridPolygons(std::vector<Pt>& chain, std::vector<std::vector<Pt>>& out) {
  const int k = static_cast<int>(chain.size());
  // Sides (a, b) and (b, c) that meet in b alone: c is not on the ray from b through a.
  auto foldsBack = [](Pt a, Pt b, Pt c) {
    return cross(a, b, c) == 0 && (a.x - b.x) * (c.x - b.x) + (a.y - b.y) * (c.y - b.y) > 0;
  };
  if (k >= 3) {
    bool closes = !foldsBack(chain[k - 2], chain[k - 1], chain[0]) &&
                  !foldsBack(chain[k - 1], chain[0], chain[1]);
    for (int i = 1; closes && i + 2 < k; ++i)
      closes = !intersectReference(chain[k - 1], chain[0], chain[i], chain[i + 1]);
    bool onALine = true;
    for (const Pt& p : chain) onALine = onALine && cross(chain[0], chain[1], p) == 0;
    if (closes && !onALine) out.push_back(chain);
  }
  for (long long x = 0; x <= 2; ++x)
    for (long long y = 0; y <= 2; ++y) {
      const Pt c{x, y};
      if (std::find(chain.begin(), chain.end(), c) != chain.end()) continue;
      bool fits = k < 2 || !foldsBack(chain[k - 2], chain[k - 1], c);
      for (int i = 0; fits && i + 2 < k; ++i)
        fits = !intersectReference(chain[k - 1], c, chain[i], chain[i + 1]);
      if (!fits) continue;
      chain.push_back(c);
      gridPolygons(chain, out);
      chain.pop_back();
    }
}

TEST(Geometria_Wypuklosc, EveryGridPolygonWithPointsWrittenTwiceOrClosed) {
  std::vector<Pt> chain;
  std::vector<std::vector<Pt>> polygons;
  gridPolygons(chain, polygons);
  int convexCount = 0;
  for (const std::vector<Pt>& w : polygons) {
    const bool expected = convexReference(w);
    convexCount += expected;
    const int n = static_cast<int>(w.size());
    std::vector<Pt> closed = w;
    closed.push_back(w[0]);
    std::vector<std::vector<Pt>> writings = {w, closed};
    for (int i = 0; i < n; ++i) {
      std::vector<Pt> twice = w, thrice = w, closedTwice = closed;
      twice.insert(twice.begin() + i, w[i]);
      thrice.insert(thrice.begin() + i, 2, w[i]);
      closedTwice.insert(closedTwice.begin() + i, w[i]);
      writings.insert(writings.end(), {twice, thrice, closedTwice});
    }
    for (const std::vector<Pt>& v : writings) ASSERT_EQ(convex(v), expected) << describe(v);
  }
  // both answers, on many polygons
  EXPECT_GT(convexCount, 2000);
  EXPECT_GT(static_cast<int>(polygons.size()) - convexCount, 2000);
}

// Regular-ish convex polygons: points on a circle sorted by angle, some sides
// split by a vertex in their middle, and star polygons, which mostly are not
// convex; scaled up to the coordinate limits; some with a point written
// twice or the first point again at the end.
TEST(Geometria_Wypuklosc, RandomPolygonsAgainstTheirHulls) {
  std::mt19937 gen(509);
  int convexCount = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<Pt> w;
    if (trial % 2 == 0) {
      const int n = 3 + static_cast<int>(gen() % 10);
      // angles at least 0.05 apart, so that rounding keeps the order
      std::set<double> angles;
      while (static_cast<int>(angles.size()) < n) {
        const double a = std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(gen);
        bool apart = a > 0.05 && a < 2 * std::numbers::pi - 0.05;
        for (double b : angles) apart = apart && std::abs(a - b) > 0.05;
        if (apart) angles.insert(a);
      }
      for (double a : angles) {
        const Pt p{std::llround(1000 * std::cos(a)) * 2, std::llround(1000 * std::sin(a)) * 2};
        if (!w.empty() && gen() % 3 == 0)
          w.push_back({(w.back().x + p.x) / 2, (w.back().y + p.y) / 2});
        if (w.empty() || !(w.back() == p)) w.push_back(p);
      }
      if (trial % 4 == 0) std::reverse(w.begin(), w.end());
    } else {
      w = randomStarPolygon(gen, {0, 0}, 3 + trial % 9, 6);
    }
    bool allOnALine = true;
    for (const Pt& p : w) allOnALine = allOnALine && cross(w[0], w[1], p) == 0;
    if (w.size() < 3 || allOnALine) continue;
    const long long scale = trial % 3 == 0 ? kLimit / 2000 : 1;
    for (Pt& p : w) p = {p.x * scale, p.y * scale};
    if (trial % 5 == 1) {
      const std::size_t i = gen() % w.size();
      w.insert(w.begin() + static_cast<std::ptrdiff_t>(i), w[i]);
    }
    if (trial % 7 == 2) w.push_back(w[0]);
    const bool expected = convexReference(w);
    convexCount += expected;
    EXPECT_EQ(convex(w), expected) << "trial " << trial << " " << describe(w);
  }
  EXPECT_GT(convexCount, 500);
  EXPECT_LT(convexCount, 1700);
}

}  // namespace
