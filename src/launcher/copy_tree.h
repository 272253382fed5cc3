// Copying a folder of a tree into a copy of the launcher's, file by file
// through the program's reads and the file system's calls (system/disk.h),
// so that a test can fail any of them.
#pragma once

#include <filesystem>
#include <string>

namespace launcher {

namespace fs = std::filesystem;

// Makes the new folder `to` (layout::kFolderMode) and copies into it every
// regular file and folder of `from`, in a fixed order, the new ones with
// the permissions of layout.h whatever the source's. Links in `from` are
// followed, as a reader of the source would. False when something cannot
// be read or made; `problem` then names it, and `to` is left for the
// caller to remove.
bool copy_folder(const fs::path& from, const fs::path& to, std::string& problem);

}  // namespace launcher
