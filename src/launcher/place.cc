/*
 * Picks the folder the program runs in from a PlaceSetup the caller has gathered, and only looks
 * at the disk, never changing it. choose_place tries the current folder when it holds a tree other
 * than the shipped one, then the portable shipped tree in place, and otherwise asks own_root for a
 * copy folder. own_root prefers the pupil's folder inside the class folder and falls back to the
 * data folder, with a note saying why. Every write test goes through can_make and the caller's
 * WriteCheck, so a different check can be passed in. safe_component and copy_name turn a user name
 * or a tree path into one path component.
 */
#include "launcher/place.h"

#include "launcher/files.h"
#include "launcher/hash.h"
#include "launcher/layout.h"
#include "study/content.h"
#include "text/byte_order_mark.h"
#include "text/file_name.h"

namespace launcher {

namespace {

// The path without a separator at its end ("C:\\x\\" is "C:\\x").
fs::path without_end_separator(fs::path path) {
  // weakly_canonical resolves the part that exists and keeps the rest, and it throws on failure;
  // same_folder catches that.
  path = fs::weakly_canonical(path).lexically_normal();
  // A trailing separator leaves an empty filename, which parent_path drops; a bare root such as
  // "/" has no relative path, so it is kept.
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // The file system's own answer where it gives one (two names of one
  // folder); else the names, which is all some systems compare.
  if (fs::equivalent(a, b, ec)) return true;
  // equivalent reports false, with ec set, when either folder is missing, so the names decide; a
  // throw counts as "not the same".
  try {
    return without_end_separator(a) == without_end_separator(b);
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

Place none(std::string problem) {
  Place place;
  place.problem = std::move(problem);
  return place;
}

// The folder of the user's own copy of the shipped tree: the class
// folder's own folder when it can be written, else the profile's.
std::optional<fs::path> own_root(const PlaceSetup& setup, const WriteCheck& can_write,
                                 std::vector<std::string>& notes, std::string& problem) {
  std::optional<fs::path> profile;
  if (setup.data_folder) profile = *setup.data_folder / layout::kOwnCopyName;
  if (setup.class_dir) {
    // The user name becomes one safe component, so '/' or ".." in it cannot name a folder other
    // than a child of the class folder.
    fs::path mine = *setup.class_dir / text::path_of(safe_component(setup.user));
    std::string unfit;
    // Each check runs only while the earlier ones found nothing, so the first problem found is the
    // one reported.
    if (setup.class_folder_problem) unfit = setup.class_folder_problem(*setup.class_dir);
    if (unfit.empty() && setup.own_folder_problem) unfit = setup.own_folder_problem(mine);
    if (unfit.empty() && can_make(mine / kProgressPath, can_write)) return mine;
    if (unfit.empty()) unfit = "NIE MOZNA ZAPISYWAC W FOLDERZE KLASY " + text::name_of(mine);
    // The note is added only when there is a profile to fall back to.
    if (profile) {
      notes.push_back(unfit + ": TWOJE ZAZNACZENIA SA ZAPISYWANE W " + text::name_of(*profile));
    }
  }
  if (!profile) {
    problem = "NIE MA GDZIE ZAPISAC TWOICH ZAZNACZEN: NIE USTAWIONO ZMIENNEJ HOME";
#ifdef _WIN32
    problem = "NIE MA GDZIE ZAPISAC TWOICH ZAZNACZEN: NIE USTAWIONO ZMIENNEJ APPDATA";
#endif
    return std::nullopt;
  }
  if (!can_make(*profile / kProgressPath, can_write)) {
    problem = "NIE MA GDZIE ZAPISAC TWOICH ZAZNACZEN: NIE MOZNA PISAC W " + text::name_of(*profile);
    return std::nullopt;
  }
  return profile;
}

}  // namespace

std::optional<fs::path> class_dir_setting(std::optional<std::string> variable,
                                          std::optional<std::string> file) {
  std::string named;
  // An empty variable counts as unset, so the file is read instead.
  if (variable && !variable->empty()) {
    named = *variable;
  } else if (file) {
    std::string_view line = *file;
    if (text::starts_with_byte_order_mark(line)) line.remove_prefix(text::kByteOrderMark.size());
    // Only the first line is kept: "a\r\nb" gives "a".
    named = std::string(line.substr(0, line.find_first_of("\r\n")));
  }
  while (!named.empty() && (named.back() == ' ' || named.back() == '\t')) named.pop_back();
  if (named.empty()) return std::nullopt;
  return text::path_of(named);
}

bool can_make(const fs::path& path, const WriteCheck& can_write) {
  std::error_code ec;
  fs::path at = path;
  // symlink_status treats a dangling link as existing, so the walk stops at it.
  while (!fs::exists(fs::symlink_status(at, ec))) {
    fs::path up = at.parent_path();
    // No ancestor exists (the root or an empty relative prefix was reached), so nothing can be
    // made.
    if (up == at || up.empty()) return false;
    at = up;
  }
  bool folder = fs::is_directory(at, ec);
  // When the path itself exists it must be a writable file; otherwise the nearest existing
  // ancestor must be a writable folder. Example: for /h/a/progress where only /h exists, the
  // answer is whether /h can be written.
  if (at == path) return !folder && can_write(at);
  return folder && can_write(at);
}

std::string safe_component(std::string_view name) {
  std::string safe;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    // Bytes 0x80 and above are kept, so names in UTF-8 survive.
    bool bad = c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7f;
    safe += bad ? '_' : c;
  }
  if (safe.empty() || safe == "." || safe == "..") return std::string(1, '_');
  return safe;
}

std::string copy_name(const fs::path& tree) {
  fs::path whole = tree.lexically_normal();
  if (!whole.has_filename()) whole = whole.parent_path();
  // The hash covers the whole path, so /a/x and /b/x give "x-" followed by two different hex
  // strings.
  std::string hex = Hash().add(text::name_of(whole)).hex();
  return safe_component(text::name_of(whole.filename())) + "-" + hex;
}

Place choose_place(const PlaceSetup& setup, const WriteCheck& can_write) {
  Place place;
  bool shipped_here = is_tree(setup.shipped);

  // The shipped tree is excluded only when it really is a tree here.
  if (is_tree(setup.cwd) && !(shipped_here && same_folder(setup.cwd, setup.shipped))) {
    if (can_make(setup.cwd / kProgressPath, can_write)) {
      place.kind = Place::Kind::kInPlace;
      place.folder = setup.cwd;
      return place;
    }
    std::optional<fs::path> root = own_root(setup, can_write, place.notes, place.problem);
    if (!root) return none(place.problem);
    place.kind = Place::Kind::kOwnCopy;
    place.source = setup.cwd;
    // Copies of other trees live in their own folder under the copy root, one per tree path.
    place.folder = *root / layout::kOtherTreesFolder / text::path_of(copy_name(setup.cwd));
    return place;
  }

  if (!shipped_here) {
    return none(
        "NIE MOGE ZNALEZC SWOICH FOLDEROW ALGORITHM I HOME: NIE MA ICH OBOK PROGRAMU "
        "ANI W BIEZACYM FOLDERZE");
  }
  // follow_titles is set only here, for the portable folder that is used in place.
  if (setup.shipped_portable && can_make(setup.shipped / kProgressPath, can_write)) {
    place.kind = Place::Kind::kInPlace;
    place.folder = setup.shipped;
    place.follow_titles = true;
    return place;
  }
  std::optional<fs::path> root = own_root(setup, can_write, place.notes, place.problem);
  if (!root) return none(place.problem);
  place.kind = Place::Kind::kOwnCopy;
  place.source = setup.shipped;
  place.source_is_shipped = true;
  // The copy of the shipped tree is the root itself.
  place.folder = *root;
  return place;
}

}  // namespace launcher
