// The console on POSIX terminals, and on standard input that is a pipe or a
// file. A terminal is switched to key mode (no echo, no line editing) for
// key reads and back to its own settings for line reads; its settings are
// restored when the program ends by any path, a signal included.
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/console.h"
#include "console/stream_console.h"
#include "system/signals.h"

namespace console {

namespace {

class FdSource : public text::ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  long read(char* buf, std::size_t n) override {
    for (;;) {
      ssize_t got = ::read(fd_, buf, n);
      if (got < 0 && errno == EINTR) continue;
      return static_cast<long>(got);
    }
  }

 private:
  int fd_;
};

class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void put(std::string_view bytes) override {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // a closed terminal: the output has nowhere to go
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
};

// The terminal's settings as found at start, and whether key mode is on.
// Plain globals, because the signal handlers read them.
struct termios saved_settings;
volatile sig_atomic_t key_mode_on = 0;
// Key mode was on when the program was stopped (Ctrl-Z).
volatile sig_atomic_t key_mode_before_stop = 0;

void restore_terminal() {
  if (key_mode_on) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_settings);
    key_mode_on = 0;
  }
}

void set_key_mode() {
  struct termios raw = saved_settings;
  // Keys arrive one by one, without Enter (no ICANON), and are not shown
  // (no ECHO). ISIG stays, so Ctrl-C and Ctrl-Z act as usual.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // Ctrl-S and Ctrl-Q are keys like any other, not flow control.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
  // A read returns as soon as one byte is there.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Set first: a signal that comes while the settings change restores them
  // (restoring settings that did not change is harmless).
  key_mode_on = 1;
  if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) key_mode_on = 0;
}

// Ctrl-Z: the terminal back while stopped, and key mode back after.
void before_stop() {
  key_mode_before_stop = key_mode_on;
  restore_terminal();
}

void after_stop() {
  if (key_mode_before_stop) set_key_mode();
}

// Standard input that is a terminal. A read of nothing is the end-of-file
// key (Ctrl-D at the start of a line) while lines are typed; it is the end
// for good when the terminal is gone: hung up, a read error, or nothing read
// in key mode, where a read waits for at least one byte. From then on every
// read returns at once, so nothing waits or spins on a terminal that is gone.
class TerminalSource : public text::ByteSource {
 public:
  long read(char* buf, std::size_t n) override {
    if (gone_) return 0;
    for (;;) {
      ssize_t got = ::read(STDIN_FILENO, buf, n);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0 && (got < 0 || key_mode_on || hung_up())) gone_ = true;
      return static_cast<long>(got);
    }
  }
  bool gone() const { return gone_; }

 private:
  static bool hung_up() {
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  bool gone_ = false;
};

class TerminalConsole : public StreamConsole {
 public:
  TerminalConsole(TerminalSource& in, ByteSink& out) : StreamConsole(in, out), terminal_(in) {
    tcgetattr(STDIN_FILENO, &saved_settings);
    std::atexit(restore_terminal);
    signals::on_ending(restore_terminal);
    signals::on_stop(before_stop, after_stop);
  }
  ~TerminalConsole() override { restore_terminal(); }

 protected:
  void enter_key_mode() override {
    if (!key_mode_on) set_key_mode();
  }
  // Lines are typed with the terminal's own echo and line editing.
  void enter_line_mode() override { restore_terminal(); }
  bool ended_for_good() const override { return terminal_.gone(); }

 private:
  TerminalSource& terminal_;  // the source StreamConsole reads, for its hang-up
};

}  // namespace

Console& platform() {
  static FdSink out(STDOUT_FILENO);
  if (isatty(STDIN_FILENO)) {
    static TerminalSource typed;
    static TerminalConsole terminal(typed, out);
    return terminal;
  }
  static FdSource in(STDIN_FILENO);
  static StreamConsole stream(in, out);
  return stream;
}

}  // namespace console
