/*
 * Shows one algorithm: its file's lines inside the shared frame, its location, and keys for the
 * recall exercise or the learned mark. The file is reread at each draw; s3 holds the number for
 * the location line, beside s1, the topic folder that algolista set.
 */
#include "screens/algorytm.h"

#include <string>

#include "console/console.h"
#include "screens/layout.h"
#include "screens/menu.h"
#include "screens/proba.h"
#include "study/content.h"
#include "study/globals.h"
#include "study/progress_file.h"

void algorytm(int index, std::string directory, std::string title, int number) {
  s3 = std::to_string(number);
  std::string path = algorithm_path(directory, number);

  std::string line;
  screens::menu(
      [&] {
        std::string screen = "\n  " + title + ":\n\n";
        screen += screens::kFrameTop;
        plik.open_read(path);
        while (plik.get_line(line)) {
          screen += screens::kFrameIndent;
          screen += line;
          screen += "\n";
        }
        plik.close();
        screen += screens::kFrameBottom;
        screen += "\n";
        screen += "  lokalizacja plik: " + s1 + "/" + s3 + ".txt\n\n";
        screen += "  [1]  SPROBOJ NAPISAC ALGORYTM\n";
        // The label follows the current mark, so after key 2 the next draw shows the other word.
        screen += is_marked(t, index, number) ? "  [2]  ODZNACZ\n" : "  [2]  ZAZNACZ\n";
        screen += "  [0]  POWROT\n\n  (WYBIERZ COS)";
        console::write(screen);
      },
      [&](char key) {
        switch (key) {
          case '1':
            proba(path);
            return true;
          case '2':
            // The mark is flipped in the table t and written out by save_progress before the next
            // draw, so the file never lags the screen.
            toggle_mark(t, index, number);
            save_progress();
            return true;
          default:
            return false;
        }
      });
}
