/*
 * Sends each console call to the installed console; on first use with none installed, that is the
 * platform's console.
 */
#include "console/console.h"

namespace console {

namespace {
Console* current = nullptr;

Console& active() {
  if (current == nullptr) current = &platform();
  return *current;
}
}  // namespace

Console* use(Console* c) {
  Console* old = current;
  current = c;
  return old;
}

void write(std::string_view bytes) { active().write(bytes); }
void clear() { active().clear(); }
void bell() { active().bell(); }
char key() { return active().key(); }
bool line(std::string& target) { return active().line(target); }
void flush() { active().flush(); }

}  // namespace console
