// Where the marks go: the rule that picks the folder the program runs in,
// one rule for every package. It looks at the folders but changes nothing;
// making and updating a copy is own_copy.h's.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

namespace fs = std::filesystem;

// What the rule looks at, gathered by the launcher's main.
struct PlaceSetup {
  fs::path cwd;
  // The shipped tree (it may be missing: a program copied alone).
  fs::path shipped;
  // The shipped tree is a portable folder (the unpacked Windows zip).
  bool shipped_portable = false;
  // The user's data folder ($XDG_DATA_HOME, ~/.local/share, %APPDATA%).
  std::optional<fs::path> data_folder;
  // The class folder, when one is set.
  std::optional<fs::path> class_dir;
  // The user's login name, as it is.
  std::string user;
  // What makes a class folder, or a pupil's folder in it, unfit to keep a
  // pupil's marks private and whole (sys::class_folder_problem,
  // sys::own_folder_problem): one line, empty when nothing does. Unset:
  // nothing is checked.
  std::function<std::string(const fs::path&)> class_folder_problem;
  std::function<std::string(const fs::path&)> own_folder_problem;
};

// Whether this user can write an existing file or folder (sys::can_write;
// the tests put their own in).
using WriteCheck = std::function<bool(const fs::path&)>;

struct Place {
  enum class Kind {
    kInPlace,  // the program runs in `folder` as it is
    kOwnCopy,  // the program runs in `folder`, the user's copy of `source`
    kNone,     // nowhere: `problem` says why
  };
  Kind kind = Kind::kNone;
  fs::path folder;
  fs::path source;
  // The source is the shipped tree, whose stamp tells its version.
  bool source_is_shipped = false;
  // In place: the portable folder, whose marks follow their titles when a
  // newer zip is unpacked over it.
  bool follow_titles = false;
  // Lines to show before the program starts.
  std::vector<std::string> notes;
  // kNone: the one line that says why.
  std::string problem;
};

// The rule, in order:
//  1. the current folder holds a tree that is not the shipped tree: in
//     place when this user can write its progress file (or create it),
//     else the user's own copy of that tree, under `trees/` of the own copy;
//  2. the portable shipped tree that the user can write: in place;
//  3. the shipped tree: the user's own copy, in CLASSDIR/<user> when a
//     class folder is set, keeps marks private (neither it nor the pupil's
//     folder has a problem) and is writable (else the profile, with a
//     note), else DATA_FOLDER/algorytmy;
//  4. no tree, or no folder the user can write: kNone.
Place choose_place(const PlaceSetup& setup, const WriteCheck& can_write);

// The class folder from the variable's value (`variable`) or, where that
// is unset or empty, from the first line of the setting's file (`file`, its
// bytes: UTF-8, a byte order mark dropped); blanks at the end are dropped.
// Nothing when neither names one.
std::optional<fs::path> class_dir_setting(std::optional<std::string> variable,
                                          std::optional<std::string> file);

// Whether the file `path` can be written by this user as a save would: it
// exists, is no folder and is writable, or it is missing and its nearest
// existing parent is a folder this user can write (where the missing
// folders can be made).
bool can_make(const fs::path& path, const WriteCheck& can_write);

// `name` made safe as one path component: every '/', '\\', ':' and control
// character becomes '_'; an empty name, "." and ".." become "_" too.
std::string safe_component(std::string_view name);

// The name of the own copy of the tree at `tree` (an absolute path): its
// last component made safe, a '-', and 16 hex digits of a hash of the
// whole path, so that two trees of one name get two copies.
std::string copy_name(const fs::path& tree);

}  // namespace launcher
