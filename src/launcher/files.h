// The files of a tree as the launcher reads and writes them: through the
// program's own reads and saves, so that nothing blocks on a file that is
// no regular one and a reader sees an old file or a new one, whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// The whole file at `path`, or nothing when it is no regular file or
// cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Replaces the file at `path` with `bytes` as the program saves its marks.
// False when that fails; the old file then stays.
bool write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace launcher
