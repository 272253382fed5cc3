// Searching and sorting: every shipped file is compiled here in a namespace
// of its own and checked against the standard library.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <functional>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace a1 {
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/1.txt"
}
namespace a2 {
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/2.txt"
}
namespace a3 {
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/3.txt"
}
namespace a4 {
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/4.txt"
}
namespace a5 {
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/5.txt"
}
namespace a6 {
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/6.txt"
}
namespace a7 {
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/7.txt"
}
namespace a8 {
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/8.txt"
}
// The bucket sort calls the insertion sort, which comes in front of it.
namespace a9 {
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/6.txt"
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/9.txt"
}  // namespace a9

// The min and max once more, with every `if` it runs counted: each of its
// ifs compares two elements, so the count is the number of comparisons its
// comment promises.
namespace counted {
long long comparisons = 0;
// clang-format off
#define if(...) if (++comparisons, __VA_ARGS__)
// clang-format on
namespace a3 {
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/3.txt"
}
#undef if
}  // namespace counted

// The binary search and the quick sort once more, with every halving they
// do recorded: the list of prawy - lewy, step by step (the search) or
// partition by partition (the sort), in order.
namespace traced {
std::vector<int> calls;
namespace std {
using namespace ::std;
inline ::std::div_t div(int a, int b) {
  calls.push_back(a);
  return ::std::div(a, b);
}
}  // namespace std
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/2.txt"
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/8.txt"
}  // namespace traced

// The quick sort once more, with the calls under way followed: every loop
// of the file tests its condition in the frame of the call it runs in, and
// the address of that call's `lewy` tells the calls apart. A frame not seen
// before is a call one deeper; a frame further down the list has resumed,
// so the calls above it have returned.
namespace deep {
std::vector<const int*> frames;  // the calls under way, the outermost first
std::size_t deepest = 0;
const int* last = nullptr;  // the frame whose loop tested its condition last
void enter(const int* frame) {
  const auto at = std::find(frames.rbegin(), frames.rend(), frame);
  if (at == frames.rend())
    frames.push_back(frame);
  else
    frames.erase(at.base(), frames.end());
  deepest = std::max(deepest, frames.size());
  last = frame;
}
bool step(const int* frame, bool condition) {
  if (frame != last) enter(frame);  // most tests go on in the same call
  return condition;
}
// clang-format off
#define while(...) while (step(&lewy, __VA_ARGS__))
// clang-format on
#include "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/8.txt"
#undef while

// How many calls deep sorting the whole of t goes.
void restart() {
  frames.clear();
  deepest = 0;
  last = nullptr;
}
std::size_t depthOfSorting(std::vector<int>& t) {
  restart();
  sortujSzybko(t, 0, static_cast<int>(t.size()) - 1);
  return deepest;
}
}  // namespace deep

namespace {

using V = std::vector<int>;

V randomVector(std::mt19937& gen, int size, int lo, int hi) {
  std::uniform_int_distribution<int> dist(lo, hi);
  V v(size);
  for (int& x : v) x = dist(gen);
  return v;
}

// Inputs every sort must handle.
const V kSmallCases[] = {
    {},
    {5},
    {-3},
    {2, 1},
    {1, 2},
    {0, 0},
    {3, 1, 2},
    {1, 2, 3, 4, 5, 6, 7},
    {7, 6, 5, 4, 3, 2, 1},
    {4, 4, 4, 4, 4},
    {-1, -10, 10, 0, 9, -9, 1},
    {2, -2, 2, -2, 2, -2, 2},
    {1, 1, 1, 0, 1, 1, 1, 1},
    {10, -10},
    {5, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4, 6, 2, 6},
};

struct Sorter {
  const char* name;
  std::function<void(V&)> sort;
  int largest;  // the largest random input it is tried on
};

// Names the sort in test output in place of the raw bytes of the struct.
void PrintTo(const Sorter& s, std::ostream* os) { *os << s.name; }

std::vector<Sorter> sorters() {
  return {
      {"babelkowo", [](V& t) { a4::sortujBabelkowo(t); }, 2000},
      {"wybieranie", [](V& t) { a5::sortujPrzezWybieranie(t); }, 2000},
      {"wstawianie", [](V& t) { a6::sortujPrzezWstawianie(t); }, 2000},
      {"scalanie", [](V& t) { a7::sortujPrzezScalanie(t, 0, static_cast<int>(t.size()) - 1); },
       200000},
      // the whole table as its comment says, the empty one too
      {"szybko", [](V& t) { a8::sortujSzybko(t, 0, static_cast<int>(t.size()) - 1); }, 200000},
  };
}

// The binary search over the whole table, as its comment says to call it.
int searchWhole(const V& t, int x) { return a2::szukajBinarnie(t, x, 0, int(t.size()) - 1); }

void expectSortsLikeStd(const Sorter& s, V input) {
  V expected = input;
  std::sort(expected.begin(), expected.end());
  s.sort(input);
  EXPECT_EQ(input, expected) << s.name << ", size " << expected.size();
}

}  // namespace

TEST(Sortowanie_Wartownik, FindsFirstOccurrenceAndRestoresTable) {
  auto expectLikeStdFind = [](const V& base, int x) {
    V t = base;
    const int found = a1::szukajZWartownikiem(t, x);
    const auto it = std::find(base.begin(), base.end(), x);
    const int expected = it == base.end() ? -1 : int(it - base.begin());
    EXPECT_EQ(found, expected) << ::testing::PrintToString(base) << ", x " << x;
    EXPECT_EQ(t, base) << "the table must come back without its sentinel";
  };
  const V base = {7, -3, 7, 0, 12, -3, INT_MAX, INT_MIN, 0};
  for (int x : {7, -3, 0, 12, INT_MAX, INT_MIN, 1, -1, 8}) expectLikeStdFind(base, x);
  // Seeded random tables, full to their capacity so that the sentinel
  // makes the table grow, with values found and not found.
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> size(0, 40), value(-20, 20);
  for (int i = 0; i < 3000; ++i) {
    V t = randomVector(gen, size(gen), -15, 15);
    t.shrink_to_fit();
    expectLikeStdFind(t, value(gen));
  }
}

TEST(Sortowanie_Wartownik, EmptyAndSingleElement) {
  V empty;
  EXPECT_EQ(a1::szukajZWartownikiem(empty, 0), -1);
  EXPECT_TRUE(empty.empty());
  V one = {42};
  EXPECT_EQ(a1::szukajZWartownikiem(one, 42), 0);
  EXPECT_EQ(a1::szukajZWartownikiem(one, 41), -1);
  EXPECT_EQ(one, V{42});
}

TEST(Sortowanie_Binarne, EveryValueInSortedTablesOfAllSmallSizes) {
  std::mt19937 gen(1);
  for (int size = 0; size <= 40; ++size) {
    V t = randomVector(gen, size, -15, 15);
    std::sort(t.begin(), t.end());
    for (int x = -17; x <= 17; ++x) {
      const int i = searchWhole(t, x);
      if (std::binary_search(t.begin(), t.end(), x)) {
        ASSERT_GE(i, 0) << "size " << size << ", x " << x;
        ASSERT_LT(i, size);
        EXPECT_EQ(t[i], x);
      } else {
        EXPECT_EQ(i, -1) << "size " << size << ", x " << x;
      }
    }
  }
}

TEST(Sortowanie_Binarne, ExtremeValuesAndLargeTable) {
  const V t = {INT_MIN, -1, 0, 1, INT_MAX};
  EXPECT_EQ(searchWhole(t, INT_MIN), 0);
  EXPECT_EQ(searchWhole(t, INT_MAX), 4);
  EXPECT_EQ(searchWhole(t, 2), -1);
  EXPECT_EQ(searchWhole(V{}, 0), -1);

  V big(1000000);
  for (int i = 0; i < 1000000; ++i) big[i] = 2 * i;
  for (int i : {0, 1, 499999, 500000, 999998, 999999}) EXPECT_EQ(searchWhole(big, 2 * i), i);
  for (int x : {-1, 1, 999999, 1999999, 2000000}) EXPECT_EQ(searchWhole(big, x), -1) << x;
}

TEST(Sortowanie_Binarne, EachStepHalvesTheRange) {
  // The range searched after a step is at most half the one before, so a
  // table of n elements takes at most floor(log2(n)) + 1 steps.
  std::mt19937 gen(3);
  for (int n : {1, 2, 3, 4, 7, 8, 1000, 1024, 1000000}) {
    V t(n);
    std::iota(t.begin(), t.end(), 0);
    std::vector<int> probes = {-1, 0, n - 1, n, n / 2};
    for (int i = 0; i < 50; ++i) probes.push_back(std::uniform_int_distribution<int>(0, n)(gen));
    for (int x : probes) {
      traced::calls.clear();
      traced::szukajBinarnie(t, x, 0, n - 1);
      ASSERT_FALSE(traced::calls.empty());
      EXPECT_EQ(traced::calls.front(), n - 1);
      for (std::size_t k = 1; k < traced::calls.size(); ++k)
        EXPECT_LE(traced::calls[k], traced::calls[k - 1] / 2) << "n " << n << ", x " << x;
      EXPECT_LE(int(traced::calls.size()), int(std::bit_width(unsigned(n)))) << n;
    }
  }
}

TEST(Sortowanie_MinMax, KnownTables) {
  struct Case {
    V t;
    int mini, maks;
  };
  const Case cases[] = {
      {{5}, 5, 5},
      {{INT_MIN}, INT_MIN, INT_MIN},
      {{1, 2}, 1, 2},
      {{2, 1}, 1, 2},
      {{3, 3, 3}, 3, 3},
      {{9, 1, 8}, 1, 9},
      {{1, 9, 8, 0}, 0, 9},
      {{4, 2, 7, -5, 7, -5, 0}, -5, 7},
      {{INT_MAX, INT_MIN}, INT_MIN, INT_MAX},
      {{0, 0, 0, 0, INT_MIN, 0, 0, 0, INT_MAX}, INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) {
    int mini = 0, maks = 0;
    a3::znajdzMinMax(c.t, mini, maks);
    EXPECT_EQ(mini, c.mini) << ::testing::PrintToString(c.t);
    EXPECT_EQ(maks, c.maks) << ::testing::PrintToString(c.t);
  }
}

TEST(Sortowanie_MinMax, ExtremesAtEveryPositionOddAndEvenSizes) {
  for (int size = 1; size <= 12; ++size) {
    for (int lo = 0; lo < size; ++lo) {
      for (int hi = 0; hi < size; ++hi) {
        if (lo == hi && size > 1) continue;
        V t(size, 0);
        t[hi] = 100;
        t[lo] = size > 1 ? -100 : 100;
        int mini = 0, maks = 0;
        a3::znajdzMinMax(t, mini, maks);
        EXPECT_EQ(mini, size > 1 ? -100 : 100) << size << " " << lo;
        EXPECT_EQ(maks, 100) << size << " " << hi;
      }
    }
  }
}

TEST(Sortowanie_MinMax, AgreesWithStdMinmaxElementOnRandomTables) {
  std::mt19937 gen(12);
  std::uniform_int_distribution<int> size(1, 60);
  for (int i = 0; i < 5000; ++i) {
    const V t = i % 2 ? randomVector(gen, size(gen), INT_MIN, INT_MAX)
                      : randomVector(gen, size(gen), -3, 3);
    const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
    int mini = 0, maks = 0;
    a3::znajdzMinMax(t, mini, maks);
    EXPECT_EQ(mini, *lo) << ::testing::PrintToString(t);
    EXPECT_EQ(maks, *hi) << ::testing::PrintToString(t);
  }
}

TEST(Sortowanie_MinMax, ThreeComparisonsForEachPair) {
  // 3 for each pair (an odd last element is the start value), whatever the
  // values.
  std::mt19937 gen(14);
  for (int n = 1; n <= 1001; n += n < 20 ? 1 : 97) {
    for (int round = 0; round < 3; ++round) {
      const V t = round == 0
                      ? V(n, 4)
                      : randomVector(gen, n, round == 1 ? -2 : INT_MIN, round == 1 ? 2 : INT_MAX);
      int mini = 0, maks = 0;
      counted::comparisons = 0;
      counted::a3::znajdzMinMax(t, mini, maks);
      EXPECT_EQ(counted::comparisons, 3LL * (n / 2)) << "n " << n;
    }
  }
}

class Sortowanie_Porownawcze : public ::testing::TestWithParam<Sorter> {};

TEST_P(Sortowanie_Porownawcze, ThousandsOfRandomSmallTables) {
  std::mt19937 gen(13);
  std::uniform_int_distribution<int> size(0, 50), spread(0, 3);
  const int ranges[] = {1, 5, 1000, INT_MAX};
  for (int i = 0; i < 3000; ++i) {
    const int range = ranges[spread(gen)];
    expectSortsLikeStd(GetParam(), randomVector(gen, size(gen), -range, range));
  }
}

TEST_P(Sortowanie_Porownawcze, SmallCases) {
  for (const V& v : kSmallCases) expectSortsLikeStd(GetParam(), v);
}

TEST_P(Sortowanie_Porownawcze, ExtremeValues) {
  expectSortsLikeStd(GetParam(), {0, INT_MAX, -1, INT_MIN, INT_MAX, 1, INT_MIN, 0});
}

TEST_P(Sortowanie_Porownawcze, RandomAndPatternedInputsUpToLargestSize) {
  const Sorter& s = GetParam();
  std::mt19937 gen(2024);
  for (int size : {2, 3, 10, 33, 100, 1000, s.largest}) {
    expectSortsLikeStd(s, randomVector(gen, size, INT_MIN, INT_MAX));
    expectSortsLikeStd(s, randomVector(gen, size, 0, 3));  // many repeats
    V up(size);
    for (int i = 0; i < size; ++i) up[i] = i;
    expectSortsLikeStd(s, up);
    std::reverse(up.begin(), up.end());
    expectSortsLikeStd(s, up);
    expectSortsLikeStd(s, V(size, 7));
  }
}

INSTANTIATE_TEST_SUITE_P(Wszystkie, Sortowanie_Porownawcze, ::testing::ValuesIn(sorters()),
                         [](const ::testing::TestParamInfo<Sorter>& info) {
                           return std::string(info.param.name);
                         });

TEST(Sortowanie_Kubelkowe, AgreesWithStdSortForEveryBoundOfTheValues) {
  // 0 <= t[i] < m and n * m <= 2^31 - 1, as the comment allows.
  auto check = [](V t, int m) {
    V expected = t;
    std::sort(expected.begin(), expected.end());
    a9::sortujKubelkowo(t, m);
    EXPECT_EQ(t, expected) << "m " << m << ", n " << expected.size();
  };
  for (int m : {0, 1, INT_MAX}) check({}, m);  // no buckets, nothing divided
  // the small cases, moved to start at 0, with the tightest bound and the loosest
  for (const V& v : kSmallCases) {
    if (v.empty()) continue;
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    V t;
    for (int x : v) t.push_back(x - *lo);
    check(t, *hi - *lo + 1);
    check(t, INT_MAX / static_cast<int>(t.size()));
  }
  // seeded random tables: any bound, few values, all in the top bucket
  std::mt19937 gen(17);
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = static_cast<int>(gen() % 61);
    const int largest = n == 0 ? INT_MAX : INT_MAX / n;
    const int m = trial % 3 == 0 ? 1 + static_cast<int>(gen() % 5)
                                 : std::uniform_int_distribution<int>(1, largest)(gen);
    const int low = trial % 4 == 1 ? m - 1 - std::min(m - 1, 3) : 0;
    check(randomVector(gen, n, low, m - 1), m);
  }
  // at the edge of n * m: x * n is largest for x = m - 1
  check(V(46340, 46340), 46341);
  check(randomVector(gen, 46340, 0, 46340), 46341);
  check({INT_MAX - 1}, INT_MAX);
  check(randomVector(gen, 200000, 0, 9999), 10000);  // more elements than values
  check(randomVector(gen, 20000, 0, 99999), 100000);
}

// A table on which the quick sort, with the middle element as its pivot,
// always finds the smallest element there: every step splits off a single
// element, the slowest case there is. Built by playing the partition
// backwards: in the range [k, n - 1], the element now at the middle must be
// k, and the partition then swaps it with the first.
V worstForMiddlePivot(int n) {
  V label(n), value(n);
  for (int p = 0; p < n; ++p) label[p] = p;
  for (int k = 0; k < n; ++k) {
    const int middle = std::midpoint(k, n - 1);
    value[label[middle]] = k;
    std::swap(label[k], label[middle]);
  }
  return value;
}

TEST(Sortowanie_Szybkie, SlowestCaseSplitsOffOneElementAStepAndStaysShallow) {
  // On this table every partition splits off one element: the partitions
  // come on ranges of n, n - 1, ..., 2 elements. The single element is the
  // shorter part, the one called; the rest stays in the loop: 2 calls deep.
  for (int n : {2, 3, 10, 20000}) {
    const V killer = worstForMiddlePivot(n);
    V t = killer;
    traced::calls.clear();
    traced::sortujSzybko(t, 0, n - 1);
    V expected(n);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(t, expected) << n;
    V sizes(n - 1);
    std::iota(sizes.rbegin(), sizes.rend(), 1);  // n - 1, ..., 1: prawy - lewy
    EXPECT_EQ(traced::calls, sizes) << n;
    t = killer;
    EXPECT_EQ(deep::depthOfSorting(t), 2u) << n;
  }
  // Other tables, also those that trouble other pivots (many equal values,
  // sorted, reversed), end sorted; every partition splits a range of two
  // elements at least into two shorter ones, so there are fewer partitions
  // than elements.
  std::mt19937 gen(15);
  const int n = 100000;
  V up(n);
  std::iota(up.begin(), up.end(), 0);
  V down(up.rbegin(), up.rend());
  for (V t :
       {randomVector(gen, n, INT_MIN, INT_MAX), randomVector(gen, n, 0, 3), up, down, V(n, 7)}) {
    traced::calls.clear();
    traced::sortujSzybko(t, 0, n - 1);
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    EXPECT_LT(int(traced::calls.size()), n);
    EXPECT_EQ(traced::calls.front(), n - 1);
  }
}

// 1, 2, ..., n / 2, n / 2, ..., 2, 1 (the middle value once when n is odd).
V organPipe(int n) {
  V t(n);
  for (int i = 0; i < n; ++i) t[i] = std::min(i, n - 1 - i) + 1;
  return t;
}

TEST(Sortowanie_Szybkie, AtMostLog2NPlusOneCallsDeep) {
  // The organ pipe table made the sort that called itself on both parts go
  // n / 2 calls deep: 25000 frames for 50000 ints, more than the 1 MB stack
  // a program gets on Windows. The empty table is sorted by the call
  // (t, 0, -1) of the comment.
  std::mt19937 gen(16);
  std::vector<V> tables = {{},
                           {7},
                           {2, 1},
                           organPipe(50000),
                           organPipe(5001),
                           organPipe(7),
                           worstForMiddlePivot(5000),
                           randomVector(gen, 50000, INT_MIN, INT_MAX),
                           randomVector(gen, 50000, 0, 2),
                           V(50000, 3)};
  V up(65536);
  std::iota(up.begin(), up.end(), 0);
  tables.push_back(up);
  tables.push_back(V(up.rbegin(), up.rend()));
  for (int n = 0; n <= 64; ++n) tables.push_back(randomVector(gen, n, 0, n));
  for (const V& table : tables) {
    const int n = static_cast<int>(table.size());
    V t = table, expected = table;
    std::sort(expected.begin(), expected.end());
    const std::size_t depth = deep::depthOfSorting(t);
    EXPECT_EQ(t, expected) << "n " << n;
    // floor(log2(n)) + 1 is the bit width of n; one call for no elements
    EXPECT_LE(depth, std::max<std::size_t>(1, std::bit_width(unsigned(n)))) << "n " << n;
    EXPECT_GE(depth, 1u) << "n " << n;
  }
  // A range of a larger table: as deep as the length of the range allows,
  // and what lies outside it stays put.
  V t = organPipe(50200);
  const V before = t;
  deep::restart();
  deep::sortujSzybko(t, 100, 50099);
  EXPECT_LE(deep::deepest, std::bit_width(50000u));
  EXPECT_TRUE(std::is_sorted(t.begin() + 100, t.begin() + 50100));
  EXPECT_TRUE(std::equal(t.begin(), t.begin() + 100, before.begin()));
  EXPECT_TRUE(std::equal(t.begin() + 50100, t.end(), before.begin() + 50100));
}

TEST(Sortowanie_Zakres, SearchesAndSortsOnlyTheGivenRange) {
  // The binary search looks in its range only.
  const V sorted = {1, 3, 5, 7, 9, 11};
  EXPECT_EQ(a2::szukajBinarnie(sorted, 7, 2, 4), 3);
  EXPECT_EQ(a2::szukajBinarnie(sorted, 1, 2, 4), -1);
  EXPECT_EQ(a2::szukajBinarnie(sorted, 11, 2, 4), -1);
  EXPECT_EQ(a2::szukajBinarnie(sorted, 5, 2, 2), 2);
  EXPECT_EQ(a2::szukajBinarnie(sorted, 5, 3, 2), -1);
  // The recursive sorts take a range; what lies outside it stays put.
  const V input = {9, 8, 7, 3, 1, 2, 0, -1};
  const V expected = {9, 8, 7, 0, 1, 2, 3, -1};
  V t = input;
  a7::sortujPrzezScalanie(t, 3, 6);
  EXPECT_EQ(t, expected);
  t = input;
  a8::sortujSzybko(t, 3, 6);
  EXPECT_EQ(t, expected);
}
