/*
 * Splits paths at the platform's separators and holds the installed Disk. disk() returns a test's
 * replacement while one is installed, and the real Disk otherwise.
 */
#include "system/disk.h"

namespace os {

namespace {
Disk real;
Disk* installed = nullptr;
}  // namespace

std::string folder_of(const std::string& path) {
  std::string::size_type slash = path.find_last_of(kSeparators);
  if (slash == std::string::npos) return ".";
  // A separator at position 0 means the root itself, so "/a" yields "/".
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::string last_name_of(const std::string& path) {
  std::string::size_type slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Disk& disk() { return installed != nullptr ? *installed : real; }

Disk* use_disk(Disk* replacement) {
  Disk* old = installed;
  installed = replacement;
  return old;
}

}  // namespace os
