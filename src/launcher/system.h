// The operating system as the launcher needs it; one implementation a
// platform (system_posix.cc, system_win32.cc). Paths are
// std::filesystem::path, so that a Windows profile folder with letters
// beyond ASCII is reached through the wide calls.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace launcher::sys {

namespace fs = std::filesystem;

// The launcher's own file (/proc/self/exe, GetModuleFileName), links
// resolved; empty when it cannot be found.
fs::path own_path();

// An environment variable, in UTF-8; nothing when unset.
std::optional<std::string> env(const char* name);

// The user's login name, in UTF-8 (empty when none can be found).
std::string user_name();

// The user's data folder for programs: $XDG_DATA_HOME when it is an
// absolute path, else $HOME/.local/share; %APPDATA% on Windows. Nothing
// when none is set.
std::optional<fs::path> data_folder();

// The layout of this system's packages, from the launcher's own folder:
// the program, the shipped tree, and the file that may name a class folder.
fs::path program_path(const fs::path& own_folder);
fs::path shipped_tree(const fs::path& own_folder);
fs::path class_dir_file(const fs::path& own_folder);
// Whether the shipped tree is a portable folder (the unpacked Windows zip):
// used in place where the user can write it. Never on Linux, and never in
// a folder the installer made.
bool shipped_is_portable(const fs::path& own_folder);

// Whether this user can write `path` as it stands: an existing file or
// folder writable by them (a folder: new entries can be made in it). False
// for a missing path.
bool can_write(const fs::path& path);

// What makes `folder`, a class folder, unfit to hold pupils' folders: one
// line, empty when nothing does. POSIX: it is no folder, or others may
// write in it (make folders) without the sticky bit, which alone keeps
// them from moving or removing a classmate's folder. Windows: nothing
// (the share's and folder's ACLs do that there; see docs/windows.md).
std::string class_folder_problem(const fs::path& folder);

// What makes `folder`, a pupil's own folder in a class folder, unfit to
// keep their marks private and whole: one line, empty when nothing does
// (a folder not there yet, which the launcher makes, included). It must be
// a real folder, never a link, of this user; POSIX: that nobody else may
// write in.
std::string own_folder_problem(const fs::path& folder);

// Puts the folder `fresh` in the place of `current` in one step where the
// system can (Linux: an exchange of the two names): afterwards `current`
// holds what `fresh` held and `fresh` what `current` held. Elsewhere three
// renames, `current` set aside (layout::kAsideSuffix) first; a reader in
// between finds `current` missing for a moment. False when it fails; the
// two folders are then as they were.
bool swap_folders(const fs::path& fresh, const fs::path& current);

// Whether standard input is a terminal (a console on Windows).
bool input_is_terminal();
// Reads standard input up to the end of a line.
void wait_for_enter();

// Starts `program` in the folder `folder` with standard input, output and
// error passed through and no arguments. POSIX: replaces this process, and
// returns only on failure. Windows: waits for it and returns its exit
// status. -1 when it cannot be started; `problem` then says why.
int run_program(const fs::path& program, const fs::path& folder, std::string& problem);

}  // namespace launcher::sys
