// Where the launcher finds the program and the shipped tree, and the names
// of the files it keeps in a tree, for both systems. The Windows installer
// and the Windows zip are laid out after these names.
#pragma once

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
// In a tree the launcher looks after: the lock of its changes.
inline constexpr const char* kLockFile = ".lock";
// Beside the marks: the titles of the lists the marks were made against,
// so that marks follow their titles when the lists change (an update, or a
// newer zip unpacked over the folder). Never shipped.
inline constexpr const char* kTitlesFile = "home/tytuly.txt";
// In the user's own copy of the shipped tree: the folder of the copies of
// other trees (a tree in the current folder the user cannot write).
inline constexpr const char* kOtherTreesFolder = "trees";
// The folder of the own copy under the user's data folder
// ($XDG_DATA_HOME, ~/.local/share, %APPDATA%).
inline constexpr const char* kOwnCopyName = "algorytmy";

}  // namespace launcher::layout
