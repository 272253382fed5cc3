// A guard for the loops of the shipped algorithms: while a Deadline lives, a
// thread of its own waits; if the scope has not ended after the limit, it
// writes what was running and aborts the test program, so a loop that never
// ends fails the test instead of hanging the suite. Portable (std::thread
// only): the content tests also run on Windows under wine, where there is
// no fork.
#ifndef ALGORYTMY_TESTS_CONTENT_DEADLINE_H_
#define ALGORYTMY_TESTS_CONTENT_DEADLINE_H_

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class Deadline {
 public:
  // The limit is far above what the guarded work needs even under the
  // sanitizers or wine: it catches a loop that does not end, not a slow one.
  explicit Deadline(std::string what, std::chrono::seconds limit = std::chrono::seconds(120))
      : what_(std::move(what)), limit_(limit), watcher_([this] { Watch(); }) {}

  ~Deadline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    watcher_.join();
  }

  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!wake_.wait_for(lock, limit_, [this] { return done_; })) {
      std::fprintf(stderr, "%s: still running after %lld s, a loop that does not end?\n",
                   what_.c_str(), static_cast<long long>(limit_.count()));
      std::fflush(stderr);
      std::abort();
    }
  }

  std::string what_;
  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread watcher_;  // last: starts once everything it reads exists
};

#endif  // ALGORYTMY_TESTS_CONTENT_DEADLINE_H_
