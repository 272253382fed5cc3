#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "text/file_name.h"

namespace text {

namespace {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string to_utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  int size = static_cast<int>(wide.size());
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

std::filesystem::path path_of(std::string_view name) {
  if (name.empty()) return {};
  // A byte that is not UTF-8 becomes U+FFFD: such a name names no file.
  int size = static_cast<int>(name.size());
  int n = MultiByteToWideChar(CP_UTF8, 0, name.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, name.data(), size, wide.data(), n);
  return std::filesystem::path(std::move(wide));
}

std::string name_of(const std::filesystem::path& path) { return to_utf8(path.native()); }

std::vector<std::string> arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> out;
  for (int i = 1; i < count; ++i) out.push_back(to_utf8(wide[i]));
  LocalFree(wide);
  return out;
}

}  // namespace text
