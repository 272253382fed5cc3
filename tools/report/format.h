// The class report's three forms, each a pure function of the report: the
// terminal's table, the spreadsheet's CSV and the printable page.
#pragma once

#include <string>

#include "report/report.h"

namespace report {

// The table for an 80-column terminal, in the program's Polish upper-case
// ASCII: one row a pupil with the count learned in each topic, the total
// and its percentage; then each algorithm with the pupils who learned it,
// the least learned first. The class's name, `tree` and `date` are shown
// in the heading.
std::string format_terminal(const ClassReport& report, const std::string& tree,
                            const std::string& date);

// The spreadsheet: fields separated by ';', text in double quotes (csv_text),
// UTF-8 behind a byte order mark, lines ending in "\r\n". A heading row,
// then one row a pupil: the name, 1 or 0 for each listed algorithm (heading
// "T.N title", T the topic's key 1 to 6), the total of each topic, the
// total, its percentage rounded down, and the class's name.
std::string format_csv(const ClassReport& report);

// One self-contained HTML page (no script, no link): the grid of pupils by
// algorithms, a bar for each topic and each pupil, the class's name, the
// tree and the date; laid out to print on one A4 landscape page for a
// class of 30.
std::string format_html(const ClassReport& report, const std::string& tree,
                        const std::string& date);

// The heading of a topic's columns, "1" to "6", and of an algorithm's,
// "1.1" to "6.9": the keys of the topic menu and of the list screen.
std::string topic_key(int topic);
std::string algorithm_key(int topic, int number);

// How many of `pupil`'s algorithms of `topic` are learned, and of all topics.
int learned_in(const Pupil& pupil, int topic);
int learned_total(const Pupil& pupil);
// The algorithms the tree lists: in `topic`, in all topics.
int listed_in(const ReportTree& tree, int topic);
int listed_total(const ReportTree& tree);

}  // namespace report
