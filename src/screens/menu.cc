#include "screens/menu.h"

#include "console/console.h"

namespace screens {

void menu(const std::function<void()>& draw, const std::function<bool(char)>& choose) {
  char key;
  do {
    console::clear();
    draw();
    key = console::key();
    // '0' never reaches choose, so every screen leaves on '0' alone.
    if (key != '0' && !choose(key)) console::bell();
  } while (key != '0');
}

}  // namespace screens
