// Locks on files: the one way copies of the program and its tools take
// turns. A lock is advisory (it binds only those who take it), shared or
// exclusive, and every wait for one has a time limit, so that a lock held
// for ever by another program never hangs this one. One implementation a
// platform: lock_file in lock_posix.cc and lock_win32.cc, Lock in
// lock_named_posix.cc and lock_named_win32.cc.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace os {

enum class LockMode { kShared, kExclusive };

// How long a read or a save waits for the turn of its file.
inline constexpr std::chrono::milliseconds kTurnWait{1000};

// Takes `mode` on the open file `file` (a descriptor or a HANDLE), waiting
// at most `wait`. False when another holds a lock that excludes it all that
// time; true when taken, or when the file system has no locks.
bool lock_file(std::intptr_t file, LockMode mode, std::chrono::milliseconds wait);

// A lock on a file of its own (a tree's .lock), made when missing, held
// until released or destroyed.
class Lock {
 public:
  Lock() = default;
  ~Lock() { release(); }
  // Moved, never copied (a copy would give the lock up twice).
  Lock(Lock&& other) noexcept : handle_(other.handle_), busy_(other.busy_) { other.handle_ = -1; }
  Lock& operator=(Lock&& other) noexcept {
    if (this != &other) {
      release();
      handle_ = other.handle_;
      busy_ = other.busy_;
      other.handle_ = -1;
    }
    return *this;
  }

  // Takes `mode` on `path`, waiting at most `wait`. The file is opened
  // without following a link, from its folder's descriptor, and made
  // (readable and writable by its owner only) when missing. False when it
  // cannot be opened (busy() false) or the wait ran out (busy() true).
  bool acquire(const std::filesystem::path& path, LockMode mode, std::chrono::milliseconds wait);
  // Gives the lock up; nothing when none is held.
  void release();
  bool held() const { return handle_ != -1; }
  bool busy() const { return busy_; }
  // POSIX: the lock stays held by the program this process becomes with
  // exec(), for as long as that runs. Nothing on Windows, where the
  // launcher waits for the program and holds it itself.
  void keep_across_exec();

 private:
  std::intptr_t handle_ = -1;
  bool busy_ = false;
};

}  // namespace os
