/*
 * Lists the topics numbered from 1 and opens the chosen topic's list screen with its title and
 * zero-based index.
 */
#include "screens/zaczynajmy.h"

#include <string>

#include "console/console.h"
#include "screens/algolista.h"
#include "screens/menu.h"
#include "study/content.h"

void zaczynajmy() {
  screens::menu(
      [] {
        std::string screen = "\n  NA JAKI TEMAT CHCIALBYS POGLEBIC SWA WIEDZE?\n\n";
        for (std::size_t i = 0; i < kTopicTitles.size(); ++i) {
          screen += "  [" + std::to_string(i + 1) + "]  ";
          screen += kTopicTitles[i];
          screen += "\n";
        }
        screen += "  [0]  POWROT\n\n  (WYBIERZ COS)";
        console::write(screen);
      },
      [](char key) {
        // Keys '1' up to '0' plus kTopicCount are taken; with six topics, '7' to '9' ring the
        // bell, and key '3' gives index 2.
        if (key < '1' || key >= '1' + kTopicCount) return false;
        int index = key - '1';
        algolista(std::string(kTopicTitles[index]), index);
        return true;
      });
}
