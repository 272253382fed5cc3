// Where the launcher finds the program and the shipped tree, and the names
// of the files it keeps in a tree, for both systems. The Windows installer
// and the Windows zip are laid out after these names.
#pragma once

namespace launcher::layout {

// Linux (.deb under /usr, and the unpacked tar.gz), from the folder that
// holds the launcher, bin/:
inline constexpr const char* kPosixProgram = "../lib/algorytmy/algorytmy";
inline constexpr const char* kPosixShipped = "../share/algorytmy";
// The class folder, one line, when ALGORYTMY_CLASSDIR is not set.
inline constexpr const char* kPosixClassDirFile = "/etc/algorytmy/classdir";

// Windows (the zip and the installed folder), beside algorytmy.exe, the
// launcher: the program in program\, the shipped tree (algorithm\, home\,
// .stamp) beside the launcher itself.
inline constexpr const char* kWindowsProgram = "program/algorytmy.exe";
inline constexpr const char* kWindowsShipped = ".";
// Present in a folder the installer made: that folder is never a working
// folder, even where the pupil could write it.
inline constexpr const char* kWindowsInstalledMarker = ".installed";
// The class folder, one line (the installer writes its CLASSDIR property
// here), when ALGORYTMY_CLASSDIR is not set.
inline constexpr const char* kWindowsClassDirFile = "classdir.txt";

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
