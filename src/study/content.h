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

// "algorithm/" followed by the topic title.
std::string topic_directory(std::string_view title);
// The topic directory followed by "/list.txt".
std::string list_path(std::string_view directory);
// The topic directory, "/", the algorithm number in decimal and ".txt".
std::string algorithm_path(std::string_view directory, int number);
