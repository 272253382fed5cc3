// The launcher's system calls on Linux and other POSIX systems.
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "i18n/format.h"
#include "i18n/translate.h"
#include "launcher/layout.h"
#include "launcher/system.h"
#include "system/error.h"

namespace launcher::sys {

fs::path own_path() {
  std::error_code ec;
  // On Linux this link gives the running file with links resolved. On failure the path is empty,
  // and the paths built from it become relative to the current folder.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string user_name() {
  // The account of the effective user, as the files are owned; the
  // variables only where the account database has no entry.
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr) {
    return entry->pw_name;
  }
  for (const char* name : {"LOGNAME", "USER"}) {
    if (auto value = env(name); value && !value->empty()) return *value;
  }
  // The last resort is the numeric id, such as "1000".
  return std::to_string(geteuid());
}

std::optional<fs::path> data_folder() {
  // An XDG_DATA_HOME that is empty or relative counts as unset, as the
  // XDG base directory rules say.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/') {
    return fs::path(*xdg);
  }
  if (auto home = env("HOME"); home && !home->empty()) return fs::path(*home) / ".local/share";
  return std::nullopt;
}

fs::path program_path(const fs::path& own_folder) {
  return (own_folder / layout::kPosix.program).lexically_normal();
}
fs::path shipped_tree(const fs::path& own_folder) {
  return (own_folder / layout::kPosix.shipped).lexically_normal();
}
// The setting's file is at a fixed place here, wherever the launcher is.
fs::path class_dir_file(const fs::path&) { return layout::kPosix.class_dir_file; }
bool shipped_is_portable(const fs::path&) { return false; }

// AT_EACCESS checks with the effective ids rather than the real ones.
bool can_write(const fs::path& path) {
  // The effective user's permission, which is what an open checks.
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool swap_folders(const fs::path& fresh, const fs::path& current) {
#ifdef RENAME_EXCHANGE
  // The exchange needs both names to exist; ENOENT sends a first copy to the renames.
  if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, current.c_str(), RENAME_EXCHANGE) == 0) {
    return true;
  }
  // A file system without the exchange, or no `current` yet: renames.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOENT) return false;
#endif
  fs::path aside = current;
  // The pid in the name keeps two starts from choosing the same aside folder.
  aside += layout::kAsideSuffix + std::to_string(getpid());
  bool had_current = access(current.c_str(), F_OK) == 0;
  if (had_current && rename(current.c_str(), aside.c_str()) != 0) return false;
  if (rename(fresh.c_str(), current.c_str()) != 0) {
    // This puts the old folder back; its own result is not checked.
    if (had_current) rename(aside.c_str(), current.c_str());
    return false;
  }
  // After this, `fresh` holds the old algorithms for the caller to remove.
  if (had_current && rename(aside.c_str(), fresh.c_str()) != 0) {
    // The old folder stays aside; the caller removes `fresh`, so remove it.
    std::error_code ec;
    fs::remove_all(aside, ec);
  }
  return true;
}

std::string class_folder_problem(const fs::path& folder) {
  struct stat st;
  // stat follows links, so a link to a folder passes this test.
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return "FOLDER KLASY " + folder.string() + " NIE ISTNIEJE";
  }
  // Mode 0777 fails this test and 1777 passes, because the sticky bit is set.
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0) {
    return "W FOLDERZE KLASY " + folder.string() +
           " KAZDY MOZE PRZENOSIC FOLDERY INNYCH (BRAK BITU STICKY)";
  }
  return "";
}

std::string own_folder_problem(const fs::path& folder) {
  struct stat st;
  // lstat sees a link as itself; a folder that does not exist yet is fine, because the launcher
  // makes it.
  if (lstat(folder.c_str(), &st) != 0) {
    return errno == ENOENT ? "" : "NIE MOGE SPRAWDZIC FOLDERU " + folder.string();
  }
  if (S_ISLNK(st.st_mode)) return "FOLDER " + folder.string() + " JEST DOWIAZANIEM";
  if (!S_ISDIR(st.st_mode)) return folder.string() + " NIE JEST FOLDEREM";
  if (st.st_uid != geteuid()) return "FOLDER " + folder.string() + " NIE NALEZY DO CIEBIE";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return "INNI MOGA PISAC W FOLDERZE " + folder.string();
  }
  return "";
}

bool input_is_terminal() { return isatty(STDIN_FILENO) == 1; }

void wait_for_enter() {
  char c;
  // The loop also stops at end of input or on a read error, so a closed input never blocks.
  while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
  }
}

int run_program(const fs::path& program, const fs::path& folder, std::string& problem) {
  // The directory is changed first, so the program finds its files relative to `folder`.
  if (chdir(folder.c_str()) != 0) {
    problem = i18n::format(i18n::tr("cannot enter %1$s: %2$s"),
                           {folder.string(), os::last_error_words()});
    return -1;
  }
  std::string name = program.string();
  std::vector<char*> argv = {name.data(), nullptr};
  // On success execv never returns, so the lines below run only when starting the program failed.
  execv(name.c_str(), argv.data());
  problem = i18n::format(i18n::tr("cannot start %1$s: %2$s"), {name, os::last_error_words()});
  return -1;
}

}  // namespace launcher::sys
