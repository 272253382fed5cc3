#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "study/disk.h"
#include "study/temp_name.h"

namespace disk {

namespace {

class FileSource : public ByteSource {
 public:
  FileSource(int fd, off_t size) : fd_(fd), left_(size) {}
  ~FileSource() override { ::close(fd_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  long read(char* buf, std::size_t n) override {
    for (;;) {
      ssize_t got = ::read(fd_, buf, n);
      if (got < 0 && errno == EINTR) continue;
      if (got > 0) left_ -= got;
      return static_cast<long>(got);
    }
  }
  // The size seen at the open tells when everything has been read, which
  // saves the final read that would only report the end.
  bool exhausted() const override { return left_ <= 0; }

 private:
  int fd_;
  off_t left_;
};

std::string folder_of(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save of a path writes: the end of its chain of symbolic links
// (the link stays a link, and its target gets the new content), with what
// is there now.
struct Target {
  std::string path;
  bool exists = false;
  struct stat st = {};
};

// Follows the links from `path`, as an open for writing would. A dangling
// link leads to the file that the open would create. False on a loop or a
// chain too long, or when the path cannot be looked at.
bool find_target(const std::string& path, Target& target) {
  constexpr int kMostLinks = 40;  // the kernel's own limit on a chain
  target.path = path;
  for (int i = 0; i <= kMostLinks; ++i) {
    struct stat st;
    if (::lstat(target.path.c_str(), &st) != 0) {
      target.exists = false;
      return errno == ENOENT;
    }
    if (!S_ISLNK(st.st_mode)) {
      target.exists = true;
      target.st = st;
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

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool write_all_at(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

void sync_folder(const std::string& folder) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// The crash-safe way: the bytes go to a new file beside the target, which
// is flushed to the disk and renamed over it. Taken only where the result is
// the file a plain rewrite would leave: the same permission bits, owner and
// group. False, with nothing changed, when any step fails.
bool replace_by_rename(const Target& target, std::string_view bytes) {
  std::string temp = temp_name(target.path, static_cast<unsigned long>(::getpid()));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  bool ok = true;
  if (target.exists) {
    // Root may give the file any owner; anyone else only themselves and a
    // group of theirs. Where the owner or group cannot be kept, the file is
    // rewritten in place instead, so that it does not change hands.
    struct stat made;
    ok = ::fstat(fd, &made) == 0;
    if (ok && (made.st_uid != target.st.st_uid || made.st_gid != target.st.st_gid)) {
      ok = ::fchown(fd, target.st.st_uid, target.st.st_gid) == 0;
    }
    // After the owner, since a change of owner may drop the set-id bits.
    if (ok) ok = ::fchmod(fd, target.st.st_mode & 07777) == 0;
  }
  ok = ok && write_all(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), target.path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself last across a power cut.
  sync_folder(folder_of(target.path));
  return true;
}

// The way a plain open for writing goes, for a file whose folder takes no
// new file, one with several names (hard links), or one whose owner the
// program cannot give a new file: the new bytes over the old ones from the
// start, then the file cut to the new length, then flushed. Never emptied
// first, and space past the old end is taken before any old byte is
// overwritten: on a full disk or a file-size limit the old content stays.
bool rewrite_in_place(const Target& target, std::string_view bytes) {
  int fd = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // Two copies rewriting the same file take turns.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  off_t old_size = ok ? st.st_size : 0;
  off_t new_size = static_cast<off_t>(bytes.size());
  if (ok && new_size > old_size) {
    // The part past the old end first; what is behind the sixth row is
    // never read, so until the rest is written the old table stands.
    if (!write_all_at(fd, bytes.substr(static_cast<std::size_t>(old_size)), old_size)) {
      while (::ftruncate(fd, old_size) != 0 && errno == EINTR) {
      }
      ok = false;
    }
    bytes = bytes.substr(0, static_cast<std::size_t>(old_size));
  } else if (ok) {
    // A file-size limit below the new length would stop the overwrite
    // half-way, where the old bytes are no longer whole.
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(new_size) > limit.rlim_cur) {
      ok = false;
    }
  }
  ok = ok && write_all_at(fd, bytes, 0) && ::ftruncate(fd, new_size) == 0 && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  return ok;
}

// Removes what saves of `path` cut short left beside it: every
// temporary file of a process that no longer runs. One of a copy still
// running (or of a process not ours to ask about) is never touched.
void remove_leftovers(const std::string& path) {
  std::string folder = folder_of(path);
  std::string name = name_of(path);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  pid_t self = ::getpid();
  while (struct dirent* entry = ::readdir(dir)) {
    unsigned long owner = temp_owner(entry->d_name, name);
    if (owner == 0) continue;
    pid_t pid = static_cast<pid_t>(owner);
    if (pid != self && !(::kill(pid, 0) != 0 && errno == ESRCH)) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// A write past the file-size limit raises SIGXFSZ, whose default ends the
// program; ignored, the write fails with EFBIG and the save fails quietly.
void ignore_file_size_signal() {
  static const bool ignored = ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)ignored;
}

}  // namespace

std::unique_ptr<ByteSource> open_for_reading(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FileSource>(fd, st.st_size);
}

bool can_replace(const std::string& path) {
  Target target;
  if (!find_target(path, target)) return false;
  if (target.exists) {
    return S_ISREG(target.st.st_mode) && ::access(target.path.c_str(), W_OK) == 0;
  }
  std::string folder = folder_of(target.path);
  struct stat st;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(folder.c_str(), W_OK) == 0;
}

bool replace(const std::string& path, std::string_view bytes) {
  ignore_file_size_signal();
  if (!can_replace(path)) return false;
  Target target;
  if (!find_target(path, target)) return false;
  // A rename would give a file with several names a new file under this
  // name only; the others would keep the old content.
  bool saved = (!target.exists || target.st.st_nlink <= 1) && replace_by_rename(target, bytes);
  if (!saved && target.exists) saved = rewrite_in_place(target, bytes);
  if (saved) {
    remove_leftovers(target.path);
    // Beside the link too, where saves that did not follow links wrote.
    if (target.path != path) remove_leftovers(path);
  }
  return saved;
}

}  // namespace disk
