// A bound on the time of a call or of a scope, for the algorithms whose
// loops run until a tolerance is met: what has not returned in time ends
// the whole test program with a message naming it, so a loop that never
// ends fails the run instead of hanging it. One watchdog thread serves
// every call of a test; a thread rather than a child process, so that it
// works the same on Windows.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace content_testing {

class TimeLimit {
 public:
  explicit TimeLimit(std::chrono::seconds bound) : bound_(bound), watchdog_([this] { watch(); }) {}
  // Bounds the rest of the scope it lives in, named `what` in the message.
  TimeLimit(const std::string& what, std::chrono::seconds bound) : TimeLimit(bound) { start(what); }
  TimeLimit(const TimeLimit&) = delete;
  TimeLimit& operator=(const TimeLimit&) = delete;
  ~TimeLimit() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    watchdog_.join();
  }

  // Runs `call` and returns what it returns; `what` names the call in the
  // message when the bound runs out.
  template <class Call>
  auto operator()(const std::string& what, Call call) {
    start(what);
    struct Finish {
      TimeLimit* limit;
      ~Finish() { limit->finish(); }
    } finish{this};
    return call();
  }

 private:
  void start(const std::string& what) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      what_ = what;
      deadline_ = std::chrono::steady_clock::now() + bound_;
      running_ = true;
    }
    wake_.notify_one();
  }

  void finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
  }

  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      if (!running_) {
        wake_.wait(lock);
      } else if (std::chrono::steady_clock::now() >= deadline_) {
        std::fprintf(stderr, "%s has not returned after %lld s: its loop does not end\n",
                     what_.c_str(), static_cast<long long>(bound_.count()));
        std::fflush(stderr);
        std::abort();
      } else {
        wake_.wait_until(lock, deadline_);
      }
    }
  }

  const std::chrono::seconds bound_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string what_;
  std::chrono::steady_clock::time_point deadline_;
  bool running_ = false;
  bool stop_ = false;
  std::thread watchdog_;  // last: it starts once everything above exists
};

}  // namespace content_testing
