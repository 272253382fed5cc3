/*
 * Builds and recognises the temporary names of saves, which take the form PATH.new-PID. temp_owner
 * parses the tail strictly, so only a name that temp_name could have written counts as one.
 */
#include "study/temp_name.h"

namespace disk {

namespace {
constexpr std::string_view kMarker = ".new-";
constexpr unsigned long long kLargestPid = 2147483647;
}  // namespace

std::string temp_name(const std::string& path, unsigned long pid) {
  return path + std::string(kMarker) + std::to_string(pid);
}

unsigned long temp_owner(std::string_view entry, std::string_view file_name) {
  // The entry must be strictly longer than the name plus the marker, so at least one character
  // follows and entry[0] below is in range.
  if (entry.size() <= file_name.size() + kMarker.size()) return 0;
  if (entry.substr(0, file_name.size()) != file_name) return 0;
  entry.remove_prefix(file_name.size());
  if (entry.substr(0, kMarker.size()) != kMarker) return 0;
  entry.remove_prefix(kMarker.size());
  // Only the form temp_name() writes: anything else may be the user's own.
  if (entry[0] == '0' || entry.size() > 10) return 0;
  unsigned long long pid = 0;  // ten digits need more than 32 bits
  for (char c : entry) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + static_cast<unsigned long long>(c - '0');
  }
  // Ten digits can reach 9999999999, which is past the largest accepted pid, so such a name gives
  // 0.
  return pid <= kLargestPid ? static_cast<unsigned long>(pid) : 0;
}

bool is_temp_name(std::string_view entry) {
  std::string_view::size_type marker = entry.rfind(kMarker);
  return marker != std::string_view::npos && marker > 0 &&
         temp_owner(entry, entry.substr(0, marker)) != 0;
}

}  // namespace disk
