// The report's command line: the bad inputs, each with its line and exit
// status while the others are still reported, and the forms it writes.
#include "report/report.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "check/fixture_tree.h"
#include "report/command.h"
#include "report/format.h"
#include "report_support.h"
#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
using check_testing::crlf_lines;
using check_testing::Outcome;
using check_testing::run;
using check_testing::topic_folder;
using check_testing::write_good_tree;
using report_testing::csv_names;
using report_testing::parse_csv;
using testing_support::TempTree;

// A tree of two algorithms a topic, and the class folder klasa/ with ala,
// who learned the first algorithm of the first topic.
void write_class(const TempTree& tree) {
  write_good_tree(tree);
  // The first row differs from the unlearned "0 0 2" rows only in its first number, which is how
  // ala comes to have learned algorithm 1.1; crlf_lines adds the other kTopicCount - 1 rows, so
  // the file holds one CRLF-ended row per topic.
  tree.write("klasa/ala/home/staty.txt", "1 0 2\r\n" + crlf_lines("0 0 2", kTopicCount - 1));
}

// Each case builds a fresh class, adds its own files, runs --report with the CSV on standard
// output, and checks three things: the exit status, the exact standard-error text, and which
// pupils reach the CSV. A bad path or file costs only its own pupil; the others, ala at least, are
// still reported.
TEST(ReportBadInput, EachSaysItsLineAndTheRestIsReported) {
  // A progress file with every row unlearned, valid for every topic, so a pupil given it is
  // reported with no message.
  const std::string good = crlf_lines("0 0 2", kTopicCount);
  struct Case {
    const char* name;
    // Written in order, so a folder made by an earlier entry can hold a later one; the "<dir>"
    // marker makes a folder in place of a file, which is how a pupil without a progress file, or a
    // progress file that is a folder, is built.
    std::vector<std::pair<std::string, std::string>> files;  // path, bytes ("<dir>": a folder)
    std::vector<std::string> paths;
    // kReportClean when nothing is amiss, kReportReadDifferently when a file is reported as the
    // program reads it, kReportSkipped when a path or pupil is left out; the last case shows a
    // skip winning when both happen in one run.
    int status;
    std::string err;
    std::vector<std::string> pupils;
  } cases[] = {
      {"all well", {}, {"klasa"}, report::kReportClean, "", {"ala"}},
      {"a progress file and a pupil's folder named directly",
       {{"ewa.txt", good}, {"inni/olek/home/staty.txt", good}, {"inni/piotr/home/staty.txt", good}},
       {"klasa", "ewa.txt", "inni/olek/", "inni/piotr/home/staty.txt"},
       report::kReportClean,
       "",
       {"ala", "ewa", "olek", "piotr"}},
      {"a path that does not exist",
       {},
       {"brak", "klasa"},
       report::kReportSkipped,
       "algorytmy-check: brak: no such file or folder\n",
       {"ala"}},
      {"pupil folders without a progress file",
       {{"klasa/bartek/home", "<dir>"}, {"klasa/notatki", "<dir>"}},
       {"klasa"},
       report::kReportSkipped,
       "algorytmy-check: klasa/bartek/home/staty.txt: no progress file: pupil bartek skipped\n"
       "algorytmy-check: klasa/notatki/home/staty.txt: no progress file: pupil notatki skipped\n",
       {"ala"}},
      {"a progress file that is a folder",
       {{"klasa/cyryl/home/staty.txt", "<dir>"}},
       {"klasa"},
       report::kReportSkipped,
       "algorytmy-check: klasa/cyryl/home/staty.txt: not a plain file: pupil cyryl skipped\n",
       {"ala"}},
      {"a broken progress file, reported as the program reads it",
       {{"klasa/dorota/home/staty.txt", "1 x 2\r\n"}},
       {"klasa"},
       report::kReportReadDifferently,
       "algorytmy-check: klasa/dorota/home/staty.txt:1: pupil dorota is reported with the marks "
       "the list screens show, which differ from what the file holds: \"x\" is not an integer "
       "the program can read: it stops reading the file there; row 1 (ALGORYTMY NA LICZBACH "
       "CALKOWITYCH) ends with the 1 mark read before it, and the rows behind it have no marks\n",
       {"ala", "dorota"}},
      {"rows that do not agree with the lists",
       {{"klasa/edek/home/staty.txt", "1 1 1 2\r\n" + crlf_lines("0 0 2", kTopicCount - 1)}},
       {"klasa"},
       report::kReportReadDifferently,
       "algorytmy-check: klasa/edek/home/staty.txt:1: pupil edek is reported with the marks the "
       "list screens show, which differ from what the file holds: row 1 (ALGORYTMY NA LICZBACH "
       "CALKOWITYCH) has 3 marks but its list names 2 algorithms: the marks of algorithm 3 are "
       "never shown, and every save writes them back\n",
       {"ala", "edek"}},
      {"two pupils of the same name",
       {{"inna/ala/home/staty.txt", good}},
       {"klasa", "inna"},
       report::kReportSkipped,
       "algorytmy-check: inna/ala/home/staty.txt: pupil ala skipped: a pupil of that name is "
       "reported already, from klasa/ala/home/staty.txt\n",
       {"ala"}},
      {"an empty class",
       {{"pusta", "<dir>"}, {"pusta/.ukryty", "<dir>"}},
       {"klasa", "pusta"},
       report::kReportSkipped,
       "algorytmy-check: pusta: an empty class: no pupil folders in it, and no home/staty.txt\n",
       {"ala"}},
      {"a skip outweighs a broken file",
       {{"klasa/dorota/home/staty.txt", "1 0 2 2 2 2 2 2 7\r\n"}},
       {"klasa", "brak"},
       report::kReportSkipped,
       "algorytmy-check: klasa/dorota/home/staty.txt:1: pupil dorota is reported with the marks "
       "the list screens show, which differ from what the file holds: text after the last row: "
       "the program reads 6 rows and never reads this (and 5 more errors)\n"
       "algorytmy-check: brak: no such file or folder\n",
       {"ala", "dorota"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tree for each case, so no file of one case is seen by the next; the relative paths
    // below land in it because the temporary tree becomes the working directory.
    TempTree tree;
    write_class(tree);
    for (const auto& [path, bytes] : c.files) {
      if (bytes == "<dir>") {
        fs::create_directories(path);
      } else {
        tree.write(path, bytes);
      }
    }
    // "." names the working directory as the tree; the case's paths follow, and "--csv -" sends
    // the CSV to standard output, where csv_names reads the pupils back.
    std::vector<std::string> args = {"--report", "."};
    args.insert(args.end(), c.paths.begin(), c.paths.end());
    args.insert(args.end(), {"--csv", "-"});
    Outcome got = run(args);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.err, c.err);
    // csv_names drops the heading row and fails the test if the CSV does not parse, so a malformed
    // CSV cannot pass as an empty list of pupils.
    EXPECT_EQ(csv_names(got.out), c.pupils);
  }
}

TEST(ReportBadInput, AProgressFileThatCannotBeRead) {
#ifdef _WIN32
  GTEST_SKIP() << "no permission bits to take away";
#else
  // Root passes over permission bits, so perms::none would leave the file readable and no error
  // would be written.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
#endif
  TempTree tree;
  write_class(tree);
  tree.write("klasa/bartek/home/staty.txt", crlf_lines("0 0 2", kTopicCount));
  // perms::none takes away every permission, so the test's own user can no longer open the file.
  fs::permissions("klasa/bartek/home/staty.txt", fs::perms::none);
  // A titles record that is there but cannot be read is not taken as none.
  tree.write("klasa/celina/home/staty.txt", crlf_lines("0 0 2", kTopicCount));
  tree.write("klasa/celina/home/tytuly.txt", "");
  fs::permissions("klasa/celina/home/tytuly.txt", fs::perms::none);
  Outcome got = run({"--report", ".", "klasa", "--csv", "-"});
  // Both bartek and celina are skipped, one for the progress file and one for the titles record,
  // so only ala is left in the CSV.
  EXPECT_EQ(got.status, report::kReportSkipped);
  EXPECT_EQ(got.err,
            "algorytmy-check: klasa/bartek/home/staty.txt: cannot be read (check its "
            "permissions): pupil bartek skipped\n"
            "algorytmy-check: klasa/celina/home/tytuly.txt: cannot be read (check its "
            "permissions): pupil celina skipped: without the titles its marks were made "
            "against, they could be credited to other algorithms\n");
  EXPECT_EQ(csv_names(got.out), std::vector<std::string>{"ala"});
}

// Every case stops the whole run with kReportFailed; only the start of standard error is compared,
// since the usage message for a missing pupil goes on past the given text.
TEST(ReportBadInput, NoReportAtAll) {
  struct Case {
    std::vector<std::string> args;
    std::string err_start;
  } cases[] = {
      {{"--report", "nie-ma", "klasa"}, "algorytmy-check: nie-ma: no such folder\n"},
      {{"--report", "."}, "algorytmy-check: --report needs a tree and at least one pupil"},
      {{"--report", ".", "klasa", "--csv"}, "algorytmy-check: option '--csv' needs a value\n"},
      {{"--report", ".", "klasa", "--pdf", "x"}, "algorytmy-check: unknown option '--pdf'\n"},
      {{"--report", ".", "klasa", "--html", "nie/ma/raport.html"},
       "algorytmy-check: nie/ma/raport.html: cannot be written\n"},
  };
  for (const Case& c : cases) {
    // The last argument tells the cases apart in a failure's trace.
    SCOPED_TRACE(c.args.back());
    TempTree tree;
    write_class(tree);
    Outcome got = run(c.args);
    EXPECT_EQ(got.status, report::kReportFailed);
    EXPECT_TRUE(got.err.starts_with(c.err_start)) << got.err;
  }
}

TEST(ReportForms, FilesAreWrittenAndTheTerminalTableIsLeftOut) {
  TempTree tree;
  write_class(tree);
  Outcome got = run({"--report", ".", "klasa", "--csv", "r.csv", "--html", "r.html"});
  EXPECT_EQ(got.status, report::kReportClean);
  // With both forms sent to files, nothing is written to standard output.
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(csv_names(tree.read("r.csv")), std::vector<std::string>{"ala"});
  std::string page = tree.read("r.html");
  // The page carries its own print size rule, so it prints in landscape without a separate style
  // sheet.
  EXPECT_NE(page.find("@page { size: A4 landscape"), std::string::npos);
  // Nothing to fetch and nothing to run.
  for (const char* outside : {"<script", "http:", "https:", "<link", "url("}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
}

// A name beyond ASCII, and beyond the Western code pages, that every system
// must open by its own name; in a register, Ł comes right after L.
const std::string kPolishPupil = "Łucja";
// The width of kPolishPupil in columns: five characters, though Ł takes two bytes in UTF-8, so the
// table pads it by columns, not bytes.
const int kPolishPupilColumns = 5;

// A tree whose titles and names are long and hold the CSV's separator.
void write_awkward_class(const TempTree& tree) {
  // Topic 1's list becomes three algorithms: one title holding the CSV's ';' and quotes, one of
  // 100 'T's, too long for the table, and "C".
  write_good_tree(tree);
  tree.write(topic_folder(0) + "/list.txt",
             "3\r\nA;\"B\"\r\n" + std::string(100, 'T') + "\r\nC\r\n");
  // "0 1 1" against topic 1's three algorithms marks algorithms 2 and 3 learned, so this pupil
  // shows 2/3 there and 1/2 in each other topic.
  tree.write("klasa/" + std::string(40, 'z') + "/home/staty.txt",
             "0 1 1 2\r\n" + crlf_lines("1 0 2", kTopicCount - 1));
  // A name every system takes as a folder's (no '<' or '>' on Windows).
  tree.write("klasa/Ola & Ala/home/staty.txt",
             "0 0 0 2\r\n" + crlf_lines("0 0 2", kTopicCount - 1));
  tree.write("klasa/" + kPolishPupil + "/home/staty.txt",
             "1 0 0 2\r\n" + crlf_lines("1 0 2", kTopicCount - 1));
}

// Lines are measured with text_columns, not by bytes, so a Polish letter counts as one column
// toward the 79.
TEST(ReportForms, TerminalTableFitsEightyColumnsLeastLearnedFirst) {
  TempTree tree;
  write_awkward_class(tree);
  Outcome got = run({"--report", ".", "klasa"});
  EXPECT_EQ(got.status, report::kReportClean) << got.err;
  std::size_t at = 0;
  for (std::size_t end; (end = got.out.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = got.out.substr(at, end - at);
    EXPECT_LE(report::text_columns(line), 79) << line;
  }
  // In the order of a register (Ł before O, O before z); a long name cut;
  // each topic's count, total, percentage.
  std::size_t ola = got.out.find("\nOla & Ala                 0/3");
  // The 40-letter name is cut to 20 'z's and '~', 21 columns, then padded to the 26-column name
  // field like the others.
  std::size_t zed = got.out.find("\n" + std::string(20, 'z') + "~     2/3    1/2    1/2");
  // Łucja's sum: 1 of topic 1's three and 1 of 2 in each of the five other topics give 6 of 13,
  // and 6/13 is 46.15%, shown as 46%.
  std::size_t lucja =
      got.out.find("\n" + kPolishPupil + std::string(26 - kPolishPupilColumns, ' ') +
                   "1/3    1/2    1/2    1/2    1/2    1/2    6/13  46%\n");
  EXPECT_NE(ola, std::string::npos) << got.out;
  EXPECT_NE(zed, std::string::npos) << got.out;
  EXPECT_NE(lucja, std::string::npos) << got.out;
  // Register order puts Ł after L and before O, and every upper-case or lower-case z after O.
  EXPECT_LT(lucja, ola);
  EXPECT_LT(ola, zed);
  // The algorithms: none learned by anyone first, everyone's last.
  std::size_t none = got.out.find("\n  0/3  2.2  DRUGI ALGORYTM\n");
  // The 100-letter title is cut to 66 'T's and '~' so the row stays within 79 columns.
  std::size_t title_cut = got.out.find("\n  1/3  1.2  " + std::string(66, 'T') + "~\n");
  std::size_t all = got.out.find("\n  2/3  6.1  PIERWSZY ALGORYTM\n");
  EXPECT_NE(none, std::string::npos) << got.out;
  EXPECT_NE(title_cut, std::string::npos);
  EXPECT_NE(all, std::string::npos);
  EXPECT_LT(none, title_cut);
  EXPECT_LT(title_cut, all);
}

TEST(ReportForms, CsvQuotesTextAndOpensAsColumns) {
  TempTree tree;
  write_awkward_class(tree);
  std::string csv = run({"--report", ".", "klasa", "--csv", "-"}).out;
  // After the byte order mark, each heading is quoted and the quotes inside "A;"B"" are doubled,
  // so the ';' in it does not split the cell.
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF\"UCZEN\";\"1.1 A;\"\"B\"\"\";\"1.2 TTT")) << csv;
  EXPECT_NE(csv.find(";\"RAZEM 6 ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE\";\"RAZEM\";\"%\";"
                     "\"KLASA\"\r\n"),
            std::string::npos);
  // The total's percentage rounded down (6 of 13: 46%), and the class.
  EXPECT_NE(csv.find("\r\n\"" + kPolishPupil +
                     "\";1;0;0;1;0;1;0;1;0;1;0;1;0;1;1;1;1;1;1;6;46;\"klasa\"\r\n"),
            std::string::npos)
      << csv;
}

TEST(ReportForms, CsvTextIsNeverTakenAsAFormula) {
  TempTree tree;
  write_good_tree(tree);
  // Topic 1 keeps one algorithm and every other topic has none, so each progress file is one "1 2"
  // or "0 2" row followed by "2" rows.
  tree.write(topic_folder(0) + "/list.txt", "1\r\nPIERWSZY ALGORYTM\r\n");
  for (int r = 1; r < kTopicCount; ++r) tree.write(topic_folder(r) + "/list.txt", "0\r\n");
  // Pupils' folders, and the class's, named as formulas; the first learned
  // algorithm 1.1, the second not, and so on.
  const char* names[] = {"=HYPERLINK(A1)", "+1+1", "-2+3", "@SUM(A1)", "Ala", "a=b"};
  // Even indexes learn algorithm 1.1: "=HYPERLINK(A1)", "-2+3" and "Ala".
  for (std::size_t i = 0; i < std::size(names); ++i) {
    tree.write(std::string("=klasa/") + names[i] + "/home/staty.txt",
               (i % 2 == 0 ? "1 2\r\n" : "0 2\r\n") + crlf_lines("2", kTopicCount - 1));
  }
  Outcome got = run({"--report", ".", "=klasa", "--csv", "-"});
  EXPECT_EQ(got.status, report::kReportClean) << got.err;
  // Rows follow register order, letters before the other characters by code point ('+' before '-'
  // before '=' before '@'); every name and the class "=klasa" that begins with a formula character
  // gets a leading quote.
  EXPECT_EQ(got.out,
            "\xEF\xBB\xBF\"UCZEN\";\"1.1 PIERWSZY ALGORYTM\";"
            "\"RAZEM 1 ALGORYTMY NA LICZBACH CALKOWITYCH\";"
            "\"RAZEM 2 ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)\";"
            "\"RAZEM 3 ALGORYTMY NUMERYCZNE\";\"RAZEM 4 ALGORYTMY NA TEKSTACH\";"
            "\"RAZEM 5 ALGORYTMY KOMPRESJII I SZYFROWANIA\";"
            "\"RAZEM 6 ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE\";\"RAZEM\";\"%\";\"KLASA\"\r\n"
            "\"Ala\";1;1;0;0;0;0;0;1;100;\"'=klasa\"\r\n"
            "\"a=b\";0;0;0;0;0;0;0;0;0;\"'=klasa\"\r\n"
            "\"'+1+1\";0;0;0;0;0;0;0;0;0;\"'=klasa\"\r\n"
            "\"'-2+3\";1;1;0;0;0;0;0;1;100;\"'=klasa\"\r\n"
            "\"'=HYPERLINK(A1)\";1;1;0;0;0;0;0;1;100;\"'=klasa\"\r\n"
            "\"'@SUM(A1)\";0;0;0;0;0;0;0;0;0;\"'=klasa\"\r\n");
}

TEST(ReportText, ShownTextKeepsUtf8AndMarksEveryOtherByte) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"ZOLW", "ZOLW"},
      {"Żółw", "Żółw"},
      {"a\tb\r\x01\x7f", "a b???"},
      {"\xC5", "?"},            // a lead byte cut short
      {"\xB3\xF3\xEA", "???"},  // code page 1250, not UTF-8
      {"\xC0\xAF", "??"},       // an overlong '/'
      {"\xED\xA0\x80", "???"},  // a surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  // A tab becomes a blank, and each other control byte or byte that is not part of valid UTF-8
  // becomes one '?', so the output keeps one mark per bad byte.
  for (const Case& c : cases) EXPECT_EQ(report::shown_text(c.in), c.out) << c.in;
  // "Żółw" is seven bytes but four columns.
  EXPECT_EQ(report::text_columns("Żółw"), 4);
}

// The class name comes from one class folder path (a trailing '/' dropped) or from --class, which
// wins; it is escaped for the page, cut to 62 columns and '~' in the terminal, and is empty when
// no single class is named or --class is given empty.
TEST(ReportForms, EachFormIsHeadedByTheClassName) {
  const std::string long_name(100, 'k');
  struct Case {
    std::vector<std::string> args;  // after --report TREE
    std::string name;               // the class's name; empty: none
    std::string terminal_heading;   // the terminal table's first line
    std::string page_heading;       // the page's title and heading, as written
  } cases[] = {
      {{"klasa"}, "klasa", "  RAPORT KLASY: klasa", "klasa"},
      {{"klasa/"}, "klasa", "  RAPORT KLASY: klasa", "klasa"},
      // A pupil besides the class is still of that class.
      {{"klasa", "ewa.txt"}, "klasa", "  RAPORT KLASY: klasa", "klasa"},
      {{"klasa", "--class", "7b (Nowak)"},
       "7b (Nowak)",
       "  RAPORT KLASY: 7b (Nowak)",
       "7b (Nowak)"},
      {{"--class=Ola & <7b>", "klasa/ala"},
       "Ola & <7b>",
       "  RAPORT KLASY: Ola & <7b>",
       "Ola &amp; &lt;7b&gt;"},
      {{"klasa", "--class", long_name},
       long_name,
       "  RAPORT KLASY: " + std::string(62, 'k') + "~",
       long_name},
      // No one class: no name.
      {{"klasa", "inna"}, "", "  RAPORT KLASY", ""},
      {{"klasa/ala"}, "", "  RAPORT KLASY", ""},
      {{"klasa", "--class", ""}, "", "  RAPORT KLASY", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal_heading);
    TempTree tree;
    write_class(tree);
    // ewa.txt sits beside the class folder, and inna/ola makes a second class for the case with no
    // single class.
    tree.write("ewa.txt", crlf_lines("0 0 2", kTopicCount));
    tree.write("inna/ola/home/staty.txt", crlf_lines("0 0 2", kTopicCount));
    std::vector<std::string> args = {"--report", "."};
    args.insert(args.end(), c.args.begin(), c.args.end());

    Outcome terminal = run(args);
    EXPECT_EQ(terminal.status, report::kReportClean) << terminal.err;
    EXPECT_TRUE(terminal.out.starts_with("\n" + c.terminal_heading + "\n\n  DRZEWO: "))
        << terminal.out;

    args.insert(args.end(), {"--html", "-"});
    std::string page = run(args).out;
    std::string named = c.page_heading.empty() ? "" : ": " + c.page_heading;
    EXPECT_NE(page.find("<title>Raport klasy" + named + "</title>"), std::string::npos) << page;
    std::string heading = c.page_heading.empty() ? "<h1>Raport klasy: co kto umie</h1>"
                                                 : "<h1>Raport klasy <span class=\"class\">" +
                                                       c.page_heading + "</span>: co kto umie</h1>";
    EXPECT_NE(page.find(heading), std::string::npos) << page;

    // Drops "--html -" so the same arguments are run again with the CSV instead.
    args.resize(args.size() - 2);
    args.insert(args.end(), {"--csv", "-"});
    bool ok = false;
    std::vector<std::vector<std::string>> rows = parse_csv(run(args).out, ok);
    ASSERT_TRUE(ok);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].back(), "KLASA");
    // Every pupil row's last cell holds the class name, including ewa's when her file is named
    // beside the class, and is empty when there is no name.
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].back(), c.name);
  }
}

}  // namespace
