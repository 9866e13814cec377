#include "ui/terminal/terminal_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ui/terminal/terminal_backend.h"

namespace veldaru::ui {
namespace {

// Every signal whose default action ends the process gives the terminal back. Those
// that only end it note themselves, and the program ends through its own clean-up:
// the usual three always, the others (and the real-time signals) where nobody has put
// a handler of their own on them (a profiler's SIGPROF). Those that dump core (a fault,
// or a limit exceeded) restore the terminal at once and take their course.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kOtherEndingSignals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,  SIGVTALRM,
                                       SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,  SIGABRT,
                                 SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ};

volatile sig_atomic_t stopSignal = 0;
volatile sig_atomic_t leaveChosen = 0;
volatile sig_atomic_t suspendAsked = 0;
volatile sig_atomic_t armed = 0;
int savedInFd = -1;
int savedOutFd = -1;
termios savedTermios{};
bool haveTermios = false;
char restore[512];
std::size_t restoreLength = 0;
int wakePipe[2] = {-1, -1};
struct sigaction previous[NSIG];  // as they were before curses started
bool saved[NSIG];
bool installed[NSIG];

void Wake() {
  const int savedErrno = errno;
  if (wakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wakePipe[1], &byte, 1);
  }
  errno = savedErrno;
}

void OnStopSignal(int signal) {
  stopSignal = signal;
  Wake();
}

void OnSuspendSignal(int) {
  suspendAsked = 1;
  Wake();
}

template <typename F>
void ForEachOtherEndingSignal(F f) {
  for (int signal : kOtherEndingSignals) f(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX && signal < NSIG; ++signal) f(signal);
}

void OnFatalSignal(int signal) {
  if (armed) {
    armed = 0;
    if (haveTermios) tcsetattr(savedInFd, TCSANOW, &savedTermios);
    std::size_t done = 0;
    while (done < restoreLength) {
      const ssize_t n = write(savedOutFd, restore + done, restoreLength - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  // The signal takes its course: the handler that was there before (the sanitizers'
  // report, for one) or the default action, once this handler returns.
  sigaction(signal, &previous[signal], nullptr);
  raise(signal);
}

void Install(int signal, void (*handler)(int)) {
  if (!saved[signal]) return;
  if (previous[signal].sa_handler == SIG_IGN) return;  // ignored on purpose (nohup): leave it
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting poll returns to the loop
  if (sigaction(signal, &action, nullptr) == 0) installed[signal] = true;
}

}  // namespace

std::span<const int> StopSignals() {
  return kStopSignals;
}

std::vector<int> OtherEndingSignals() {
  std::vector<int> signals;
  ForEachOtherEndingSignal([&signals](int signal) { signals.push_back(signal); });
  return signals;
}

std::span<const int> FatalSignals() {
  return kFatalSignals;
}

int TerminalStopSignal() {
  return stopSignal;
}

bool TerminalLeaveChosen() {
  return leaveChosen != 0;
}

bool TerminalStopRequested() {
  return stopSignal != 0 || leaveChosen != 0;
}

int TerminalStopStatus() {
  return stopSignal != 0 ? 128 + stopSignal : 0;
}

void NoteTerminalStop(int signal) {
  stopSignal = signal;
}

void NoteTerminalLeave() {
  leaveChosen = 1;
}

bool TakeTerminalSuspend() {
  if (suspendAsked == 0) return false;
  suspendAsked = 0;
  return true;
}

void HoldEndingSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : kStopSignals) sigaddset(&ending, signal);
  ForEachOtherEndingSignal([&ending](int signal) { sigaddset(&ending, signal); });
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
}

void StopThisProcess() {
  struct sigaction stop;
  std::memset(&stop, 0, sizeof stop);
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine;
  if (sigaction(SIGTSTP, &stop, &mine) != 0) return;
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigset_t before;
  pthread_sigmask(SIG_UNBLOCK, &tstp, &before);
  // The process stops here until it is continued. Where no shell could continue it (an
  // orphaned process group), the system discards the signal and it goes straight on.
  raise(SIGTSTP);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
}

std::string WithoutPadding(const char* capability) {
  std::string text;
  if (capability == nullptr || capability == reinterpret_cast<const char*>(-1)) return text;
  for (const char* p = capability; *p != 0; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    text.push_back(*p);
  }
  return text;
}

void SaveTerminalState(int inFd) {
  if (armed) return;
  savedInFd = inFd;
  haveTermios = tcgetattr(inFd, &savedTermios) == 0;
  // Curses puts handlers of its own on some of these; they go when it ends.
  auto save = [](int signal) {
    saved[signal] = sigaction(signal, nullptr, &previous[signal]) == 0;
  };
  for (int signal : kStopSignals) save(signal);
  ForEachOtherEndingSignal(save);
  for (int signal : kFatalSignals) save(signal);
  save(SIGTSTP);
}

bool ArmTerminalSignals(int outFd, const std::string& restoreBytes) {
  if (armed) return false;
  if (restoreBytes.size() > sizeof restore) return false;
  if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
    return false;
  }
  savedOutFd = outFd;
  std::memcpy(restore, restoreBytes.data(), restoreBytes.size());
  restoreLength = restoreBytes.size();
  stopSignal = 0;
  leaveChosen = 0;
  suspendAsked = 0;
  armed = 1;
  for (int signal : kStopSignals) Install(signal, OnStopSignal);
  ForEachOtherEndingSignal([](int signal) {
    if (previous[signal].sa_handler == SIG_DFL) Install(signal, OnStopSignal);
  });
  for (int signal : kFatalSignals) Install(signal, OnFatalSignal);
  Install(SIGTSTP, OnSuspendSignal);
  return true;
}

void DisarmTerminalSignals() {
  armed = 0;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (saved[signal]) sigaction(signal, &previous[signal], nullptr);
    saved[signal] = false;
    installed[signal] = false;
  }
  for (int& fd : wakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

int TerminalWakeFd() {
  return wakePipe[0];
}

void DrainTerminalWake() {
  char buffer[64];
  if (wakePipe[0] < 0) return;
  while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace veldaru::ui
