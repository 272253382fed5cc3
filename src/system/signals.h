// The program's one home for signal dispositions, used by the console (the
// terminal given back on every ending signal, and around a stop) and by the
// save (a file-size limit makes a write fail instead of ending the program).
// On Windows there are no such signals, and these do nothing.
#pragma once

namespace signals {

// From now on every signal whose default action ends the program first
// calls `restore` (which must be async-signal-safe), then ends the program
// as the signal would. A signal ignored at the start stays ignored.
void on_ending(void (*restore)());

// Ctrl-Z (SIGTSTP): `before` is called, the program stops, and `after` is
// called once it runs again.
void on_stop(void (*before)(), void (*after)());

// While one lives, a write past the file-size limit fails (EFBIG) instead
// of ending the program (SIGXFSZ); outside it that signal ends the program
// as the other ending signals do.
class QuietFileSizeLimit {
 public:
  QuietFileSizeLimit();
  ~QuietFileSizeLimit();
  QuietFileSizeLimit(const QuietFileSizeLimit&) = delete;
  QuietFileSizeLimit& operator=(const QuietFileSizeLimit&) = delete;
};

}  // namespace signals
