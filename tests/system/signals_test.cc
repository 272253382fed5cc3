// The signal dispositions, each in a child process of its own (GoogleTest's
// death tests): the faults the program raises itself, which the terminal
// tests (tests/e2e/pty_test.py) cannot send from outside, and the signals
// ignored at the start.
#include "system/signals.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define ALGORYTMY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALGORYTMY_ASAN 1
#endif
#endif

namespace {

// What the terminal's restore would be: a line on standard error, where the
// death test looks for it, before whatever ends the child.
void note_restore() {
  static const char kNote[] = "restored\n";
  (void)!write(STDERR_FILENO, kNote, sizeof kNote - 1);
}

// The child's start: no core file, the restore installed.
void start_child() {
  struct rlimit none = {0, 0};
  setrlimit(RLIMIT_CORE, &none);
  signals::on_ending(note_restore);
}

// A fault the sanitizer's own handler takes ends with its report and exit
// status 1; any other ends by the signal, as it did before the restore.
#ifdef ALGORYTMY_ASAN
#define EXPECT_FAULT_ENDS(statement, sig, report) \
  EXPECT_EXIT(statement, testing::ExitedWithCode(1), "restored.*AddressSanitizer: " report)
#else
#define EXPECT_FAULT_ENDS(statement, sig, report) \
  EXPECT_EXIT(statement, testing::KilledBySignal(sig), "restored")
#endif

void write_to_a_page_without_access() {
  start_child();
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) std::_Exit(2);
  *static_cast<volatile int*>(page) = 1;
}

volatile bool never = false;

// Every call keeps a frame (the array is used after the call returns).
int recurse(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (never) return frame[0];
  return recurse(depth + 1) + frame[0];
}

void overflow_the_stack() {
  start_child();
  recurse(0);
}

TEST(SignalsDeathTest, AFaultOfTheProgramsOwnRestoresThenEndsTheProgramAsBefore) {
  EXPECT_FAULT_ENDS(write_to_a_page_without_access(), SIGSEGV, "SEGV");
}

TEST(SignalsDeathTest, AStackOverflowRestoresOnTheAlternateStack) {
  EXPECT_FAULT_ENDS(overflow_the_stack(), SIGSEGV, "stack-overflow");
}

TEST(SignalsDeathTest, AFaultRaisedRestoresThenEndsTheProgramAsBefore) {
  EXPECT_FAULT_ENDS(
      {
        start_child();
        raise(SIGSEGV);
      },
      SIGSEGV, "SEGV");
}

TEST(SignalsDeathTest, AbortRestoresThenEndsTheProgram) {
  // The sanitizer leaves SIGABRT to its default (handle_abort=0).
  EXPECT_EXIT(
      {
        start_child();
        std::abort();
      },
      testing::KilledBySignal(SIGABRT), "restored");
}

TEST(SignalsDeathTest, ASignalIgnoredAtTheStartStaysIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGUSR1, SIG_IGN);
        signal(SIGSEGV, SIG_IGN);
        start_child();
        raise(SIGUSR1);
        raise(SIGSEGV);
        std::_Exit(3);
      },
      testing::ExitedWithCode(3), "^$");
}

TEST(SignalsDeathTest, SigintIsHandledEvenIfIgnoredAtTheStart) {
  EXPECT_EXIT(
      {
        signal(SIGINT, SIG_IGN);
        start_child();
        raise(SIGINT);
      },
      testing::KilledBySignal(SIGINT), "restored");
}

bool blocked(int sig) {
  sigset_t now;
  sigprocmask(SIG_BLOCK, nullptr, &now);
  return sigismember(&now, sig) == 1;
}

TEST(Signals, JobControlIsHeldWhileAHoldLivesAndAsBeforeAfterIt) {
  sigset_t tstp, before;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_BLOCK, &tstp, &before);  // blocked already: stays so
  {
    signals::HoldJobControl held;
    for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT}) EXPECT_TRUE(blocked(sig)) << sig;
    EXPECT_FALSE(blocked(SIGINT));
  }
  EXPECT_TRUE(blocked(SIGTSTP));
  for (int sig : {SIGTTIN, SIGTTOU, SIGCONT}) EXPECT_FALSE(blocked(sig)) << sig;
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

#else

// Windows has none of these signals: everything does nothing.
TEST(Signals, DoNothingOnWindows) {
  signals::on_ending(nullptr);
  signals::on_stop(nullptr, nullptr);
  signals::HoldJobControl held;
  signals::QuietFileSizeLimit quiet;
}

#endif
