// The file system as the program needs it; one implementation a platform.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/byte_source.h"

namespace disk {

// Opens an existing regular file for reading, in binary (the text rules are
// the reader's). Returns nullptr when it cannot be opened.
std::unique_ptr<ByteSource> open_for_reading(const std::string& path);

// True when `path` can be replaced: its folder exists and takes new files,
// and a file already there is not write-protected.
bool can_replace(const std::string& path);

// Replaces the whole content of `path` at once: the bytes go to a new file
// beside it, which is flushed to the disk and renamed over `path`. On any
// failure the old file stays as it was and the result is false.
bool replace(const std::string& path, std::string_view bytes);

}  // namespace disk
