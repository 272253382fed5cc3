// What the system said of the last call of this thread that failed, in
// its own words (strerror(errno) on POSIX, FormatMessage of GetLastError on
// Windows), for a message that tells a user why; one implementation a
// platform (error_posix.cc, error_win32.cc).
#pragma once

#include <string>

namespace os {

std::string last_error_words();

}  // namespace os
