#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "system/process.h"

namespace os {

unsigned long own_pid() { return static_cast<unsigned long>(::getpid()); }

unsigned long largest_pid() {
  // Linux tells it; elsewhere, and when it cannot be read, the largest
  // Linux allows at all.
  unsigned long largest = 4194304;
  int fd = ::open("/proc/sys/kernel/pid_max", O_RDONLY | O_CLOEXEC);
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

}  // namespace os
