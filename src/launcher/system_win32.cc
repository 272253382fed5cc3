// The launcher's system calls on Windows, through the wide calls, so that
// a profile folder whose name holds letters beyond ASCII is reached.
#include <aclapi.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "i18n/format.h"
#include "i18n/translate.h"
#include "launcher/layout.h"
#include "launcher/system.h"
#include "system/error.h"
#include "text/wide.h"

namespace launcher::sys {

fs::path own_path() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return fs::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<std::string> env(const char* name) {
  std::wstring wide_name = text::wide_of(name);
  const wchar_t* value = _wgetenv(wide_name.c_str());
  if (value == nullptr) return std::nullopt;
  return text::utf8_of(value);
}

std::string user_name() {
  wchar_t name[256 + 1];
  DWORD size = 256 + 1;
  if (GetUserNameW(name, &size) && size > 1) return text::utf8_of(std::wstring(name, size - 1));
  if (auto value = env("USERNAME"); value) return *value;
  return {};
}

std::optional<fs::path> data_folder() {
  // The roaming profile, so that a pupil's marks follow them from one
  // computer of a lab to the next.
  const wchar_t* appdata = _wgetenv(L"APPDATA");
  if (appdata == nullptr || *appdata == L'\0') return std::nullopt;
  fs::path folder(appdata);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

fs::path program_path(const fs::path& own_folder) { return own_folder / layout::kWindows.program; }
fs::path shipped_tree(const fs::path& own_folder) {
  return (own_folder / layout::kWindows.shipped).lexically_normal();
}
fs::path class_dir_file(const fs::path& own_folder) {
  return own_folder / layout::kWindows.class_dir_file;
}
bool shipped_is_portable(const fs::path& own_folder) {
  std::error_code ec;
  return !fs::exists(own_folder / layout::kWindowsInstalledMarker, ec);
}

bool can_write(const fs::path& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    // A file: opened for writing and closed again, nothing changed.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
  }
  // A folder: the only sure test of its permissions is a new file in it,
  // which goes again when closed.
  fs::path probe = path / (L".probe-" + std::to_wstring(GetCurrentProcessId()));
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

bool swap_folders(const fs::path& fresh, const fs::path& current) {
  // No exchange of two folders on Windows: the old one goes aside, the new
  // one takes its name, the old one takes the new one's name.
  fs::path aside = current;
  aside += text::wide_of(layout::kAsideSuffix) + std::to_wstring(GetCurrentProcessId());
  bool had_current = GetFileAttributesW(current.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (had_current && !MoveFileExW(current.c_str(), aside.c_str(), 0)) return false;
  if (!MoveFileExW(fresh.c_str(), current.c_str(), 0)) {
    if (had_current) MoveFileExW(aside.c_str(), current.c_str(), 0);
    return false;
  }
  if (had_current && !MoveFileExW(aside.c_str(), fresh.c_str(), 0)) {
    std::error_code ec;
    fs::remove_all(aside, ec);
  }
  return true;
}

std::string class_folder_problem(const fs::path&) { return ""; }

std::string own_folder_problem(const fs::path& folder) {
  std::string name = text::utf8_of(folder.wstring());
  DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    bool gone = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return gone ? "" : "NIE MOGE SPRAWDZIC FOLDERU " + name;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return "FOLDER " + name + " JEST DOWIAZANIEM";
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return name + " NIE JEST FOLDEREM";
  // The folder's owner against this user's account.
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR security = nullptr;
  if (GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                            nullptr, nullptr, nullptr, &security) != ERROR_SUCCESS) {
    return "NIE MOGE SPRAWDZIC FOLDERU " + name;
  }
  bool mine = false;
  HANDLE token = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
      mine = EqualSid(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, owner) != 0;
    }
    CloseHandle(token);
  }
  LocalFree(security);
  return mine ? "" : "FOLDER " + name + " NIE NALEZY DO CIEBIE";
}

bool input_is_terminal() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

void wait_for_enter() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  char c;
  DWORD got = 0;
  while (ReadFile(in, &c, 1, &got, nullptr) && got == 1 && c != '\n') {
  }
}

int run_program(const fs::path& program, const fs::path& folder, std::string& problem) {
  std::wstring command_line = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // The program shares this console and its standard handles; Ctrl-C is
  // the program's to handle, so the launcher only waits through it.
  SetConsoleCtrlHandler(nullptr, TRUE);
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    problem = i18n::format(i18n::tr("cannot start %1$s: %2$s"),
                           {text::utf8_of(program.wstring()), os::last_error_words()});
    return -1;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

}  // namespace launcher::sys
