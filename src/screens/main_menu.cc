/*
 * The top menu: key 1 opens the topic menu, and 2 and 3 open the information screens; each of them
 * returns here, and 0 ends the loop.
 */
#include "screens/main_menu.h"

#include "console/console.h"
#include "screens/information.h"
#include "screens/menu.h"
#include "screens/zaczynajmy.h"

int main_menu() {
  screens::menu(
      [] {
        console::write(
            "\n  PODSTAWA PROGRAMOWA ZAJEC KOMPUTEROWYCH I INFORMATYKI\n\n"
            "  [1]  ZACZYNAJMY!\n"
            "  [2]  O PROGRAMIE\n"
            "  [3]  O AUTORZE\n"
            "  [0]  KONIEC\n\n"
            "  (WYBIERZ COS)");
      },
      [](char key) {
        switch (key) {
          case '1':
            zaczynajmy();
            return true;
          case '2':
            oprogramie();
            return true;
          case '3':
            oautorze();
            return true;
          default:
            return false;
        }
      });
  // This is reached only after the key '0', so the status is always 0.
  return 0;
}
