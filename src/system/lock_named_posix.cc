// The lock on a file of its own (a tree's .lock). Apart from lock_file, which
// is all the program itself needs, so that the program, linked statically,
// does not take in the file-system library a path's members bring.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "system/lock.h"

namespace os {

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
