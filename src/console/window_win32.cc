// The console window of Windows: Explorer's double-click gives a console
// program a window of its own, which closes as the program ends.
#include <conio.h>
#include <windows.h>

#include "console/window.h"

namespace window {

bool alone_in_console() {
  DWORD mode;
  if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) == 0) return false;
  DWORD ids[2];
  return GetConsoleProcessList(ids, 2) == 1;
}

void wait_for_key() { _getch(); }

}  // namespace window
