// The program's one home for signal dispositions, used by the console (the
// terminal given back on every signal that ends or stops the program, and
// taken again after a stop) and by the save (a file-size limit makes a write
// fail instead of ending the program). On Windows there are no such
// signals, and these do nothing.
#pragma once

namespace signals {

// What the two scopes below are made of: each lives in one place and is
// never copied, since a copy would undo its work twice.
class Scope {
 public:
  Scope() = default;
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// From now on every signal whose default action ends the program first
// calls `restore`, then ends the program: a signal from outside (Ctrl-C,
// kill's SIGTERM, SIGPIPE, ...) as its default action does, a fault
// (SIGSEGV, SIGABRT and the like, the program's own or sent) by the action
// that was there before this call, the default or a sanitizer's handler,
// which then reports it. A signal ignored at the start stays ignored, but
// for SIGINT, SIGTERM, SIGHUP and SIGQUIT, which are always handled.
// `restore` runs in a signal handler: it must be async-signal-safe.
void on_ending(void (*restore)());

// The signals that stop the program: Ctrl-Z (SIGTSTP, always handled), a
// read from the background (SIGTTIN) and, with `stty tostop`, a write from
// it (SIGTTOU), each unless ignored at the start. `before` is called, the
// program stops, and `after` is called once it runs again: after the stop,
// and whenever it is continued (SIGCONT), in the foreground or in the
// background. Both run in a signal handler with the job-control signals
// (SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT) blocked, so a terminal change made
// there from the background goes through instead of stopping the program:
// they check the foreground first.
void on_stop(void (*before)(), void (*after)());

// While one lives, the job-control signals wait: the program is neither
// stopped nor continued into `before` or `after` in the middle of a change
// of the terminal. A terminal change from the background goes through
// here too, so check the foreground first.
class HoldJobControl : Scope {
 public:
  HoldJobControl();
  ~HoldJobControl();

 private:
  unsigned held_ = 0;  // which of them this one blocked, one bit each
};

// While one lives, a write past the file-size limit fails (EFBIG) instead
// of ending the program (SIGXFSZ); outside it that signal ends the program
// as the other ending signals do.
class QuietFileSizeLimit : Scope {
 public:
  QuietFileSizeLimit();
  ~QuietFileSizeLimit();
};

}  // namespace signals
