// Shared pieces of the screen tests: the texts of the fixed screens, built
// from their literals, and a small content tree.
#pragma once

#include <string>

#include "support/temp_tree.h"

namespace screens_fixture {

inline const std::string kClear = "\x1b[H\x1b[2J";
inline const std::string kBell = "\a";
inline const std::string kHint = "  (WYBIERZ COS)";
inline const std::string kBack = "  [0]  POWROT\n\n  (WYBIERZ COS)";

inline const std::string kMainMenu = kClear +
                                     "\n  PODSTAWA PROGRAMOWA ZAJEC KOMPUTEROWYCH I INFORMATYKI\n\n"
                                     "  [1]  ZACZYNAJMY!\n"
                                     "  [2]  O PROGRAMIE\n"
                                     "  [3]  O AUTORZE\n"
                                     "  [0]  KONIEC\n\n"
                                     "  (WYBIERZ COS)";

inline const std::string kTopicMenu = kClear +
                                      "\n  NA JAKI TEMAT CHCIALBYS POGLEBIC SWA WIEDZE?\n\n"
                                      "  [1]  ALGORYTMY NA LICZBACH CALKOWITYCH\n"
                                      "  [2]  ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)\n"
                                      "  [3]  ALGORYTMY NUMERYCZNE\n"
                                      "  [4]  ALGORYTMY NA TEKSTACH\n"
                                      "  [5]  ALGORYTMY KOMPRESJII I SZYFROWANIA\n"
                                      "  [6]  ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE\n" +
                                      kBack;

inline const std::string kTopic0 = "ALGORYTMY NA LICZBACH CALKOWITYCH";
inline const std::string kTopic0Dir = "algorithm/ALGORYTMY NA LICZBACH CALKOWITYCH";

// A list screen of `title` whose rows are given whole ("  [1]  [ ]  A\n"...).
inline std::string list_screen(const std::string& title, const std::string& rows) {
  return kClear + "\n  " + title + "\n\n" + rows + kBack;
}

// An algorithm screen: title, the file's lines framed, location and keys.
inline std::string algorithm_screen(const std::string& title, const std::string& framed_lines,
                                    const std::string& location, bool marked) {
  return kClear + "\n  " + title + ":\n\n #==============================#\n |\n" + framed_lines +
         " |\n #==============================#\n\n  lokalizacja plik: " + location +
         "\n\n  [1]  SPROBOJ NAPISAC ALGORYTM\n" +
         (marked ? "  [2]  ODZNACZ\n" : "  [2]  ZAZNACZ\n") + kBack;
}

// Topic 0 with three algorithms, the second one marked.
inline void write_small_tree(const testing_support::TempTree& tree) {
  tree.write(kTopic0Dir + "/list.txt", "3\r\nNWD\r\nNWW \r\nSITO\r\n");
  tree.write(kTopic0Dir + "/1.txt",
             "int nwd(int a, int b) {\n  return b ? nwd(b, a % b) : a;\n}\n");
  tree.write(kTopic0Dir + "/2.txt", "abc\n");
  tree.write(kTopic0Dir + "/3.txt", "x = a / b;\n");
  tree.write("home/staty.txt", "0 1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
}

}  // namespace screens_fixture
