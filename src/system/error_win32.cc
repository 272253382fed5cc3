/*
 * Gives the message for the thread's last Win32 error as UTF-8 text, or "error" and its bare code
 * when the system has none.
 */
#include <windows.h>

#include "system/error.h"
#include "text/wide.h"

namespace os {

std::string last_error_words() {
  // Read first, since the calls below may change the thread's last error.
  DWORD code = GetLastError();
  wchar_t* message = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string out = message != nullptr ? text::utf8_of(message) : "error " + std::to_string(code);
  if (message != nullptr) LocalFree(message);
  // Trims the trailing line break, blanks and full stop that system messages carry.
  while (!out.empty() &&
         (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.')) {
    out.pop_back();
  }
  return out;
}

}  // namespace os
