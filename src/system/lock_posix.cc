#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

bool Lock::acquire(const std::filesystem::path& path, LockMode mode,
                   std::chrono::milliseconds wait) {
  release();
  busy_ = false;
  // The folder first, then the file in it: neither may be a link, so that a
  // link planted in a folder shared with others never leads the lock (and
  // the file it makes) elsewhere.
  std::string folder = path.parent_path().empty() ? "." : path.parent_path().string();
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  int fd;
  do {
    fd = ::openat(dir, path.filename().c_str(),
                  O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  ::close(dir);
  if (fd < 0) return false;
  if (!lock_file(fd, mode, wait)) {
    ::close(fd);
    busy_ = true;
    return false;
  }
  handle_ = fd;
  return true;
}

void Lock::release() {
  if (handle_ == -1) return;
  ::close(static_cast<int>(handle_));
  handle_ = -1;
}

void Lock::keep_across_exec() {
  if (handle_ == -1) return;
  int fd = static_cast<int>(handle_);
  int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);
}

}  // namespace os
