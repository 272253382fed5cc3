#include "screens/main_menu.h"

#include "console/console.h"
#include "screens/information.h"
#include "screens/zaczynajmy.h"

int main_menu() {
  char key;
  do {
    console::clear();
    console::write(
        "\n  PODSTAWA PROGRAMOWA ZAJEC KOMPUTEROWYCH I INFORMATYKI\n\n"
        "  [1]  ZACZYNAJMY!\n"
        "  [2]  O PROGRAMIE\n"
        "  [3]  O AUTORZE\n"
        "  [0]  KONIEC\n\n"
        "  (WYBIERZ COS)");
    key = console::key();
    switch (key) {
      case '1':
        zaczynajmy();
        break;
      case '2':
        oprogramie();
        break;
      case '3':
        oautorze();
        break;
      case '0':
        break;
      default:
        console::bell();
    }
  } while (key != '0');
  return 0;
}
