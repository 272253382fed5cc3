#include "screens/algolista.h"

#include <array>
#include <string>

#include "console/console.h"
#include "screens/algorytm.h"
#include "study/content.h"
#include "study/globals.h"

namespace {
// Room for the titles a list can show; a longer list shows its first ten.
constexpr int kMaxTitles = 10;
}  // namespace

void algolista(std::string title, int index) {
  s1 = topic_directory(title);
  s2 = list_path(s1);
  tabela();

  std::array<std::string, kMaxTitles + 1> titles;  // place k: title k
  char key;
  do {
    console::clear();
    std::string screen = "\n  " + title + "\n\n";

    // A file with no readable count lists nothing, as a count of 0 does.
    int count = 0;
    plik.open_read(s2);
    std::string rest_of_count_line;
    plik.get_int(count);
    plik.get_line(rest_of_count_line);
    int shown = count < 0 ? 0 : (count > kMaxTitles ? kMaxTitles : count);
    ensure_marks(t, index, shown);
    for (int k = 1; k <= shown; ++k) {
      // A title the file does not hold is empty, never the text of an
      // earlier drawing.
      titles[k].clear();
      plik.get_line(titles[k]);
      screen += "  [" + std::to_string(k) + "]  [";
      screen += is_marked(t, index, k) ? '#' : ' ';
      screen += "]  " + titles[k] + "\n";
    }
    plik.close();

    screen += "  [0]  POWROT\n\n  (WYBIERZ COS)";
    console::write(screen);
    key = console::key();
    if (key >= '1' && key <= '9') {
      int k = key - '0';
      if (k <= count) {
        algorytm(index, s1, titles[k], k);
      } else {
        console::bell();
      }
    } else if (key != '0') {
      console::bell();
    }
  } while (key != '0');
}
