#include <signal.h>

#include <cerrno>
#include <cstddef>
#include <iterator>

#include "system/signals.h"

namespace signals {

namespace {

// Plain globals, because the handlers read them.
void (*restore_fn)() = nullptr;
void (*before_stop_fn)() = nullptr;
void (*after_stop_fn)() = nullptr;
volatile sig_atomic_t in_save = 0;
bool file_size_handled = false;
bool faults_handled = false;

// Every signal whose default action ends the program and that comes from
// outside it; the real-time signals and SIGXFSZ (outside a save) besides.
// Each ends the program as its default action does.
const int kEnding[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT,   SIGPIPE, SIGALRM,
    SIGUSR1,   SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// The faults: the signals whose default action ends the program with a core
// dump, which the program's own errors raise (a bad address or instruction,
// a division by zero, abort()) and which kill can send too. Each ends the
// program by the action that was there before ours: the default, or a
// sanitizer's handler, which reports the fault.
const int kFaults[] = {
    SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS,
#ifdef SIGEMT
    SIGEMT,
#endif
};

// The signals whose default action stops the program: Ctrl-Z, a read from
// the background, a write from it with `stty tostop`.
const int kStops[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// The job-control signals that a handler catches: the stops and SIGCONT.
// They are blocked while any handler of ours runs, so that a terminal
// change there is not stopped by SIGTTOU and no stop comes in between.
const int kJobControl[] = {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT};

// The signals handled whatever their disposition at the start, as they
// always were. Every other one that was ignored at the start (by nohup, or
// a shell's trap) stays ignored.
const int kAlwaysHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

template <std::size_t n>
bool contains(const int (&list)[n], int sig) {
  for (int s : list)
    if (s == sig) return true;
  return false;
}

void job_control(sigset_t* set) {
  sigemptyset(set);
  for (int sig : kJobControl) sigaddset(set, sig);
}

// Sets the action of `sig` to `handler` (or SIG_DFL), the job-control
// signals blocked besides `sig` itself while a handler runs. sigaction is
// safe in a handler.
void set_action(int sig, void (*handler)(int), int flags = 0) {
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  job_control(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

void mask(int how, int sig) {
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  sigprocmask(how, &just_this, nullptr);
}

bool ignored(int sig) {
  struct sigaction now;
  return sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
         now.sa_handler == SIG_IGN;
}

// Installs `handler` for `sig`, unless it was ignored at the start and is
// not one of the signals always handled.
void handle(int sig, void (*handler)(int), int flags = 0) {
  if (!contains(kAlwaysHandled, sig) && ignored(sig)) return;
  set_action(sig, handler, flags);
}

void on_ending_signal(int sig) {
  // Inside a save the write that passed the limit fails with EFBIG.
  if (sig == SIGXFSZ && in_save) return;
  if (restore_fn != nullptr) restore_fn();
  set_action(sig, SIG_DFL);
  mask(SIG_UNBLOCK, sig);
  raise(sig);
}

// The action of each fault before ours, the one that ends the program.
struct sigaction fault_before[std::size(kFaults)];

// Whether the fault comes back by itself once the handler returns: one of
// the program's own (sent by the system, not by kill, raise or abort) whose
// instruction runs again. Then the action before ours meets the fault
// itself, with its address and place, as a sanitizer reports it.
bool comes_back(int sig, const siginfo_t* info) {
  if (info == nullptr || info->si_code <= 0) return false;
#ifdef BUS_MCEERR_AO
  if (sig == SIGBUS && info->si_code == BUS_MCEERR_AO) return false;  // not an instruction's
#endif
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGILL || sig == SIGFPE;
}

void on_fault(int sig, siginfo_t* info, void*) {
  int saved_errno = errno;
  if (restore_fn != nullptr) restore_fn();
  std::size_t i = 0;
  while (kFaults[i] != sig) ++i;
  sigaction(sig, &fault_before[i], nullptr);
  if (!comes_back(sig, info)) {
    mask(SIG_UNBLOCK, sig);
    raise(sig);
  }
  errno = saved_errno;
}

// A stack for the fault handlers, for a stack overflow (SIGSEGV) leaves no
// room on the program's own. Set unless there is one (a sanitizer sets its
// own).
alignas(16) char alternate_stack[64 * 1024];

void use_alternate_stack() {
  stack_t now;
  if (sigaltstack(nullptr, &now) != 0 || !(now.ss_flags & SS_DISABLE)) return;
  stack_t ours = {};
  ours.ss_sp = alternate_stack;
  ours.ss_size = sizeof alternate_stack;
  sigaltstack(&ours, nullptr);
}

void handle_faults() {
  if (faults_handled) return;  // the second time, the action before would be ours
  faults_handled = true;
  use_alternate_stack();
  for (std::size_t i = 0; i < std::size(kFaults); ++i) {
    if (ignored(kFaults[i]) || sigaction(kFaults[i], nullptr, &fault_before[i]) != 0) continue;
    struct sigaction sa = {};
    sa.sa_sigaction = on_fault;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    job_control(&sa.sa_mask);
    sigaction(kFaults[i], &sa, nullptr);
  }
}

void on_stop_signal(int sig) {
  int saved_errno = errno;
  if (before_stop_fn != nullptr) before_stop_fn();
  set_action(sig, SIG_DFL);
  // The signal is blocked while its handler runs; raised blocked, it would
  // come back to this handler after the return, over and over, and the
  // program would spin instead of stopping. Unblocked, it stops us here
  // (in a process group that no shell controls, an orphaned one, the
  // system drops it, and the program goes on at once).
  mask(SIG_UNBLOCK, sig);
  raise(sig);
  // Running again (SIGCONT, which waits for this handler's return).
  mask(SIG_BLOCK, sig);
  set_action(sig, on_stop_signal);
  if (after_stop_fn != nullptr) after_stop_fn();
  errno = saved_errno;
}

// Every SIGCONT. After a stop of ours its handler has called `after`
// already (once more does no harm); this one is for a stop that no handler
// sees (SIGSTOP) and for fg of a job that was running in the background.
// The calls it breaks into go on (SA_RESTART).
void on_continue(int) {
  int saved_errno = errno;
  if (after_stop_fn != nullptr) after_stop_fn();
  errno = saved_errno;
}

void handle_file_size() {
  if (file_size_handled) return;
  file_size_handled = true;
  handle(SIGXFSZ, on_ending_signal);
}

}  // namespace

void on_ending(void (*restore)()) {
  restore_fn = restore;
  for (int sig : kEnding) handle(sig, on_ending_signal);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) handle(sig, on_ending_signal);
  handle_file_size();
  handle_faults();
}

void on_stop(void (*before)(), void (*after)()) {
  before_stop_fn = before;
  after_stop_fn = after;
  for (int sig : kStops) handle(sig, on_stop_signal);
  handle(SIGCONT, on_continue, SA_RESTART);
}

HoldJobControl::HoldJobControl() {
  sigset_t all, before;
  job_control(&all);
  if (sigprocmask(SIG_BLOCK, &all, &before) != 0) return;
  for (std::size_t i = 0; i < std::size(kJobControl); ++i)
    if (!sigismember(&before, kJobControl[i])) held_ |= 1u << i;
}

HoldJobControl::~HoldJobControl() {
  if (held_ == 0) return;
  sigset_t these;
  sigemptyset(&these);
  for (std::size_t i = 0; i < std::size(kJobControl); ++i)
    if (held_ & (1u << i)) sigaddset(&these, kJobControl[i]);
  sigprocmask(SIG_UNBLOCK, &these, nullptr);
}

QuietFileSizeLimit::QuietFileSizeLimit() {
  handle_file_size();
  in_save = 1;
}

QuietFileSizeLimit::~QuietFileSizeLimit() { in_save = 0; }

}  // namespace signals
