// Geometric properties: every shipped file is compiled here; integer
// coordinates keep the answers exact, and small grids are searched in full
// against plain reference checks written differently from the taught code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numeric>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace t5_1 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/1.txt"
}
namespace t5_2 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/2.txt"
}
namespace t5_3 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/3.txt"
}
namespace t5_4 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/4.txt"
}
namespace t5_5 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/5.txt"
}
namespace t5_6 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/6.txt"
}
namespace t5_7 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/7.txt"
}
namespace t5_8 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/8.txt"
}
namespace t5_9 {
#include "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE/9.txt"
}

namespace {

// Reference cross product for the checks below, on plain numbers.
long long cross(long long ax, long long ay, long long bx, long long by, long long cx,
                long long cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

TEST(Geometria_Odleglosc, KnownDistances) {
  struct Case {
    t5_1::Punkt a, b;
    long long square;
  };
  const Case cases[] = {
      {{0, 0}, {3, 4}, 25},     {{-1, -1}, {2, 3}, 25}, {{-3, 0}, {3, 0}, 36},
      {{2, -7}, {2, 5}, 144},   {{5, 5}, {5, 5}, 0},    {{1, 1}, {2, 2}, 2},
      {{-1000000, 0}, {1000000, 0}, 4000000000000LL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t5_1::kwadratOdleglosci(c.a, c.b), c.square);
    EXPECT_EQ(t5_1::kwadratOdleglosci(c.b, c.a), c.square);
    EXPECT_DOUBLE_EQ(t5_1::odleglosc(c.a, c.b), std::sqrt(static_cast<double>(c.square)));
  }
  EXPECT_DOUBLE_EQ(t5_1::odleglosc({0, 0}, {3, 4}), 5.0);
  EXPECT_DOUBLE_EQ(t5_1::odleglosc({-4, 9}, {8, 4}), 13.0);
}

TEST(Geometria_Trojkat, SideLengthsInEveryOrder) {
  struct Case {
    double a, b, c;
    bool expected;
  };
  const Case cases[] = {
      {3, 4, 5, true},     {1, 1, 1, true},         {2, 2, 3, true},
      {0.5, 0.5, 0.75, true},
      {1, 2, 3, false},  // degenerate: the sum equals the third side
      {1, 2, 4, false},    {0, 1, 1, false},        {-1, 2, 2, false},
      {0, 0, 0, false},    {10, 1, 10, true},
  };
  for (const auto& c : cases) {
    double s[3] = {c.a, c.b, c.c};
    std::sort(s, s + 3);
    do {
      EXPECT_EQ(t5_2::czyTrojkat(s[0], s[1], s[2]), c.expected)
          << s[0] << " " << s[1] << " " << s[2];
    } while (std::next_permutation(s, s + 3));
  }
}

TEST(Geometria_Trojkat, FromThreePoints) {
  using P = t5_2::Punkt;
  EXPECT_TRUE(t5_2::czyTrojkatZPunktow(P{0, 0}, P{1, 0}, P{0, 1}));
  EXPECT_TRUE(t5_2::czyTrojkatZPunktow(P{-5, -5}, P{-1, -4}, P{-3, 7}));
  EXPECT_FALSE(t5_2::czyTrojkatZPunktow(P{0, 0}, P{1, 1}, P{3, 3}));  // collinear
  EXPECT_FALSE(t5_2::czyTrojkatZPunktow(P{-2, 4}, P{0, 0}, P{1, -2}));
  EXPECT_FALSE(t5_2::czyTrojkatZPunktow(P{2, 5}, P{2, -1}, P{2, 9}));  // vertical line
  EXPECT_FALSE(t5_2::czyTrojkatZPunktow(P{1, 2}, P{1, 2}, P{4, 4}));   // two points the same
  EXPECT_FALSE(t5_2::czyTrojkatZPunktow(P{1, 2}, P{1, 2}, P{1, 2}));
}

TEST(Geometria_Polozenie, LeftRightOrOnTheLine) {
  using P = t5_3::Punkt;
  struct Case {
    P a, b, c;
    int expected;
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, {0, 1}, 1},      {{0, 0}, {1, 0}, {0, -1}, -1},
      {{0, 0}, {1, 0}, {5, 0}, 0},      {{0, 0}, {1, 0}, {-5, 0}, 0},  // beyond the ends
      {{-2, -2}, {2, 2}, {-3, 0}, 1},   {{-2, -2}, {2, 2}, {3, 0}, -1},
      {{-2, -2}, {2, 2}, {-7, -7}, 0},  {{0, 5}, {0, -5}, {1, 0}, 1},  // downwards
      {{1000000000, -1000000000}, {-1000000000, 1000000000}, {1000000000, 1000000000}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t5_3::polozenie(c.a, c.b, c.c), c.expected);
    EXPECT_EQ(t5_3::polozenie(c.b, c.a, c.c), -c.expected);  // seen from the other end
  }
  EXPECT_EQ(t5_3::iloczynWektorowy({0, 0}, {4, 0}, {1, 3}), 12);
}

TEST(Geometria_Odcinek, KnownPoints) {
  using P = t5_4::Punkt;
  const P a{0, 0}, b{4, 2};
  EXPECT_TRUE(t5_4::naOdcinku(a, b, P{2, 1}));
  EXPECT_TRUE(t5_4::naOdcinku(a, b, a));
  EXPECT_TRUE(t5_4::naOdcinku(a, b, b));
  EXPECT_FALSE(t5_4::naOdcinku(a, b, P{6, 3}));    // on the line, past b
  EXPECT_FALSE(t5_4::naOdcinku(a, b, P{-2, -1}));  // on the line, before a
  EXPECT_FALSE(t5_4::naOdcinku(a, b, P{2, 2}));
  EXPECT_TRUE(t5_4::naOdcinku(P{-3, 5}, P{-3, -5}, P{-3, 0}));  // vertical
  EXPECT_FALSE(t5_4::naOdcinku(P{-3, 5}, P{-3, -5}, P{-3, 6}));
  EXPECT_TRUE(t5_4::naOdcinku(P{7, 7}, P{7, 7}, P{7, 7}));  // a segment of one point
  EXPECT_FALSE(t5_4::naOdcinku(P{7, 7}, P{7, 7}, P{7, 8}));
}

TEST(Geometria_Odcinek, WholeGridAgainstLatticeSteps) {
  // The lattice points of segment AB are A + k * (B - A) / g, k = 0..g, with g the
  // greatest common divisor of the coordinate differences.
  for (long long ax = -3; ax <= 3; ++ax)
    for (long long ay = -3; ay <= 3; ++ay)
      for (long long bx = -3; bx <= 3; ++bx)
        for (long long by = -3; by <= 3; ++by) {
          std::set<std::pair<long long, long long>> on;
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

TEST(Geometria_Przeciecie, KnownPairs) {
  using P = t5_5::Punkt;
  struct Case {
    P a, b, c, d;
    bool expected;
  };
  const Case cases[] = {
      {{0, 0}, {4, 4}, {0, 4}, {4, 0}, true},      // a cross
      {{0, 0}, {4, 0}, {0, 1}, {4, 1}, false},     // parallel
      {{0, 0}, {4, 0}, {2, 0}, {6, 0}, true},      // collinear, overlapping
      {{0, 0}, {2, 0}, {3, 0}, {6, 0}, false},     // collinear, apart
      {{0, 0}, {2, 0}, {2, 0}, {2, 5}, true},      // touching at the ends
      {{0, 0}, {4, 0}, {2, 0}, {2, 3}, true},      // T junction
      {{0, 0}, {4, 0}, {2, 1}, {2, 3}, false},     // T that stops short
      {{-3, -1}, {3, 1}, {-1, 2}, {1, -2}, true},  // negative coordinates
      {{0, 0}, {4, 4}, {2, 2}, {2, 2}, true},      // a point on the segment
      {{0, 0}, {4, 4}, {2, 3}, {2, 3}, false},
      {{1, 1}, {1, 1}, {1, 1}, {1, 1}, true},
      {{0, 0}, {1, 1}, {3, 3}, {5, 0}, false},  // lines meet, segments do not
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t5_5::czyPrzecinaja(c.a, c.b, c.c, c.d), c.expected);
    EXPECT_EQ(t5_5::czyPrzecinaja(c.b, c.a, c.d, c.c), c.expected);
    EXPECT_EQ(t5_5::czyPrzecinaja(c.c, c.d, c.a, c.b), c.expected);
  }
}

// Reference: solve A + t (B - A) = C + u (D - C) with Cramer's rule; parallel and
// collinear pairs are settled by overlap of the coordinate ranges.
bool intersectReference(long long ax, long long ay, long long bx, long long by, long long cx,
                        long long cy, long long dx, long long dy) {
  const long long den = (bx - ax) * (dy - cy) - (by - ay) * (dx - cx);
  if (den != 0) {
    long long t = (cx - ax) * (dy - cy) - (cy - ay) * (dx - cx);
    long long u = (cx - ax) * (by - ay) - (cy - ay) * (bx - ax);
    long long n = den;
    if (n < 0) {
      t = -t;
      u = -u;
      n = -n;
    }
    return 0 <= t && t <= n && 0 <= u && u <= n;
  }
  const bool collinear = cross(ax, ay, bx, by, cx, cy) == 0 &&
                         cross(ax, ay, bx, by, dx, dy) == 0 &&
                         cross(cx, cy, dx, dy, ax, ay) == 0 && cross(cx, cy, dx, dy, bx, by) == 0;
  if (!collinear) return false;
  return std::max(std::min(ax, bx), std::min(cx, dx)) <= std::min(std::max(ax, bx), std::max(cx, dx)) &&
         std::max(std::min(ay, by), std::min(cy, dy)) <= std::min(std::max(ay, by), std::max(cy, dy));
}

TEST(Geometria_Przeciecie, WholeGridAgainstCramersRule) {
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
                  const bool expected = intersectReference(ax, ay, bx, by, cx, cy, dx, dy);
                  ASSERT_EQ(t5_5::czyPrzecinaja({ax, ay}, {bx, by}, {cx, cy}, {dx, dy}), expected)
                      << ax << "," << ay << " " << bx << "," << by << " | " << cx << "," << cy
                      << " " << dx << "," << dy;
                  ++checked;
                  meeting += expected;
                }
  // both answers occur plenty of times, so the grid exercises both branches
  EXPECT_GT(meeting, checked / 10);
  EXPECT_LT(meeting, checked - checked / 10);
}

TEST(Geometria_Prostokat, CornersInAnyOrder) {
  using P = t5_6::Punkt;
  const P corners[][2] = {{{-2, -1}, {3, 4}}, {{3, 4}, {-2, -1}}, {{-2, 4}, {3, -1}},
                          {{3, -1}, {-2, 4}}};
  for (const auto& k : corners) {
    for (long long x = -4; x <= 5; ++x)
      for (long long y = -3; y <= 6; ++y) {
        const bool expected = -2 <= x && x <= 3 && -1 <= y && y <= 4;  // edges included
        EXPECT_EQ(t5_6::wProstokacie(k[0], k[1], P{x, y}), expected) << x << "," << y;
      }
  }
}

TEST(Geometria_Prostokat, FlatRectangles) {
  using P = t5_6::Punkt;
  EXPECT_TRUE(t5_6::wProstokacie(P{0, 2}, P{5, 2}, P{3, 2}));  // a segment
  EXPECT_FALSE(t5_6::wProstokacie(P{0, 2}, P{5, 2}, P{3, 3}));
  EXPECT_TRUE(t5_6::wProstokacie(P{1, 1}, P{1, 1}, P{1, 1}));  // a single point
  EXPECT_FALSE(t5_6::wProstokacie(P{1, 1}, P{1, 1}, P{1, 0}));
}

// A "U": the square 0..6 with the notch 2 < x < 4, y > 2 cut out of its top.
const std::vector<t5_7::Punkt> kU = {{0, 0}, {6, 0}, {6, 6}, {4, 6},
                                     {4, 2}, {2, 2}, {2, 6}, {0, 6}};

bool inUReference(long long x, long long y) {
  return 0 <= x && x <= 6 && 0 <= y && y <= 6 && !(2 < x && x < 4 && y > 2);
}

TEST(Geometria_Wielokat, ConcavePolygonWholeGrid) {
  std::vector<t5_7::Punkt> reversed(kU.rbegin(), kU.rend());
  for (long long x = -2; x <= 8; ++x)
    for (long long y = -2; y <= 8; ++y) {
      EXPECT_EQ(t5_7::wWielokacie(kU, {x, y}), inUReference(x, y)) << x << "," << y;
      EXPECT_EQ(t5_7::wWielokacie(reversed, {x, y}), inUReference(x, y)) << x << "," << y;
    }
}

TEST(Geometria_Wielokat, RayThroughVerticesAndFlatEdges) {
  using P = t5_7::Punkt;
  EXPECT_TRUE(t5_7::wWielokacie(kU, P{1, 2}));   // the ray meets (2,2) and (4,2)
  EXPECT_FALSE(t5_7::wWielokacie(kU, P{3, 6}));  // the ray runs along the top edge
  EXPECT_TRUE(t5_7::wWielokacie(kU, P{3, 2}));   // on the bottom of the notch
  const std::vector<P> diamond = {{0, -3}, {3, 0}, {0, 3}, {-3, 0}};
  EXPECT_TRUE(t5_7::wWielokacie(diamond, P{-2, 0}));   // the ray passes the vertex (3,0)
  EXPECT_FALSE(t5_7::wWielokacie(diamond, P{-5, 0}));  // and here both side vertices
  EXPECT_FALSE(t5_7::wWielokacie(diamond, P{-1, 3}));  // level with the top vertex
  EXPECT_FALSE(t5_7::wWielokacie(diamond, P{-1, -3}));
  EXPECT_TRUE(t5_7::wWielokacie(diamond, P{0, 3}));
  EXPECT_FALSE(t5_7::wWielokacie({}, P{0, 0}));
}

TEST(Geometria_Wielokat, ConvexPolygonAgainstSidesOfEveryEdge) {
  const std::vector<t5_7::Punkt> hexagon = {{0, -4}, {4, -2}, {4, 2}, {0, 4}, {-4, 2}, {-4, -2}};
  for (long long x = -6; x <= 6; ++x)
    for (long long y = -6; y <= 6; ++y) {
      bool expected = true;  // counter-clockwise: never to the right of an edge
      for (std::size_t i = 0; i < hexagon.size(); ++i) {
        const auto& a = hexagon[i];
        const auto& b = hexagon[(i + 1) % hexagon.size()];
        if (cross(a.x, a.y, b.x, b.y, x, y) < 0) expected = false;
      }
      EXPECT_EQ(t5_7::wWielokacie(hexagon, {x, y}), expected) << x << "," << y;
    }
}

TEST(Geometria_Pole, KnownPolygons) {
  using P = t5_8::Punkt;
  struct Case {
    std::vector<P> w;
    double area;
  };
  const std::vector<P> u = {{0, 0}, {6, 0}, {6, 6}, {4, 6},
                            {4, 2}, {2, 2}, {2, 6}, {0, 6}};
  const Case cases[] = {
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0},
      {{{0, 0}, {4, 0}, {0, 3}}, 6.0},
      {{{0, 0}, {0, 3}, {4, 0}}, 6.0},  // clockwise
      {{{0, 0}, {1, 0}, {0, 1}}, 0.5},
      {{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, 16.0},
      {{{-7, -3}, {-3, -3}, {-5, -1}}, 4.0},
      {u, 28.0},                          // concave
      {{{0, 0}, {2, 2}, {5, 5}}, 0.0},    // collinear
      {{{1, 1}, {4, 2}}, 0.0},
      {{{1, 1}}, 0.0},
      {{}, 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(t5_8::poleWielokata(c.w), c.area) << c.w.size();
}

TEST(Geometria_Pole, ShiftAndStartVertexDoNotMatter) {
  std::vector<t5_8::Punkt> w = {{0, 0}, {5, 1}, {6, 4}, {2, 7}, {-1, 3}};
  const double area = t5_8::poleWielokata(w);
  EXPECT_DOUBLE_EQ(area, 30.5);
  for (int turn = 0; turn < 5; ++turn) {
    std::rotate(w.begin(), w.begin() + 1, w.end());
    EXPECT_DOUBLE_EQ(t5_8::poleWielokata(w), area);
  }
  for (auto& p : w) {
    p.x -= 100;
    p.y += 37;
  }
  EXPECT_DOUBLE_EQ(t5_8::poleWielokata(w), area);
}

using HullPoints = std::vector<t5_9::Punkt>;

std::vector<std::pair<long long, long long>> pairs(const HullPoints& p) {
  std::vector<std::pair<long long, long long>> out;
  for (const auto& q : p) out.push_back({q.x, q.y});
  return out;
}

TEST(Geometria_Otoczka, KnownSets) {
  using V = std::vector<std::pair<long long, long long>>;
  // a square with points inside and on its edges, given in a scrambled order
  const HullPoints square = {{2, 2}, {4, 4}, {0, 2}, {4, 0}, {1, 3}, {0, 0},
                             {2, 0}, {0, 4}, {4, 2}, {3, 1}, {2, 4}, {0, 0}};
  EXPECT_EQ(pairs(t5_9::otoczkaWypukla(square)), (V{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  const HullPoints tri = {{-5, -5}, {5, -5}, {0, 5}, {0, 0}, {-1, -4}};
  EXPECT_EQ(pairs(t5_9::otoczkaWypukla(tri)), (V{{-5, -5}, {5, -5}, {0, 5}}));
  const HullPoints line = {{3, 3}, {0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(pairs(t5_9::otoczkaWypukla(line)), (V{{0, 0}, {3, 3}}));
  const HullPoints vertical = {{1, 5}, {1, -2}, {1, 0}};
  EXPECT_EQ(pairs(t5_9::otoczkaWypukla(vertical)), (V{{1, -2}, {1, 5}}));
  EXPECT_EQ(pairs(t5_9::otoczkaWypukla({{7, 7}, {7, 7}, {7, 7}})), (V{{7, 7}}));
  EXPECT_EQ(pairs(t5_9::otoczkaWypukla({{2, 1}, {-1, 0}})), (V{{-1, 0}, {2, 1}}));
  EXPECT_TRUE(t5_9::otoczkaWypukla({}).empty());
}

// Reference: a point is a corner of the hull when no triangle of three other points
// (flat ones included, which then cover only their segments) holds it.
bool coveredBy(const t5_9::Punkt& a, const t5_9::Punkt& b, const t5_9::Punkt& c,
               const t5_9::Punkt& p) {
  const auto onSeg = [&](const t5_9::Punkt& s, const t5_9::Punkt& e) {
    return t5_4::naOdcinku({s.x, s.y}, {e.x, e.y}, {p.x, p.y});
  };
  if (cross(a.x, a.y, b.x, b.y, c.x, c.y) == 0) return onSeg(a, b) || onSeg(b, c) || onSeg(a, c);
  const long long d1 = cross(a.x, a.y, b.x, b.y, p.x, p.y);
  const long long d2 = cross(b.x, b.y, c.x, c.y, p.x, p.y);
  const long long d3 = cross(c.x, c.y, a.x, a.y, p.x, p.y);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
  const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

TEST(Geometria_Otoczka, RandomSetsAgainstBruteForce) {
  std::mt19937 gen(20240917);
  std::uniform_int_distribution<int> coord(-6, 6);
  std::uniform_int_distribution<int> count(1, 12);
  for (int trial = 0; trial < 300; ++trial) {
    std::set<std::pair<long long, long long>> unique;
    const int n = count(gen);
    while (static_cast<int>(unique.size()) < n) unique.insert({coord(gen), coord(gen)});
    HullPoints pts;
    for (const auto& [x, y] : unique) pts.push_back({x, y});

    std::set<std::pair<long long, long long>> corners;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      bool covered = false;
      for (std::size_t a = 0; a < pts.size() && !covered; ++a)
        for (std::size_t b = a + 1; b < pts.size() && !covered; ++b)
          for (std::size_t c = b + 1; c < pts.size() && !covered; ++c)
            if (a != i && b != i && c != i) covered = coveredBy(pts[a], pts[b], pts[c], pts[i]);
      // with fewer than three other points, also check the segment of the other two
      for (std::size_t a = 0; a < pts.size() && !covered; ++a)
        for (std::size_t b = a + 1; b < pts.size() && !covered; ++b)
          if (a != i && b != i) covered = coveredBy(pts[a], pts[b], pts[b], pts[i]);
      if (!covered) corners.insert({pts[i].x, pts[i].y});
    }

    std::shuffle(pts.begin(), pts.end(), gen);
    const HullPoints hull = t5_9::otoczkaWypukla(pts);
    const auto got = pairs(hull);
    EXPECT_EQ(std::set(got.begin(), got.end()), corners) << "trial " << trial;
    EXPECT_EQ(got.size(), corners.size()) << "trial " << trial;  // no corner twice
    if (hull.size() >= 3) {
      for (std::size_t k = 0; k < hull.size(); ++k) {  // turns left at every corner
        const auto& a = hull[k];
        const auto& b = hull[(k + 1) % hull.size()];
        const auto& c = hull[(k + 2) % hull.size()];
        EXPECT_GT(cross(a.x, a.y, b.x, b.y, c.x, c.y), 0) << "trial " << trial;
      }
    }
  }
}

}  // namespace
