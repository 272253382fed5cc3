// The terminal's table and the CSV of the class report.
#include <algorithm>
#include <tuple>

#include "report/csv_cell.h"
#include "report/format.h"
#include "text/byte_order_mark.h"

namespace report {

namespace {

// The topics' headings in the terminal's 7-column cells, by topic index.
constexpr auto kShortTopics =
    std::to_array<std::string_view>({"LICZBY", "SORT.", "NUMER.", "TEKSTY", "KOMPR.", "GEOM."});
static_assert(kShortTopics.size() == kTopicTitles.size());

constexpr int kNameWidth = 22;
constexpr int kTopicWidth = 7;
constexpr int kTotalWidth = 8;
constexpr int kPercentWidth = 5;
// The widest line: one column short of the screen, so that a full line
// does not wrap on a console that moves to the next line at column 80.
constexpr int kLineWidth = 79;

// `text` cut to `width` characters, the last one '~' where it was cut.
std::string cut(const std::string& text, int width) {
  if (width <= 0) return "";
  if (text_columns(text) <= width) return text;
  std::string out;
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && ++n == width) break;
    out += text[i];
  }
  return out + "~";
}

std::string left(const std::string& text, int width) {
  std::string out = cut(text, width);
  out.append(static_cast<std::size_t>(std::max(0, width - text_columns(out))), ' ');
  return out;
}

std::string right(const std::string& text, int width) {
  std::string out = cut(text, width);
  return std::string(static_cast<std::size_t>(std::max(0, width - text_columns(out))), ' ') + out;
}

std::string fraction(int part, int whole) {
  return std::to_string(part) + "/" + std::to_string(whole);
}

// The percentage, rounded down so that 100% means everything; "-" of none.
std::string percent(int part, int whole) {
  return whole == 0 ? "-" : std::to_string(part * 100L / whole) + "%";
}

// A CSV text field of `text` as any display shows it.
std::string quoted(const std::string& text) { return csv_text(shown_text(text)); }

}  // namespace

std::string topic_key(int topic) { return std::to_string(topic + 1); }

std::string algorithm_key(int topic, int number) {
  return topic_key(topic) + "." + std::to_string(number);
}

int learned_in(const Pupil& pupil, int topic) {
  const std::vector<bool>& marks = pupil.learned[static_cast<std::size_t>(topic)];
  return static_cast<int>(std::count(marks.begin(), marks.end(), true));
}

int learned_total(const Pupil& pupil) {
  int n = 0;
  for (int r = 0; r < kTopicCount; ++r) n += learned_in(pupil, r);
  return n;
}

int listed_in(const ReportTree& tree, int topic) {
  return static_cast<int>(tree.titles[static_cast<std::size_t>(topic)].size());
}

int listed_total(const ReportTree& tree) {
  int n = 0;
  for (int r = 0; r < kTopicCount; ++r) n += listed_in(tree, r);
  return n;
}

std::string format_terminal(const ClassReport& report, const std::string& tree,
                            const std::string& date) {
  const ReportTree& lists = report.tree;
  const int pupils = static_cast<int>(report.pupils.size());
  std::string heading = "  RAPORT KLASY";
  if (!report.class_name.empty()) heading += ": " + shown_text(report.class_name);
  std::string out = "\n";
  out += cut(heading, kLineWidth) + "\n\n";
  out += "  " + cut("DRZEWO: " + shown_text(tree), kLineWidth - 2) + "\n";
  out += "  DATA: " + date + "\n";
  out += "  UCZNIOW: " + std::to_string(pupils) +
         ", ALGORYTMOW: " + std::to_string(listed_total(lists)) + "\n\n";

  out += left("UCZEN", kNameWidth);
  for (int r = 0; r < kTopicCount; ++r) out += right(topic_key(r), kTopicWidth);
  out += right("RAZEM", kTotalWidth) + right("%", kPercentWidth) + "\n";
  out += std::string(kNameWidth, ' ');
  for (int r = 0; r < kTopicCount; ++r) {
    out += right(std::string(kShortTopics[static_cast<std::size_t>(r)]), kTopicWidth);
  }
  out += "\n";
  for (const Pupil& pupil : report.pupils) {
    out += left(shown_text(pupil.name), kNameWidth - 1) + " ";
    for (int r = 0; r < kTopicCount; ++r) {
      out += right(fraction(learned_in(pupil, r), listed_in(lists, r)), kTopicWidth);
    }
    out += right(fraction(learned_total(pupil), listed_total(lists)), kTotalWidth);
    out += right(percent(learned_total(pupil), listed_total(lists)), kPercentWidth) + "\n";
  }
  if (pupils == 0) out += "(BRAK UCZNIOW)\n";

  // Each algorithm with the number of pupils who learned it, the least
  // learned first, then in the order of the topic menu and the lists.
  std::vector<std::tuple<int, int, int>> algorithms;  // learned by, topic, number
  for (int r = 0; r < kTopicCount; ++r) {
    for (int k = 1; k <= listed_in(lists, r); ++k) {
      int by = 0;
      for (const Pupil& pupil : report.pupils)
        by += pupil.learned[static_cast<std::size_t>(r)][k - 1];
      algorithms.emplace_back(by, r, k);
    }
  }
  std::sort(algorithms.begin(), algorithms.end());
  out += "\n  ILU UCZNIOW NAUCZYLO SIE KAZDEGO ALGORYTMU (NAJPIERW TE DO POWTORKI):\n\n";
  const int count_width = static_cast<int>(fraction(pupils, pupils).size());
  for (const auto& [by, r, k] : algorithms) {
    std::string line = "  " + right(fraction(by, pupils), count_width) + "  " +
                       left(algorithm_key(r, k), 3) + "  ";
    line +=
        cut(shown_text(lists.titles[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)]),
            kLineWidth - static_cast<int>(line.size()));
    out += line + "\n";
  }
  if (algorithms.empty()) out += "  (DRZEWO NIE WYMIENIA ZADNEGO ALGORYTMU)\n";
  return out;
}

std::string format_csv(const ClassReport& report) {
  const ReportTree& lists = report.tree;
  std::string out(text::kByteOrderMark);
  out += quoted("UCZEN");
  for (int r = 0; r < kTopicCount; ++r) {
    for (int k = 1; k <= listed_in(lists, r); ++k) {
      out += ';';
      out += quoted(algorithm_key(r, k) + " " +
                    lists.titles[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)]);
    }
  }
  for (int r = 0; r < kTopicCount; ++r) {
    out += ';';
    out += quoted("RAZEM " + topic_key(r) + " " +
                  std::string(kTopicTitles[static_cast<std::size_t>(r)]));
  }
  for (const char* name : {"RAZEM", "%", "KLASA"}) {
    out += ';';
    out += quoted(name);
  }
  out += "\r\n";
  const int all = listed_total(lists);
  for (const Pupil& pupil : report.pupils) {
    out += quoted(pupil.name);
    for (const std::vector<bool>& topic : pupil.learned) {
      for (bool learned : topic) out += learned ? ";1" : ";0";
    }
    for (int r = 0; r < kTopicCount; ++r) {
      out += ';';
      out += std::to_string(learned_in(pupil, r));
    }
    const int total = learned_total(pupil);
    out += ';';
    out += std::to_string(total) + ";";
    // The percentage as a number, rounded down; nothing of no algorithms.
    if (all > 0) out += std::to_string(total * 100L / all);
    out += ';';
    out += quoted(report.class_name) + "\r\n";
  }
  return out;
}

}  // namespace report
