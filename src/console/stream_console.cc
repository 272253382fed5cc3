#include "console/stream_console.h"

namespace console {

StreamConsole::StreamConsole(text::ByteSource& in, ByteSink& out) : out_(out) { in_.attach(&in); }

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
  if (!in_.good() && !ended_for_good()) in_.clear_state();
  return c < 0 ? '0' : static_cast<char>(c);
}

bool StreamConsole::line(std::string& target) {
  flush();
  enter_line_mode();
  bool read = in_.get_line(target);
  // An end that is not for good must not stick: the next read reads anew.
  if (!in_.good() && !ended_for_good()) in_.clear_state();
  return read;
}

}  // namespace console
