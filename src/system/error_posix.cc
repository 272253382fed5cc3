/*
 * Gives the system's words for errno, as strerror has them.
 */
#include <cerrno>
#include <cstring>

#include "system/error.h"

namespace os {

std::string last_error_words() { return std::strerror(errno); }

}  // namespace os
