// Removing what the launcher's changes leave when they are cut short, and
// the folders it made and no longer needs.
#pragma once

#include <filesystem>

namespace launcher {

namespace fs = std::filesystem;

// Removes the leftovers at the top of the copy `copy` (layout::is_leftover)
// and the temporary files of saves cut short there.
void remove_leftovers(const fs::path& copy);

// Removes `folder` and all it holds, whatever permissions a read-only
// source gave it once; nothing when it is not there.
void remove_folder(const fs::path& folder);

}  // namespace launcher
