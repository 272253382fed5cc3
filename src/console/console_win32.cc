// The console on Windows, and on standard input or output that is a pipe or
// a file. Bytes go out unchanged with one WriteFile per flush, so piped
// output is the same as on POSIX. On a console the screen is cleared with
// virtual-terminal sequences where the console takes them, otherwise with
// the console API; no command interpreter is ever started. Keys come from
// _getch when standard input is a console, lines from the console's own
// line input with its echo and editing.
// windows.h first: the other system headers build on it.
// clang-format off
#include <windows.h>
#include <conio.h>
// clang-format on

#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/stream_console.h"

namespace console {

namespace {

// The most one ReadFile or WriteFile takes: older consoles fail larger calls
// on a console (their buffers share a small heap); a screen is far smaller.
constexpr DWORD kConsoleChunk = 16 * 1024;
constexpr DWORD kStreamChunk = 64 * 1024;

// Standard input through ReadFile: a pipe, a file, or the console in its
// line mode, where one read returns one typed line with its "\r\n".
class HandleSource : public text::ByteSource {
 public:
  HandleSource(HANDLE h, DWORD chunk) : h_(h), chunk_(chunk) {}
  long read(char* buf, std::size_t n) override {
    DWORD want = n > chunk_ ? chunk_ : static_cast<DWORD>(n);
    DWORD got = 0;
    if (ReadFile(h_, buf, want, &got, nullptr)) return static_cast<long>(got);
    // The writer of a pipe has gone: that is the end of input.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  }

 private:
  HANDLE h_;
  DWORD chunk_;
};

// Writes bytes as they are; nowhere to go once the handle fails.
bool write_handle(HANDLE h, std::string_view bytes, DWORD chunk) {
  while (!bytes.empty()) {
    DWORD want = bytes.size() > chunk ? chunk : static_cast<DWORD>(bytes.size());
    DWORD done = 0;
    if (!WriteFile(h, bytes.data(), want, &done, nullptr) || done == 0) return false;
    bytes.remove_prefix(done);
  }
  return true;
}

// Standard output that is not a console: the same bytes as on POSIX.
class HandleSink : public ByteSink {
 public:
  explicit HandleSink(HANDLE h) : h_(h) {}
  void put(std::string_view bytes) override { write_handle(h_, bytes, kStreamChunk); }

 private:
  HANDLE h_;
};

// The output mode of the console as found at start, given back at the end.
HANDLE saved_out = INVALID_HANDLE_VALUE;
DWORD saved_out_mode = 0;
bool out_mode_changed = false;

void restore_console() {
  if (out_mode_changed) {
    SetConsoleMode(saved_out, saved_out_mode);
    out_mode_changed = false;
  }
}

// Ctrl-C, Ctrl-Break, closing the window, logoff: put the mode back and let
// the default handling end the program.
BOOL WINAPI on_console_event(DWORD) {
  restore_console();
  return FALSE;
}

// A console screen buffer. With virtual-terminal processing the clearing
// bytes are written like any other; without it each clearing sequence in the
// output is carried out with the console API between the writes of the
// text around it.
class ConsoleSink : public ByteSink {
 public:
  explicit ConsoleSink(HANDLE h) : h_(h) {
    DWORD mode = 0;
    if (!GetConsoleMode(h_, &mode)) return;
    saved_out = h_;
    saved_out_mode = mode;
    if (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) {
      vt_ = true;
      return;
    }
    if (SetConsoleMode(h_, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
      vt_ = true;
      out_mode_changed = true;
      std::atexit(restore_console);
      SetConsoleCtrlHandler(on_console_event, TRUE);
    }
  }
  ~ConsoleSink() override { restore_console(); }

  void put(std::string_view bytes) override {
    if (vt_) {
      write_handle(h_, bytes, kConsoleChunk);
      return;
    }
    for (std::string_view::size_type at;
         (at = bytes.find(kClearBytes)) != std::string_view::npos;) {
      if (at > 0) write_handle(h_, bytes.substr(0, at), kConsoleChunk);
      clear_buffer();
      bytes.remove_prefix(at + kClearBytes.size());
    }
    if (!bytes.empty()) write_handle(h_, bytes, kConsoleChunk);
  }

 private:
  // Blanks the whole screen buffer and puts the cursor top left.
  void clear_buffer() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(h_, &info)) return;
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    COORD home = {0, 0};
    DWORD done = 0;
    FillConsoleOutputCharacterA(h_, ' ', cells, home, &done);
    FillConsoleOutputAttribute(h_, info.wAttributes, cells, home, &done);
    SetConsoleCursorPosition(h_, home);
  }

  HANDLE h_;
  bool vt_ = false;
};

// Standard input is the console: keys from _getch, lines from the console's
// line input (its default mode, which _getch leaves as it found it).
class WindowsConsole : public StreamConsole {
 public:
  using StreamConsole::StreamConsole;

  // _getch gives an arrow or function key as two values, 0 or 224 and then
  // the key's code; each is returned by its own call, so each is a key.
  char key() override {
    flush();
    int c = _getch();
    return c < 0 ? '0' : static_cast<char>(c);
  }

  // Ctrl-Z then Enter reaches ReadFile as a line that starts with 0x1A: the
  // console's end-of-file key. It ends this line read, as an end of input
  // would, and the next read waits for typing again.
  bool line(std::string& target) override {
    if (!StreamConsole::line(target)) return false;
    if (target.empty() || target[0] != '\x1a') return true;
    target.clear();
    return false;
  }
};

bool is_console(HANDLE h) {
  DWORD mode;
  return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode);
}

ByteSink& standard_output() {
  HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  if (is_console(h)) {
    static ConsoleSink screen(h);
    return screen;
  }
  static HandleSink out(h);
  return out;
}

}  // namespace

Console& platform() {
  HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
  if (is_console(h)) {
    static HandleSource typed(h, kConsoleChunk);
    static WindowsConsole terminal(typed, standard_output());
    return terminal;
  }
  static HandleSource piped(h, kStreamChunk);
  static StreamConsole stream(piped, standard_output());
  return stream;
}

}  // namespace console
