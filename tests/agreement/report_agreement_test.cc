// The report against the program itself: random lists and random progress
// files, broken ones among them, for a class of pupils; each pupil's row of
// the CSV must be exactly the "#" rows of that pupil's list screens, and
// each heading the title on the screen's row.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "check/fixture_tree.h"
#include "report/report_support.h"
#include "screens/algolista.h"
#include "study/content.h"
#include "support/scripted_console.h"
#include "support/temp_tree.h"

namespace {

using check_testing::run;
using report_testing::parse_csv;
using testing_support::ScriptedConsole;
using testing_support::TempTree;

struct ScreenRow {
  bool marked;
  std::string title;
};

// The rows of a list screen the program drew for `title`.
std::vector<ScreenRow> screen_rows(const std::string& screen, const std::string& title) {
  std::vector<ScreenRow> rows;
  const std::string head = "\n  " + title + "\n\n";
  const std::string back = "  [0]  POWROT\n\n  (WYBIERZ COS)";
  std::size_t at = screen.find(head);
  std::size_t end = screen.rfind(back);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(end + back.size(), screen.size());
  if (at == std::string::npos || end == std::string::npos) return rows;
  at += head.size();
  for (int k = 1; at < end; ++k) {
    const std::string start = "  [" + std::to_string(k) + "]  [";
    EXPECT_EQ(screen.compare(at, start.size(), start), 0) << "row " << k;
    at += start.size();
    char mark = screen[at];
    EXPECT_TRUE(mark == '#' || mark == ' ');
    EXPECT_EQ(screen.compare(at + 1, 3, "]  "), 0);
    std::size_t line_end = screen.find('\n', at);
    rows.push_back({mark == '#', screen.substr(at + 4, line_end - at - 4)});
    at = line_end + 1;
  }
  return rows;
}

class Draw {
 public:
  explicit Draw(unsigned seed) : gen_(seed) {}
  int below(int n) { return static_cast<int>(gen_() % static_cast<unsigned>(n)); }
  template <typename T>
  const T& one_of(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
  }

  // A title of printable ASCII, the CSV's separator and quote included.
  std::string title() {
    std::string out;
    for (int n = below(28); n > 0; --n) {
      out +=
          below(6) == 0 ? one_of<char>({';', '"', ',', ' '}) : static_cast<char>(' ' + below(95));
    }
    return out;
  }

  // A list file, good or broken in the ways the list screen copes with;
  // empty when the topic has no list file.
  std::string list(bool& present) {
    const std::string eol = below(2) ? "\r\n" : "\n";
    present = true;
    int count = below(10);
    int lines = count;
    std::string head;
    switch (below(12)) {
      case 0:
        present = false;
        return "";
      case 1:
        return "";
      case 2:
        return "x" + eol + "A" + eol;
      case 3:
        head = "-2";
        lines = 1;
        break;
      case 4:
        count = 10 + below(3);
        lines = count;
        break;
      case 5:
        lines = count > 0 ? count - 1 : 0;
        break;
      case 6:
        head = eol + "  " + std::to_string(count) + " algorytmow";
        lines = count + 2;
        break;
      default:
        break;
    }
    std::string out = (head.empty() ? std::to_string(count) : head) + eol;
    for (int i = 0; i < lines; ++i) out += title() + eol;
    return out;
  }

  // A progress file: six rows of any length with marks of any value; a
  // quarter of them broken as a pupil's editor or a cut save would.
  std::string progress(bool& broken) {
    std::vector<std::string> words;
    for (int r = 0; r < kTopicCount; ++r) {
      for (int n = below(12); n > 0; --n)
        words.push_back(one_of<std::string>({"0", "0", "1", "1", "1", "7", "-1"}));
      words.push_back("2");
    }
    broken = below(4) == 0;
    if (broken) {
      std::size_t at = static_cast<std::size_t>(below(static_cast<int>(words.size())));
      switch (below(4)) {
        case 0:
          words.resize(at);
          break;
        case 1:
          words.insert(words.begin() + static_cast<long>(at), "x");
          break;
        case 2:
          words.insert(words.begin() + static_cast<long>(at), "99999999999");
          break;
        default:
          words.push_back("7");
          break;
      }
    }
    std::string out;
    for (const std::string& word : words)
      out += word + one_of<std::string>({" ", " ", "\r\n", "\n", "\t"});
    return out;
  }

 private:
  std::mt19937 gen_;
};

TEST(ReportDifferential, CsvRowsAreTheMarksOfEachPupilsListScreens) {
  constexpr int kPupils = 30;
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempTree tree;
    Draw draw(seed);
    for (int r = 0; r < kTopicCount; ++r) {
      bool present = false;
      std::string list = draw.list(present);
      if (present)
        tree.write(topic_directory(kTopicTitles[static_cast<std::size_t>(r)]) + "/list.txt", list);
    }
    std::vector<std::string> files;
    std::vector<bool> broken(kPupils);
    for (int p = 0; p < kPupils; ++p) {
      char name[16];
      std::snprintf(name, sizeof name, "u%02d", p);
      bool b = false;
      files.push_back(draw.progress(b));
      broken[static_cast<std::size_t>(p)] = b;
      tree.write(std::string("class/") + name + "/home/staty.txt", files.back());
    }

    check_testing::Outcome report = run({"--report", ".", "class", "--csv", "-"});
    EXPECT_EQ(report.status, report.err.empty() ? 0 : 1) << report.err;
    bool ok = false;
    std::vector<std::vector<std::string>> rows = parse_csv(report.out, ok);
    ASSERT_TRUE(ok) << report.out;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kPupils) + 1);
    const std::vector<std::string>& heading = rows[0];

    for (int p = 0; p < kPupils; ++p) {
      SCOPED_TRACE("pupil " + std::to_string(p));
      const std::vector<std::string>& row = rows[static_cast<std::size_t>(p) + 1];
      char name[16];
      std::snprintf(name, sizeof name, "u%02d", p);
      ASSERT_EQ(row.size(), heading.size());
      EXPECT_EQ(row[0], name);
      if (broken[static_cast<std::size_t>(p)]) {
        EXPECT_NE(report.err.find(std::string("class/") + name + "/home/staty.txt:"),
                  std::string::npos);
      }
      // The program on this pupil's file: every topic's list screen.
      tree.write("home/staty.txt", files[static_cast<std::size_t>(p)]);
      std::size_t column = 1;
      int total = 0;
      std::vector<int> topic_totals;
      for (int r = 0; r < kTopicCount; ++r) {
        const std::string title(kTopicTitles[static_cast<std::size_t>(r)]);
        ScriptedConsole console("0");
        algolista(title, r);
        int learned = 0;
        int k = 0;
        for (const ScreenRow& shown : screen_rows(console.output(), title)) {
          ++k;
          ASSERT_LT(column, row.size());
          EXPECT_EQ(heading[column],
                    std::to_string(r + 1) + "." + std::to_string(k) + " " + shown.title);
          EXPECT_EQ(row[column], shown.marked ? "1" : "0") << heading[column];
          learned += shown.marked;
          ++column;
        }
        topic_totals.push_back(learned);
        total += learned;
      }
      // Then a total for each topic, the total, its percentage rounded
      // down (none of no algorithms) and the class folder's name.
      ASSERT_EQ(row.size(), column + kTopicCount + 3);
      for (int r = 0; r < kTopicCount; ++r) {
        EXPECT_EQ(row[column + static_cast<std::size_t>(r)],
                  std::to_string(topic_totals[static_cast<std::size_t>(r)]));
      }
      const std::size_t listed = column - 1;
      EXPECT_EQ(row[column + kTopicCount], std::to_string(total));
      EXPECT_EQ(row[column + kTopicCount + 1],
                listed == 0 ? "" : std::to_string(total * 100 / static_cast<int>(listed)));
      EXPECT_EQ(row.back(), "class");
    }
  }
}

}  // namespace
