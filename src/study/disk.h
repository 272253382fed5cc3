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

// True when `path` can be written as a plain open for writing would: the
// file it leads to (through symbolic links) is a writable file, or it is
// missing and its folder takes new files.
bool can_replace(const std::string& path);

// Replaces the whole content of the file `path` leads to; links stay links.
// Where its folder takes a new file, the bytes go to a new file beside it,
// flushed to the disk and put in its place with the old file's permissions,
// owner and group (attributes and security on Windows). Where that cannot
// be done, the file is rewritten in place, never emptied first. Then the
// leftovers of saves cut short are removed. On failure the old content
// stays and the result is false.
bool replace(const std::string& path, std::string_view bytes);

}  // namespace disk
