// The floor of a recorded session: the least work the operating system must
// do for it, with none of the program's own. It replays a list of steps taken
// from a trace of the real session:
//   I          one read of standard input, in a 64 KiB block
//   W n        one write of the next n bytes of the session's output
//   R path     open, read and close a file
//   S path n   the atomic save of n bytes: a new file beside `path`, written,
//              flushed to the disk, closed and renamed over `path`, then the
//              folder flushed, as the program's save does
// Usage: floor STEPS OUTPUT, where OUTPUT is what the program wrote in that
// session; it is written again to standard output, piece by piece.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A step names its file by a place in the list of files, which holds each
// path once: the replay touches little memory besides the output.
struct File {
  std::string path, temp, folder;
};

struct Step {
  char kind;
  unsigned file;
  std::size_t size;
};

[[noreturn]] void die(const char* what) {
  std::perror(what);
  std::exit(2);
}

std::string read_whole(const char* path) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) die(path);
  std::string out;
  char buf[65536];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<std::size_t>(n));
  close(fd);
  return out;
}

std::vector<Step> parse(const std::string& text, std::vector<File>& files) {
  std::map<std::string, unsigned> known;
  auto file_of = [&](const std::string& path) {
    auto [it, added] = known.emplace(path, static_cast<unsigned>(files.size()));
    if (added) {
      std::size_t slash = path.rfind('/');
      files.push_back(
          {path, path + ".new-floor", slash == std::string::npos ? "." : path.substr(0, slash)});
    }
    return it->second;
  };
  std::vector<Step> steps;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (line.empty()) continue;
    Step st{line[0], 0, 0};
    std::string rest = line.size() > 2 ? line.substr(2) : std::string();
    switch (st.kind) {
      case 'I':
        break;
      case 'W':
        st.size = std::stoul(rest);
        break;
      case 'R':
        st.file = file_of(rest);
        break;
      case 'S': {
        std::size_t blank = rest.rfind(' ');
        st.file = file_of(rest.substr(0, blank));
        st.size = std::stoul(rest.substr(blank + 1));
        break;
      }
      default:
        std::fprintf(stderr, "floor: unknown step: %s\n", line.c_str());
        std::exit(2);
    }
    steps.push_back(st);
  }
  return steps;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: floor STEPS OUTPUT\n");
    return 2;
  }
  std::vector<File> files;
  std::vector<Step> steps = parse(read_whole(argv[1]), files);

  int out_fd = open(argv[2], O_RDONLY);
  if (out_fd < 0) die(argv[2]);
  struct stat st;
  if (fstat(out_fd, &st) != 0) die(argv[2]);
  std::size_t out_size = static_cast<std::size_t>(st.st_size);
  const char* out = "";
  if (out_size > 0) {
    // Mapped in one go: page by page, the faults would cost the floor more
    // than the program pays for its one reused buffer.
    void* m = mmap(nullptr, out_size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, out_fd, 0);
    if (m == MAP_FAILED) die("mmap");
    out = static_cast<const char*>(m);
  }
  close(out_fd);

  static char buf[64 * 1024];
  std::string save_bytes;
  std::size_t written = 0;
  for (const Step& s : steps) {
    switch (s.kind) {
      case 'I':
        if (read(0, buf, sizeof buf) < 0) die("read");
        break;
      case 'W':
        if (written + s.size > out_size) {
          std::fprintf(stderr, "floor: the steps write more than the output holds\n");
          return 2;
        }
        if (write(1, out + written, s.size) != static_cast<ssize_t>(s.size)) die("write");
        written += s.size;
        break;
      case 'R': {
        int fd = open(files[s.file].path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
          ssize_t n;
          while ((n = read(fd, buf, sizeof buf)) == static_cast<ssize_t>(sizeof buf)) {
          }
          if (n < 0) die("read");
          close(fd);
        }
        break;
      }
      case 'S': {
        const File& f = files[s.file];
        save_bytes.assign(s.size, '0');
        int fd = open(f.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) die(f.temp.c_str());
        if (write(fd, save_bytes.data(), s.size) != static_cast<ssize_t>(s.size)) die("write");
        if (fsync(fd) != 0) die("fsync");
        close(fd);
        if (rename(f.temp.c_str(), f.path.c_str()) != 0) die("rename");
        int dir = open(f.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
          fsync(dir);
          close(dir);
        }
        break;
      }
    }
  }
  if (written != out_size) {
    std::fprintf(stderr, "floor: the steps write %zu of %zu bytes\n", written, out_size);
    return 2;
  }
  return 0;
}
