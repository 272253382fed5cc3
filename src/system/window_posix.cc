// A terminal stays open when the program ends: nothing to wait for.
#include <unistd.h>

#include "system/window.h"

namespace window {

bool alone_in_console() { return false; }

void wait_for_key() {
  char c;
  while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
  }
}

void exact_output() {}

}  // namespace window
