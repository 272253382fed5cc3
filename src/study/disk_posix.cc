// The primitives of disk_os.h on POSIX.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>

#include "study/disk_os.h"

namespace disk::os {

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
bool follow_links(Target& target, struct stat& st) {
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

// Takes the file's lock (shared to read, exclusive to rewrite in place), as
// a rewrite in place and the reads around it take turns: one write is not
// atomic to a reader on every system. Waits a second at most, so that a
// lock held for ever by another program never hangs this one. True when
// taken or when the file system has no locks.
bool take_turn(int fd, int how) {
  constexpr int kTries = 1000;
  const struct timespec pause = {0, 1000000};  // a millisecond
  for (int i = 0; i < kTries; ++i) {
    if (::flock(fd, how | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    ::nanosleep(&pause, nullptr);
  }
  return false;
}

}  // namespace

const char* const kSeparators = "/";

File open_to_read(const std::string& path, long long& size) {
  int fd = open_retrying(path.c_str(), O_RDONLY);
  if (fd < 0) return kNone;
  // Before the size is taken, which a rewrite may change; read all the same
  // when the wait ran out.
  take_turn(fd, LOCK_SH);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kNone;
  }
  size = st.st_size;
  return fd;
}

long read(File file, char* buf, std::size_t n) {
  for (;;) {
    ssize_t got = ::read(fd_of(file), buf, n);
    if (got < 0 && errno == EINTR) continue;
    return static_cast<long>(got);
  }
}

void look(Target& target) {
  struct stat st;
  target.writable = false;
  if (!follow_links(target, st)) return;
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

bool has_extras(const Target& target) {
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

File create_new(const std::string& path, bool& taken) {
  int fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  taken = fd < 0 && errno == EEXIST;
  return fd < 0 ? kNone : fd;
}

bool keep_owner_and_mode(File file, const Target& target) {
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

File open_existing(const std::string& path) {
  int fd = open_retrying(path.c_str(), O_WRONLY | O_NOFOLLOW);
  if (fd < 0) return kNone;
  // Two copies rewriting the same file take turns, and readers wait.
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !take_turn(fd, LOCK_EX)) {
    ::close(fd);
    return kNone;
  }
  return fd;
}

long long size_of(File file) {
  struct stat st;
  return ::fstat(fd_of(file), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool fits_size_limit(long long size) {
  struct rlimit limit;
  return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         static_cast<rlim_t>(size) <= limit.rlim_cur;
}

bool write_at(File file, std::string_view bytes, long long at) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd_of(file), bytes.data(), bytes.size(), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

bool cut(File file, long long size) {
  int r;
  while ((r = ::ftruncate(fd_of(file), static_cast<off_t>(size))) != 0 && errno == EINTR) {
  }
  return r == 0;
}

bool flush(File file) { return ::fsync(fd_of(file)) == 0; }

bool close(File file) { return ::close(fd_of(file)) == 0; }

bool put_in_place(const std::string& temp, const Target& target) {
  return ::rename(temp.c_str(), target.path.c_str()) == 0;
}

void flush_folder(const std::string& folder) {
  int dir = open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

bool remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

unsigned long own_pid() { return static_cast<unsigned long>(::getpid()); }

unsigned long largest_pid() {
  // Linux tells it; elsewhere, and when it cannot be read, the largest
  // Linux allows at all.
  unsigned long largest = 4194304;
  int fd = open_retrying("/proc/sys/kernel/pid_max", O_RDONLY);
  if (fd >= 0) {
    char text[32];
    ssize_t n = ::read(fd, text, sizeof text - 1);
    if (n > 0) {
      unsigned long read_max = 0;
      for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        read_max = read_max * 10 + static_cast<unsigned long>(text[i] - '0');
      }
      // pid_max is one past the largest id handed out.
      if (read_max > 1) largest = read_max - 1;
    }
    ::close(fd);
  }
  return largest;
}

bool process_runs(unsigned long pid) {
  return !(::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

bool is_own_file(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

void for_each_name(const std::string& folder, const std::string& prefix,
                   const std::function<void(const std::string&)>& found) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (struct dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) found(entry->d_name);
  }
  ::closedir(dir);
}

}  // namespace disk::os
