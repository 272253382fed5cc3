#include "console/stream_console.h"

namespace console {

StreamConsole::StreamConsole(ByteSource& in, ByteSink& out) : out_(out) { in_.attach(&in); }

StreamConsole::~StreamConsole() { flush(); }

void StreamConsole::flush() {
  if (pending_.empty()) return;
  out_.put(pending_);
  pending_.clear();
}

char StreamConsole::key() {
  flush();
  enter_key_mode();
  int c = in_.get_byte();
  return c < 0 ? '0' : static_cast<char>(c);
}

bool StreamConsole::line(std::string& target) {
  flush();
  enter_line_mode();
  return in_.get_line(target);
}

}  // namespace console
