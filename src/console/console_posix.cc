// The console on POSIX terminals, and on standard input that is a pipe or a
// file. A terminal is switched to key mode (no echo, no line editing) for
// key reads and back to its own settings for line reads; its settings are
// restored when the program ends by any path, a signal or a fault included,
// and while it is stopped or runs in the background.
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

// The terminal's own settings, as the program first finds them in the
// foreground: at the start, or, started in the background, when it first
// puts the terminal in key mode (in the background the shell's line editor
// may have the terminal in settings of its own). Whether the console wants
// key mode (from a key read to the next line read or the end), and whether
// the terminal is in it (or being put in it). They differ while the program
// is stopped or runs in the background, where the terminal is the shell's:
// key mode comes back once the program is in the foreground again. Plain
// globals, because the signal handlers read them.
struct termios saved_settings;
volatile sig_atomic_t settings_saved = 0;
volatile sig_atomic_t key_mode_wanted = 0;
volatile sig_atomic_t key_mode_on = 0;

// Whether the terminal is the program's to change: its process group is
// the terminal's foreground one, or the terminal is not its controlling
// terminal, where no job control applies. From the background a change
// would stop the program (SIGTTOU), or, with the job-control signals held,
// change the terminal under the shell, which has it then. Safe in a signal
// handler.
bool in_foreground() {
  pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground == getpgrp() || (foreground < 0 && errno == ENOTTY);
}

// The terminal's own settings back, if key mode changed them. In the
// background they are not the program's to change: after a stop that no
// handler saw (SIGSTOP) the shell has the terminal and its own settings on
// it. Safe in a signal handler.
void leave_key_mode() {
  if (key_mode_on) {
    if (in_foreground()) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_settings);
    key_mode_on = 0;
  }
}

// The terminal as found, for a line read and on every way out: key mode
// neither on nor wanted, so that no handler sets it again. Safe in a signal
// handler.
void give_terminal_back() {
  key_mode_wanted = 0;
  leave_key_mode();
}

void save_settings() {
  if (!settings_saved && tcgetattr(STDIN_FILENO, &saved_settings) == 0) settings_saved = 1;
}

// Puts the terminal in key mode; in the foreground only. Safe in a signal
// handler.
void set_key_mode() {
  save_settings();
  if (!settings_saved) return;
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
  // (restoring settings that did not change is harmless). Set anew over key
  // mode, a change that fails leaves the terminal in key mode still.
  sig_atomic_t was_on = key_mode_on;
  key_mode_on = 1;
  if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0 && !was_on) key_mode_on = 0;
}

// Stopped (Ctrl-Z, a read from the background): the terminal back while
// the program is stopped.
void before_stop() { leave_key_mode(); }

// Running again: key mode back if it is wanted and the program is in the
// foreground, set anew even if it was on (after SIGSTOP, which no handler
// sees, a shell may have reset the terminal). In the background the
// terminal stays the shell's; the next read stops the program (SIGTTIN),
// and fg continues it here again.
void after_stop() {
  if (key_mode_wanted && in_foreground()) set_key_mode();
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
    if (in_foreground()) save_settings();
    std::atexit(give_terminal_back);
    signals::on_ending(give_terminal_back);
    signals::on_stop(before_stop, after_stop);
  }
  ~TerminalConsole() override { give_terminal_back(); }

 protected:
  // Each key read asks for key mode; only the first one after a line read
  // or a stop changes the terminal, and only in the foreground.
  void enter_key_mode() override {
    if (key_mode_wanted && key_mode_on) return;
    signals::HoldJobControl held;
    key_mode_wanted = 1;
    if (!key_mode_on && in_foreground()) set_key_mode();
  }
  // Lines are typed with the terminal's own echo and line editing.
  void enter_line_mode() override {
    if (!key_mode_wanted && !key_mode_on) return;
    signals::HoldJobControl held;
    give_terminal_back();
  }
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
