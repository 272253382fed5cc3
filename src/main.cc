#include "console/console.h"
#include "screens/main_menu.h"

// The program takes no arguments: whatever stands on the command line is
// ignored, and every file is found relative to the working directory.
int main() {
  int status = main_menu();
  console::flush();
  return status;
}
