#include "command_line/transfer_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/serial_device.h"
#include "ui/terminal/terminal_signals.h"

namespace veldaru {

namespace {

// Set by a handler, read by the transfer and by verify's reader threads: an atomic that
// needs no lock is safe in both.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
struct sigaction previousFatal[NSIG];

void NoteStopSignal(int signal) {
  stopSignal = signal;
}

// The port's settings and exclusive flag back, then the signal's own course: the
// handler there before (the sanitizers' report) or the default action.
void OnFatalSignal(int signal) {
  GiveBackOpenDevices();
  sigaction(signal, &previousFatal[signal], nullptr);
  raise(signal);
}

// The handler the signal has now: SIG_DFL, SIG_IGN or somebody's own.
void (*HandlerNow(int signal))(int) {
  struct sigaction now;
  return sigaction(signal, nullptr, &now) == 0 ? now.sa_handler : SIG_DFL;
}

// A signal ignored on purpose (nohup, a script's trap '' INT) is left ignored: the
// transfer goes on as its caller asked.
void Install(int signal, void (*handler)(int), struct sigaction* previous) {
  if (HandlerNow(signal) == SIG_IGN) return;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait returns to ask for the stop
  sigaction(signal, &action, previous);
}

bool HasDefaultAction(int signal) {
  return HandlerNow(signal) == SIG_DFL;
}

}  // namespace

void StopTransfersOnSignals() {
  for (const int signal : ui::StopSignals()) Install(signal, NoteStopSignal, nullptr);
  for (const int signal : ui::OtherEndingSignals()) {
    if (HasDefaultAction(signal)) Install(signal, NoteStopSignal, nullptr);
  }
  for (const int signal : ui::FatalSignals()) {
    if (signal == SIGQUIT) {
      if (HasDefaultAction(signal)) Install(signal, NoteStopSignal, nullptr);
    } else {
      Install(signal, OnFatalSignal, &previousFatal[signal]);
    }
  }
}

int TransferStopSignal() {
  return stopSignal.load();
}

void KeepStandardStreamsOpen() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number: fd itself, as those below it are open.
    const int opened = open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

}  // namespace veldaru
