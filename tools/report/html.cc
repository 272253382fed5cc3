// The printable page of the class report: one HTML file with its style
// inside, no script and no link, so that it opens and prints anywhere.
#include "report/format.h"

namespace report {

namespace {

// The style: a compact grid, so that 30 pupils by 54 algorithms with the
// topics and the titles below fit one A4 landscape page. Colours print too.
// The count of pupils under each column stands upright, digit under digit,
// so that a count of any length keeps to its column's width; the titles
// wrap, each whole within its column.
constexpr const char* kStyle = R"(@page { size: A4 landscape; margin: 8mm; }
* { box-sizing: border-box; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { margin: 8px; font: 8px/1.25 "DejaVu Sans", Verdana, Arial, sans-serif; color: #000; }
@media print { body { margin: 0; } }
h1 { font-size: 13px; margin: 0 0 2px; }
h2 { font-size: 9px; margin: 4px 0 2px; }
p.meta { margin: 0 0 5px; }
table { border-collapse: collapse; }
table.grid th, table.grid td { border: 1px solid #9a9a9a; padding: 0 2px; height: 11px; }
table.grid thead th { background: #e8e8e8; font-weight: bold; text-align: center; }
table.grid th.pupil { text-align: left; font-weight: normal; white-space: nowrap;
  max-width: 34mm; overflow: hidden; text-overflow: ellipsis; }
table.grid td.y, table.grid td.n { width: 11px; min-width: 11px; text-align: center; padding: 0; }
table.grid td.y { background: #2f9e44; color: #fff; }
table.grid td.n { background: #fbe3e3; }
table.grid td.sum, table.grid tfoot td { white-space: nowrap; text-align: right; }
table.grid tfoot td.count { text-align: center; vertical-align: bottom; padding: 2px 0; }
table.grid tfoot td.count span { display: inline-block; writing-mode: vertical-rl;
  text-orientation: upright; font-size: 7px; line-height: 1; }
table.grid tfoot th { text-align: left; font-weight: normal; }
span.bar { display: inline-block; vertical-align: middle; width: 40px; height: 7px;
  background: #e4e4e4; margin-right: 3px; }
span.bar i { display: block; height: 100%; background: #1c6fd1; }
td.topicbar span.bar { width: 60%; }
table.topics td { padding: 0 4px 0 0; white-space: nowrap; }
table.topics span.bar { width: 80px; }
ol.titles { list-style: none; margin: 0; padding: 0; columns: 4; column-gap: 10px; max-width: 277mm; }
ol.titles li { break-inside: avoid; padding-left: 14px; text-indent: -14px; }
)";

// Runs shown_text first, so control and invalid bytes are already '?', then escapes the four
// characters that matter in element text and in the double-quoted attributes this page writes.
std::string escaped(const std::string& bytes) {
  std::string out;
  for (char c : shown_text(bytes)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Gives a whole percent, rounded down, and 0 for a whole of 0 instead of dividing by it. Example:
// 7 of 54 gives 700 / 54 = 12.
long percent_of(long part, long whole) { return whole == 0 ? 0 : part * 100 / whole; }

// A bar filled to `part` of `whole`.
std::string bar(long part, long whole) {
  // The inner element is as wide as percent_of gives: 27 of 54 fills 50% of the bar.
  return "<span class=\"bar\"><i style=\"width:" + std::to_string(percent_of(part, whole)) +
         "%\"></i></span>";
}

// `number` counts from 1, as the column headings do, while the titles are stored from index 0.
const std::string& title_of(const ReportTree& tree, int topic, int number) {
  return tree.titles[static_cast<std::size_t>(topic)][static_cast<std::size_t>(number - 1)];
}

}  // namespace

std::string format_html(const ClassReport& report, const std::string& tree,
                        const std::string& date) {
  const ReportTree& lists = report.tree;
  const long pupils = static_cast<long>(report.pupils.size());
  // The total listed across all topics is the denominator of each pupil's sum.
  const int all = listed_total(lists);
  const std::string& name = report.class_name;
  // The class's name goes into the title only when set, escaped like the pupils' names and the
  // titles.
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n<title>Raport klasy" +
      (name.empty() ? "" : ": " + escaped(name)) + "</title>\n<style>\n";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<h1>Raport klasy" +
         (name.empty() ? "" : " <span class=\"class\">" + escaped(name) + "</span>") +
         ": co kto umie</h1>\n";
  out += "<p class=\"meta\">Drzewo: <b class=\"tree\">" + escaped(tree) +
         "</b> &middot; Data: <b class=\"date\">" + escaped(date) +
         "</b> &middot; Uczniów: " + std::to_string(pupils) +
         " &middot; Algorytmów: " + std::to_string(all) + "</p>\n";

  // The grid: a column group for each topic, a row for each pupil.
  out += "<table class=\"grid\">\n<thead>\n<tr><th rowspan=\"2\">Uczeń</th>";
  // A topic with nothing listed gets no heading cell, since it has no columns to span; the second
  // heading row adds none for it either, so the groups stay aligned.
  for (int r = 0; r < kTopicCount; ++r) {
    if (listed_in(lists, r) == 0) continue;
    out += "<th colspan=\"" + std::to_string(listed_in(lists, r)) + "\" title=\"" +
           escaped(std::string(kTopicTitles[static_cast<std::size_t>(r)])) + "\">Temat " +
           topic_key(r) + "</th>";
  }
  // Uczeń and Razem span both heading rows, so the second row holds only the algorithm numbers.
  out += "<th rowspan=\"2\">Razem</th></tr>\n<tr>";
  for (int r = 0; r < kTopicCount; ++r) {
    for (int k = 1; k <= listed_in(lists, r); ++k) {
      out += "<th data-key=\"" + algorithm_key(r, k) + "\" title=\"" +
             escaped(title_of(lists, r, k)) + "\">" + std::to_string(k) + "</th>";
    }
  }
  out += "</tr>\n</thead>\n<tbody>\n";
  // Pupils arrive sorted by name from gather_pupils.
  for (const Pupil& pupil : report.pupils) {
    out += "<tr><th class=\"pupil\">" + escaped(pupil.name) + "</th>";
    // Marks come in topic order and then list order, the same order as the second heading row, so
    // each cell falls under its algorithm.
    for (const std::vector<bool>& topic : pupil.learned) {
      for (bool learned : topic)
        out += learned ? "<td class=\"y\">#</td>" : "<td class=\"n\"></td>";
    }
    // Example: 27 of 54 learned shows a half-filled bar and 27/54.
    int total = learned_total(pupil);
    out += "<td class=\"sum\">" + bar(total, all) + std::to_string(total) + "/" +
           std::to_string(all) + "</td></tr>\n";
  }
  out += "</tbody>\n<tfoot>\n<tr><th>Umie (uczniów)</th>";
  // The count row below fills these sums and the topic rows after it read them, so that row must
  // be built first.
  std::vector<long> topic_learned(kTopicCount, 0);
  for (int r = 0; r < kTopicCount; ++r) {
    for (int k = 1; k <= listed_in(lists, r); ++k) {
      long by = 0;
      for (const Pupil& pupil : report.pupils)
        by += pupil.learned[static_cast<std::size_t>(r)][k - 1];
      topic_learned[static_cast<std::size_t>(r)] += by;
      out += "<td class=\"count\"><span>" + std::to_string(by) + "</span></td>";
    }
  }
  out += "<td></td></tr>\n<tr><th>Temat (klasa)</th>";
  for (int r = 0; r < kTopicCount; ++r) {
    if (listed_in(lists, r) == 0) continue;
    // Every pupil could learn each listed algorithm of the topic: 30 pupils and 9 algorithms give
    // 270, so 135 marks show 50%.
    long whole = pupils * listed_in(lists, r);
    out += "<td class=\"topicbar\" colspan=\"" + std::to_string(listed_in(lists, r)) + "\">" +
           bar(topic_learned[static_cast<std::size_t>(r)], whole) +
           std::to_string(percent_of(topic_learned[static_cast<std::size_t>(r)], whole)) + "%</td>";
  }
  // The empty cell stands under the Razem column.
  out += "<td></td></tr>\n</tfoot>\n</table>\n";
  // With no pupils the grid keeps its headings, with counts of 0 and topic bars at 0%, and this
  // line says why.
  if (pupils == 0) out += "<p>Brak uczniów.</p>\n";

  // Below the grid: each topic with its bar, then the titles of the columns.
  out += "<h2>Tematy</h2>\n<table class=\"topics\">\n";
  // Unlike the grid, every topic gets a row here; one with nothing listed has a whole of 0, so its
  // bar is empty and it shows 0%.
  for (int r = 0; r < kTopicCount; ++r) {
    std::size_t i = static_cast<std::size_t>(r);
    long whole = pupils * listed_in(lists, r);
    out += "<tr><td>" + topic_key(r) + "</td><td>" + escaped(std::string(kTopicTitles[i])) +
           "</td><td>" + bar(topic_learned[i], whole) + "</td><td>" +
           std::to_string(percent_of(topic_learned[i], whole)) + "%</td><td>" +
           std::to_string(listed_in(lists, r)) + " alg.</td></tr>\n";
  }
  out += "</table>\n<h2>Algorytmy</h2>\n<ol class=\"titles\">\n";
  // The titles follow the grid's column order, each after its key, so a number in the grid can be
  // looked up here.
  for (int r = 0; r < kTopicCount; ++r) {
    for (int k = 1; k <= listed_in(lists, r); ++k) {
      out += "<li><b>" + algorithm_key(r, k) + "</b> " + escaped(title_of(lists, r, k)) + "</li>\n";
    }
  }
  out += "</ol>\n</body>\n</html>\n";
  return out;
}

}  // namespace report
