// The files of a tree as the launcher reads and writes them: through the
// program's own reads and saves, so that nothing blocks on a file that is
// no regular one and a reader sees an old file or a new one, whole. In a
// copy of the launcher's (a folder that must stay the user's own) a link
// is never followed, and what it makes gets the permissions of layout.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "study/file_read.h"

namespace launcher {

namespace fs = std::filesystem;

// Whether `folder` holds a tree: the folders algorithm/ and home/.
bool is_tree(const fs::path& folder);
// The same for a copy of the launcher's: the two folders are no links.
bool is_own_tree(const fs::path& folder);

// The whole file at `path`, or nothing when it is no regular file or
// cannot be read. Links are followed: for a tree the launcher copies from.
std::optional<std::string> read_file(const fs::path& path);

// The whole file at `path` in a copy, with what kept it from being read; a
// link is not followed.
FileRead read_own(const fs::path& path);

// Replaces the file at `path` in a copy with `bytes`, as the program saves
// its marks, but never through a link; a new file gets layout::kFileMode.
// False when that fails; the old file then stays.
bool write_file(const fs::path& path, std::string_view bytes);
// The same for the progress file, saved as the program saves it.
bool write_progress(const fs::path& path, std::string_view bytes);

// Makes the new file `path` holding `bytes`, with layout::kFileMode. False
// when it cannot be made whole; what was made of it is removed.
bool write_new_file(const fs::path& path, std::string_view bytes);

}  // namespace launcher
