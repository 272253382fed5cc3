// The console phrases every screen uses: write, clear the screen, ring the
// bell, read a key, read a line. Screens call the free functions below; they
// go to the console installed with console::use(), which is the platform's
// own console in the program and a scripted one in the tests.
#pragma once

#include <string>
#include <string_view>

namespace console {

class Console {
 public:
  virtual ~Console() = default;
  // Queues bytes for the screen; they show at the latest before the next read.
  virtual void write(std::string_view bytes) = 0;
  // Queues the clearing of the whole screen, cursor to the top left.
  virtual void clear() = 0;
  // Queues the bell (BEL, code 7).
  virtual void bell() = 0;
  // Shows everything queued, then reads one key unechoed, without waiting
  // for Enter. A key sent as several bytes is several keys. At end of input
  // it returns '0', so every screen leaves and the program ends.
  virtual char key() = 0;
  // Shows everything queued, then reads one typed line, echoed, into `line`
  // (without its line break). Returns false when no line comes: at the end
  // of input, for good, or on a terminal's end-of-file key (Ctrl-D, or
  // Ctrl-Z then Enter), which ends this one read only.
  virtual bool line(std::string& line) = 0;
  // Shows everything queued.
  virtual void flush() = 0;
};

// Installs the console the free functions use; returns the one it replaces.
Console* use(Console* c);

// The platform's console over standard input and output. It is created on
// first use and restores the terminal when the program ends by any path.
Console& platform();

void write(std::string_view bytes);
void clear();
void bell();
char key();
bool line(std::string& target);
void flush();

}  // namespace console
