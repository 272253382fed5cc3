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

// Makes std::cout and std::cerr take the bytes as written, as on POSIX: on
// Windows no "\n" becomes "\r\n", so a form written there is the same
// bytes as in a file, and a console window shows their UTF-8 as such,
// whatever its code page.
void exact_output();

}  // namespace window
