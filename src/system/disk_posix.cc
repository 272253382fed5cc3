// The file system's calls on POSIX.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>

#include "system/disk.h"
#include "system/error.h"
#include "system/lock.h"

namespace os {

namespace {

int fd_of(File file) { return static_cast<int>(file); }

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Follows the links from target.named, as an open for writing would. A
// dangling link leads to the file that the open would create. False on a
// loop or a chain too long, or when the path cannot be looked at.
bool follow_links(Target& target, struct stat& st, bool follow) {
  constexpr int kMostLinks = 40;  // the kernel's own limit on a chain
  target.path = target.named;
  for (int i = 0; i <= kMostLinks; ++i) {
    if (::lstat(target.path.c_str(), &st) != 0) {
      target.exists = false;
      return errno == ENOENT;
    }
    if (!S_ISLNK(st.st_mode)) {
      target.exists = true;
      return true;
    }
    if (!follow) return false;
    std::string to(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 256, '\0');
    ssize_t n;
    while ((n = ::readlink(target.path.c_str(), to.data(), to.size())) >= 0 &&
           static_cast<std::size_t>(n) == to.size()) {
      to.resize(to.size() * 2);
    }
    if (n <= 0) return false;
    to.resize(static_cast<std::size_t>(n));
    // A relative link is relative to the folder that holds it.
    target.path = to[0] == '/' ? to : folder_of(target.path) + "/" + to;
  }
  return false;
}

}  // namespace

const char* const kSeparators = "/";

File Disk::open_to_read(const std::string& path, long long& size, bool& missing) {
  int fd = open_retrying(path.c_str(), O_RDONLY);
  missing = fd < 0 && (errno == ENOENT || errno == ENOTDIR);
  if (fd < 0) return kNone;
  // Before the size is taken, which a save in place may change; read all
  // the same when the wait ran out.
  lock_file(fd, LockMode::kShared, kTurnWait);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kNone;
  }
  size = st.st_size;
  return fd;
}

long Disk::read(File file, char* buf, std::size_t n) {
  for (;;) {
    ssize_t got = ::read(fd_of(file), buf, n);
    if (got < 0 && errno == EINTR) continue;
    return static_cast<long>(got);
  }
}

void Disk::look(Target& target, bool follow_links_too) {
  struct stat st;
  target.writable = false;
  if (!follow_links(target, st, follow_links_too)) return;
  if (target.exists) {
    // Only a regular file is written: a FIFO, a device or a folder never.
    if (!S_ISREG(st.st_mode)) return;
    target.one_name = st.st_nlink <= 1;
    target.uid = st.st_uid;
    target.gid = st.st_gid;
    target.mode = st.st_mode & 07777;
    target.writable = ::access(target.path.c_str(), W_OK) == 0;
    return;
  }
  std::string folder = folder_of(target.path);
  struct stat dir;
  target.writable = ::stat(folder.c_str(), &dir) == 0 && S_ISDIR(dir.st_mode) &&
                    ::access(folder.c_str(), W_OK) == 0;
}

bool Disk::has_extras(const Target& target) {
#ifdef __linux__
  char names[4096];
  ssize_t n = ::llistxattr(target.path.c_str(), names, sizeof names);
  if (n < 0) return errno == ERANGE;  // a list that long surely has some
  for (ssize_t at = 0; at < n;) {
    const char* name = names + at;
    if (std::strcmp(name, "system.posix_acl_access") == 0 || std::strncmp(name, "user.", 5) == 0) {
      return true;
    }
    at += static_cast<ssize_t>(std::strlen(name)) + 1;
  }
#else
  (void)target;
#endif
  return false;
}

File Disk::open_existing(const std::string& path) {
  int fd = open_retrying(path.c_str(), O_RDWR | O_NOFOLLOW);
  if (fd < 0) return kNone;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kNone;
  }
  return fd;
}

bool Disk::take_turn(File file) { return lock_file(file, LockMode::kExclusive, kTurnWait); }

bool Disk::still_named(File file, const std::string& path) {
  struct stat open_one, named;
  return ::fstat(fd_of(file), &open_one) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         open_one.st_dev == named.st_dev && open_one.st_ino == named.st_ino;
}

File Disk::create_new(const std::string& path, unsigned mode, bool& taken) {
  int fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                         static_cast<mode_t>(mode));
  taken = fd < 0 && errno == EEXIST;
  return fd < 0 ? kNone : fd;
}

bool Disk::keep_owner_and_mode(File file, const Target& target) {
  // Root may give the file any owner; anyone else only themselves and a
  // group of theirs. Where the owner or group cannot be kept, the file is
  // rewritten in place instead, so that it does not change hands.
  struct stat made;
  if (::fstat(fd_of(file), &made) != 0) return false;
  if ((made.st_uid != target.uid || made.st_gid != target.gid) &&
      ::fchown(fd_of(file), static_cast<uid_t>(target.uid), static_cast<gid_t>(target.gid)) != 0) {
    return false;
  }
  // After the owner, since a change of owner may drop the set-id bits.
  return ::fchmod(fd_of(file), static_cast<mode_t>(target.mode)) == 0;
}

bool Disk::set_mode(File file, unsigned mode) {
  return ::fchmod(fd_of(file), static_cast<mode_t>(mode)) == 0;
}

long long Disk::size_of(File file) {
  struct stat st;
  return ::fstat(fd_of(file), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool Disk::fits_size_limit(long long size) {
  struct rlimit limit;
  return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         static_cast<rlim_t>(size) <= limit.rlim_cur;
}

bool Disk::write_at(File file, std::string_view bytes, long long at) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd_of(file), bytes.data(), bytes.size(), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

bool Disk::cut(File file, long long size) {
  int r;
  while ((r = ::ftruncate(fd_of(file), static_cast<off_t>(size))) != 0 && errno == EINTR) {
  }
  return r == 0;
}

bool Disk::flush(File file) { return ::fsync(fd_of(file)) == 0; }

bool Disk::close(File file) { return ::close(fd_of(file)) == 0; }

bool Disk::put_in_place(const std::string& temp, const Target& target) {
  return ::rename(temp.c_str(), target.path.c_str()) == 0;
}

void Disk::flush_folder(const std::string& folder) {
  int dir = open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

bool Disk::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool Disk::make_folder(const std::string& path, unsigned mode) {
  // With no umask, the folder has exactly these permissions from the start,
  // and keeps the set-group-id bit a class folder passes on: a chmod
  // afterwards by a user outside the folder's group would take that bit
  // off.
  mode_t umask_before = ::umask(0);
  int made = ::mkdir(path.c_str(), static_cast<mode_t>(mode & 0777));
  int error = errno;
  ::umask(umask_before);
  if (made == 0) return true;
  struct stat st;
  return error == EEXIST && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Disk::last_error() { return last_error_words(); }

bool Disk::is_own_file(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

void Disk::for_each_name(const std::string& folder, const std::string& prefix,
                         const std::function<void(const std::string&)>& found) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (struct dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) found(entry->d_name);
  }
  ::closedir(dir);
}

}  // namespace os
