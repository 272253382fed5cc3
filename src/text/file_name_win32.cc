/*
 * Converts UTF-8 names to Windows' UTF-16 paths and back, through two conversions that the other
 * Windows units share through wide.h.
 */
#include <windows.h>

#include "text/file_name.h"
#include "text/wide.h"

namespace text {

std::wstring wide_of(std::string_view utf8) {
  if (utf8.empty()) return {};
  int size = static_cast<int>(utf8.size());
  // With no output buffer the call only measures: it returns how many UTF-16 units the text needs.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  // The second call fills the sized string; the explicit length, instead of -1, keeps a
  // terminating null out of both count and result.
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
  return out;
}

std::string utf8_of(std::wstring_view wide) {
  if (wide.empty()) return {};
  int size = static_cast<int>(wide.size());
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
  return out;
}

// A name that is not UTF-8 names no file: its bad bytes become U+FFFD.
std::filesystem::path path_of(std::string_view name) {
  return std::filesystem::path(wide_of(name));
}

std::string name_of(const std::filesystem::path& path) { return utf8_of(path.native()); }

}  // namespace text
