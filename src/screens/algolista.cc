/*
 * Shows one topic's list screen. It sets the shared s1 and s2 to the topic folder and its list
 * file and loads the table with tabela(). Each round then rereads the list file, so a mark toggled
 * on the algorithm screen shows on return.
 */
#include "screens/algolista.h"

#include <array>
#include <string>

#include "console/console.h"
#include "screens/algorytm.h"
#include "screens/layout.h"
#include "screens/menu.h"
#include "study/content.h"
#include "study/globals.h"
#include "study/list_file.h"
#include "study/progress_file.h"

void algolista(std::string title, int index) {
  s1 = topic_directory(title);
  s2 = list_path(s1);
  tabela();

  // Place 0 is unused; the key handler picks from the titles the latest draw read.
  std::array<std::string, kListRows + 1> titles;  // place k: title k
  ListCount count;
  screens::menu(
      [&] {
        std::string screen = "\n  " + title + "\n\n";

        // A file with no readable count lists nothing, as a count of 0 does.
        plik.open_read(s2);
        count = read_count_line(plik.input());
        ensure_marks(t, index, count.titles);
        for (int k = 1; k <= count.titles; ++k) {
          read_title(plik.input(), titles[k]);
          screen += screens::list_row_start(k, is_marked(t, index, k));
          screen += titles[k];
          screen += "\n";
        }
        plik.close();

        screen += "  [0]  POWROT\n\n  (WYBIERZ COS)";
        console::write(screen);
      },
      [&](char key) {
        int k = key - '0';
        // The key must give 1 to kMaxAlgorithms and no more than count.value: key '7' with a value
        // of 5 returns false, and menu rings the bell.
        if (k < 1 || k > kMaxAlgorithms || k > count.value) return false;
        algorytm(index, s1, titles[k], k);
        return true;
      });
}
