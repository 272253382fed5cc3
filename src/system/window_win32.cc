// The console window of Windows: Explorer's double-click gives a console
// program a window of its own, which closes as the program ends.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

#include "system/window.h"
#include "text/wide.h"

namespace window {

bool alone_in_console() {
  DWORD mode;
  if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) == 0) return false;
  DWORD ids[2];
  return GetConsoleProcessList(ids, 2) == 1;
}

void wait_for_key() { _getch(); }

namespace {

// The UTF-8 written to a console window, handed to it as the UTF-16 it
// shows whatever its code page. A character cut between two writes waits
// for its last bytes.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      pending_.push_back(traits_type::to_char_type(c));
      if (pending_.size() >= kPiece) put_out();
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize n) override {
    pending_.append(bytes, static_cast<std::size_t>(n));
    if (pending_.size() >= kPiece) put_out();
    return n;
  }
  int sync() override {
    put_out();
    return 0;
  }

 private:
  static constexpr std::size_t kPiece = 4096;

  // Everything pending up to a character not yet whole.
  void put_out() {
    std::size_t whole = pending_.size();
    for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
      unsigned char c = static_cast<unsigned char>(pending_[pending_.size() - back]);
      if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
      std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (length > back) whole = pending_.size() - back;
      break;
    }
    if (whole == 0) return;
    std::wstring wide = text::wide_of(std::string_view(pending_).substr(0, whole));
    for (std::size_t at = 0; at < wide.size();) {
      DWORD done = 0;
      DWORD want = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, kPiece));
      if (!WriteConsoleW(console_, wide.data() + at, want, &done, nullptr) || done == 0) break;
      at += done;
    }
    pending_.erase(0, whole);
  }

  HANDLE console_;
  std::string pending_;
};

// Standard output or error: as UTF-16 to a console, else as bytes.
void make_exact(std::ostream& stream, FILE* file, DWORD which) {
  stream.flush();
  std::fflush(file);
  HANDLE h = GetStdHandle(which);
  DWORD mode;
  if (h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode)) {
    // Never freed: the stream flushes into it as the process ends.
    stream.rdbuf(new ConsoleBuffer(h));
  } else {
    _setmode(_fileno(file), _O_BINARY);
  }
}

}  // namespace

void exact_output() {
  make_exact(std::cout, stdout, STD_OUTPUT_HANDLE);
  make_exact(std::cerr, stderr, STD_ERROR_HANDLE);
}

}  // namespace window
