// The content tree: its six topics, the limits of its files, and the paths
// the program forms, all relative to the working directory. Every part of
// the program, the checker, the fuzz targets and the tests take these facts
// from here.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The topics by topic index. A title is also the name of the topic's folder
// under "algorithm/".
inline constexpr auto kTopicTitles = std::to_array<std::string_view>({
    "ALGORYTMY NA LICZBACH CALKOWITYCH",
    "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)",
    "ALGORYTMY NUMERYCZNE",
    "ALGORYTMY NA TEKSTACH",
    "ALGORYTMY KOMPRESJII I SZYFROWANIA",
    "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE",
});
inline constexpr int kTopicCount = static_cast<int>(kTopicTitles.size());

// A topic holds at most this many algorithms: the keys 1 to 9 choose them,
// and a topic's row of the progress table has a mark for each.
inline constexpr int kMaxAlgorithms = 9;
// The list screen has room for this many titles; the one past the ninth
// shows, but no key chooses it.
inline constexpr int kListRows = 10;
// An algorithm file holds at most this many lines. The program shows and
// scores a longer one whole; the checker warns about it.
inline constexpr int kMaxAlgorithmLines = 40;

// The information files and the number of lines each screen shows of its
// file, no more and no fewer.
inline constexpr const char* kAboutProgramPath = "home/oprogramie.txt";
inline constexpr int kAboutProgramLines = 15;
inline constexpr const char* kAboutAuthorPath = "home/oautorze.txt";
inline constexpr int kAboutAuthorLines = 14;

// The folders of a tree: the topics' folders are in the first, the
// progress file and the information files in the second.
inline constexpr std::string_view kAlgorithmFolder = "algorithm";
inline constexpr std::string_view kHomeFolder = "home";
// A topic's list file, in its folder.
inline constexpr std::string_view kListFileName = "list.txt";
// The progress file (home/staty.txt), and its name in its folder.
inline constexpr const char* kProgressPath = "home/staty.txt";
inline constexpr std::string_view kProgressFileName = "staty.txt";
// Beside the marks, kept by the launcher: the titles of the lists the marks
// were made against (titles_record.h), so that marks follow their titles
// when the lists change. Never shipped.
inline constexpr const char* kTitlesPath = "home/tytuly.txt";

// The end word of the recall exercise: a line that is exactly this, and
// nothing else, ends the typing.
inline constexpr std::string_view kEndWord = "koniec";
inline bool is_end_line(std::string_view line) { return line == kEndWord; }

// `relative` (a path in a tree, "/" between its parts) inside the tree at
// `root` ("" or "." for the working folder). On Windows a root written with
// "\\" alone gets "\\" between all the parts, so that a path shown has one
// kind of separator.
std::string tree_path(std::string_view root, std::string_view relative);

// "algorithm/" followed by the topic title.
std::string topic_directory(std::string_view title);
// The topic directory followed by "/list.txt".
std::string list_path(std::string_view directory);
// The topic directory, "/", the algorithm number in decimal and ".txt".
std::string algorithm_path(std::string_view directory, int number);
