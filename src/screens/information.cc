#include "screens/information.h"

#include <string>

#include "console/console.h"
#include "screens/layout.h"
#include "study/content.h"
#include "study/globals.h"

namespace {

// Shows the heading and exactly `lines` lines of the file at `path`, each
// behind two blanks, then waits for any key.
void show_information(const char* heading, const char* path, int lines) {
  console::clear();
  std::string screen = heading;
  plik.open_read(path);
  for (int i = 0; i < lines; ++i) {
    // A line the file does not hold shows empty, not as the last text read.
    s.clear();
    plik.get_line(s);
    screen += screens::kInformationIndent;
    screen += s;
    screen += "\n";
  }
  screen += "\n  (WCISNIJ DOWOLNY KLAWISZ)";
  plik.close();
  console::write(screen);
  console::key();
}

}  // namespace

void oprogramie() {
  show_information("\n  O PROGRAMIE:\n\n", kAboutProgramPath, kAboutProgramLines);
}

void oautorze() { show_information("\n  O AUTORZE:\n\n", kAboutAuthorPath, kAboutAuthorLines); }
