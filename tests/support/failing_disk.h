// A file system for tests that fails one chosen call: the n-th call of one
// kind fails as the system's would (nothing done, the error in errno), and
// every other call is the real file system's. While it lives it is the
// installed Disk (system/disk.h), so the program's reads and saves, the
// checker's repair and the launcher's copies all meet it. It counts the
// calls of each kind, so a test can run once to count them and then fail
// each in turn.
#pragma once

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "system/disk.h"

namespace testing_support {

class FailingDisk : public os::Disk {
 public:
  enum Call {
    kOpenToRead,
    kRead,
    kOpenExisting,
    kTakeTurn,
    kCreate,
    kWrite,
    kCut,
    kFlush,
    kClose,
    kRename,
    kMakeFolder,
    kCalls,
  };
  static constexpr const char* kNames[kCalls] = {
      "open to read", "read",  "open existing", "take turn", "create",     "write",
      "cut",          "flush", "close",         "rename",    "make folder"};

  // Fails the `nth` call of kind `call` (0: none) with `error`.
  explicit FailingDisk(Call call = kCalls, int nth = 0, int error = EIO)
      : call_(call), nth_(nth), error_(error) {
    previous_ = os::use_disk(this);
  }
  ~FailingDisk() override { os::use_disk(previous_); }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  // How many calls of kind `call` were made.
  int seen(Call call) const { return seen_[call]; }
  // Whether the chosen call came and was failed.
  bool failed() const { return failed_; }
  // Called before each call of kind `call` is made (or failed): for a test
  // that acts as another program at a chosen moment.
  std::function<void(Call)> before;

  os::File open_to_read(const std::string& path, long long& size, bool& missing) override {
    missing = false;
    return fail(kOpenToRead) ? os::kNone : Disk::open_to_read(path, size, missing);
  }
  long read(os::File file, char* buf, std::size_t n) override {
    return fail(kRead) ? -1 : Disk::read(file, buf, n);
  }
  os::File open_existing(const std::string& path) override {
    return fail(kOpenExisting) ? os::kNone : Disk::open_existing(path);
  }
  bool take_turn(os::File file) override { return !fail(kTakeTurn) && Disk::take_turn(file); }
  os::File create_new(const std::string& path, unsigned mode, bool& taken) override {
    taken = false;
    return fail(kCreate) ? os::kNone : Disk::create_new(path, mode, taken);
  }
  bool write_at(os::File file, std::string_view bytes, long long at) override {
    return !fail(kWrite) && Disk::write_at(file, bytes, at);
  }
  bool cut(os::File file, long long size) override { return !fail(kCut) && Disk::cut(file, size); }
  bool flush(os::File file) override { return !fail(kFlush) && Disk::flush(file); }
  bool close(os::File file) override {
    // A failed close still gives the file up, as close(2) does.
    bool failing = fail(kClose);
    bool closed = Disk::close(file);
    if (failing) errno = error_;
    return !failing && closed;
  }
  bool put_in_place(const std::string& temp, const os::Target& target) override {
    return !fail(kRename) && Disk::put_in_place(temp, target);
  }
  bool make_folder(const std::string& path, unsigned mode) override {
    return !fail(kMakeFolder) && Disk::make_folder(path, mode);
  }
  std::string last_error() override {
    return last_failed_ ? std::string("injected: ") + std::strerror(error_) : Disk::last_error();
  }

 private:
  // Counts a call of kind `call`; true when this is the one to fail.
  bool fail(Call call) {
    if (before) before(call);
    last_failed_ = call == call_ && ++seen_[call] == nth_;
    if (call != call_) ++seen_[call];
    if (last_failed_) {
      failed_ = true;
      errno = error_;
    }
    return last_failed_;
  }

  Call call_;
  int nth_;
  int error_;
  std::array<int, kCalls> seen_{};
  bool failed_ = false, last_failed_ = false;
  os::Disk* previous_;
};

}  // namespace testing_support
