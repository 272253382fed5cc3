#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "system/lock.h"

namespace os {

bool lock_file(std::intptr_t file, LockMode mode, std::chrono::milliseconds wait) {
  const int fd = static_cast<int>(file);
  const int how = (mode == LockMode::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  const struct timespec pause = {0, 1000000};  // a millisecond
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, how) == 0) return true;
    if (errno == EINTR) continue;
    // A file system without locks (some network shares): nothing to wait for.
    if (errno != EWOULDBLOCK) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    ::nanosleep(&pause, nullptr);
  }
}

}  // namespace os
