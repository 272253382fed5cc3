// The name of the temporary file a save writes before it takes the place of
// the file, and how a leftover of a save cut short is recognised. One name a
// process, so two copies of the program saving at once never share one.
#pragma once

#include <string>
#include <string_view>

namespace disk {

// "PATH.new-PID": the temporary file of a save of `path` by process `pid`.
std::string temp_name(const std::string& path, unsigned long pid);

// The process id in `entry`, a name in the folder of the file named
// `file_name`, when `entry` is exactly such a temporary name ("FILE.new-"
// and a process id in decimal, 1 to 2147483647, no leading zero); else 0.
unsigned long temp_owner(std::string_view entry, std::string_view file_name);

// Whether `entry` is a temporary name of a save of any file: a name, then
// ".new-" and a process id as temp_owner() takes it.
bool is_temp_name(std::string_view entry);

}  // namespace disk
