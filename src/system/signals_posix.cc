#include <signal.h>

#include <cerrno>
#include <cstddef>

#include "system/signals.h"

namespace signals {

namespace {

// Plain globals, because the handlers read them.
void (*restore_fn)() = nullptr;
void (*before_stop_fn)() = nullptr;
void (*after_stop_fn)() = nullptr;
volatile sig_atomic_t in_save = 0;
bool file_size_handled = false;

// Every signal whose default action ends the program and that can come
// from outside (the faults of the program itself, SIGSEGV and the like, are
// left to their default and to the sanitizers).
const int kEnding[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT,   SIGPIPE, SIGALRM,
    SIGUSR1,   SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Sets the action of `sig` to `handler` (or SIG_DFL), nothing blocked
// besides `sig` itself while a handler runs. sigaction is safe in a handler.
void set_action(int sig, void (*handler)(int)) {
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

void unblock(int sig) {
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
}

void on_ending_signal(int sig) {
  // Inside a save the write that passed the limit fails with EFBIG.
  if (sig == SIGXFSZ && in_save) return;
  if (restore_fn != nullptr) restore_fn();
  set_action(sig, SIG_DFL);
  unblock(sig);
  raise(sig);
}

void on_stop_signal(int sig) {
  int saved_errno = errno;
  if (before_stop_fn != nullptr) before_stop_fn();
  set_action(sig, SIG_DFL);
  // The signal is blocked while its handler runs; raised blocked, it would
  // come back to this handler after the return, over and over, and the
  // program would spin instead of stopping. Unblocked, it stops us here.
  unblock(sig);
  raise(sig);
  // Running again (SIGCONT).
  set_action(sig, on_stop_signal);
  if (after_stop_fn != nullptr) after_stop_fn();
  errno = saved_errno;
}

// Installs the ending handler for `sig`, unless it was ignored at the start
// (by nohup, or a shell's trap): then it stays ignored.
void handle(int sig, bool keep_ignored) {
  if (keep_ignored) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
  }
  set_action(sig, on_ending_signal);
}

void handle_file_size() {
  if (file_size_handled) return;
  file_size_handled = true;
  handle(SIGXFSZ, true);
}

}  // namespace

void on_ending(void (*restore)()) {
  restore_fn = restore;
  // The first four were always handled, whatever came before.
  for (std::size_t i = 0; i < sizeof kEnding / sizeof kEnding[0]; ++i) handle(kEnding[i], i >= 4);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) handle(sig, true);
  handle_file_size();
}

void on_stop(void (*before)(), void (*after)()) {
  before_stop_fn = before;
  after_stop_fn = after;
  set_action(SIGTSTP, on_stop_signal);
}

QuietFileSizeLimit::QuietFileSizeLimit() {
  handle_file_size();
  in_save = 1;
}

QuietFileSizeLimit::~QuietFileSizeLimit() { in_save = 0; }

}  // namespace signals
