// The console window a program runs in, as far as its end is concerned:
// one implementation a platform (window_posix.cc, window_win32.cc).
#pragma once

namespace window {

// Whether the window closes when this process ends, with nobody able to
// read its last lines: standard input is a console and this process is
// alone in it, as when Explorer started it with a double-click. Never on
// POSIX, and never for piped or redirected input.
bool alone_in_console();

// Waits for one key on the console.
void wait_for_key();

}  // namespace window
