// Where the launcher finds the program and the shipped tree, and the name
// of every file and folder it makes in a tree, for both systems. The
// Windows installer and the Windows zip are laid out after these names.
#pragma once

#include <string>
#include <string_view>

namespace launcher::layout {

// Where one system keeps the program and the shipped tree, from the folder
// that holds the launcher, and the file that names the class folder when
// ALGORYTMY_CLASSDIR is not set (one line).
struct Places {
  const char* program;
  const char* shipped;
  const char* class_dir_file;
};

// Linux (.deb under /usr, and the unpacked tar.gz): the launcher is in bin/.
inline constexpr Places kPosix = {"../lib/algorytmy/algorytmy", "../share/algorytmy",
                                  "/etc/algorytmy/classdir"};

// Windows (the zip and the installed folder): the program in program\, the
// shipped tree (algorithm\, home\, .stamp) beside the launcher,
// algorytmy.exe, itself; the installer writes its CLASSDIR property into
// classdir.txt.
inline constexpr Places kWindows = {"program/algorytmy.exe", ".", "classdir.txt"};
// Present in a folder the installer made: that folder is never a working
// folder, even where the pupil could write it.
inline constexpr const char* kWindowsInstalledMarker = ".installed";

// The environment variable that names the class folder.
inline constexpr const char* kClassDirVariable = "ALGORYTMY_CLASSDIR";

// In a tree: which shipped tree a copy holds (the build writes it into the
// shipped tree; the launcher into a copy, last of all its changes).
inline constexpr const char* kStampFile = ".stamp";
// In a tree the launcher looks after: the lock of its changes, which the
// program running in the tree holds shared.
inline constexpr const char* kLockFile = ".lock";
// Beside the titles record (study/content.h's kTitlesPath), while the marks
// are carried to new lists: the journal of the carry, named by this suffix.
inline constexpr const char* kJournalSuffix = ".next";
// In a copy, while an update copies the new algorithms: the folder they go
// to, named by this prefix and the process id.
inline constexpr const char* kFreshAlgorithmsPrefix = ".algorithm.new-";
// Where the old algorithms wait for a moment while the new ones take their
// name, on a system that cannot exchange two folders: "algorithm" with this
// suffix and the process id.
inline constexpr const char* kAsideSuffix = ".aside-";
// In the user's own copy of the shipped tree: the folder of the copies of
// other trees (a tree in the current folder the user cannot write).
inline constexpr const char* kOtherTreesFolder = "trees";
// The folder of the own copy under the user's data folder
// ($XDG_DATA_HOME, ~/.local/share, %APPDATA%).
inline constexpr const char* kOwnCopyName = "algorytmy";

// The permissions of what the launcher makes in a copy (POSIX): folders
// for the owner and their group, which may read (in a class folder of the
// guide's setup the teachers' group, which its set-group-id bit passes on
// to every folder made in it); files so too; nothing for others.
inline constexpr unsigned kFolderMode = 0750;
inline constexpr unsigned kFileMode = 0640;

// Whether `name`, in the top folder of a copy, is a leftover of a change
// cut short: the fresh algorithms of an update, or the old ones set aside.
bool is_leftover(std::string_view name);

}  // namespace launcher::layout
