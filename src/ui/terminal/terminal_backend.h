// The back end that shows the toolkit's screen on a terminal through ncursesw and turns
// the terminal's keys and mouse into events.
//
// Starting it takes over the terminal: alternate screen, raw keys (Ctrl-C is a key that
// the toolkit ignores, not an interrupt), no echo, SGR mouse reports of the left button.
// A terminal type without cursor addressing (TERM=dumb) is refused like an unknown one.
// The size is the terminal's own; LINES and COLUMNS left in the environment do not
// count. Ending it (destructor, exit(), or a stop signal followed by the destructor)
// gives the terminal back as it was. Every signal that would end the process without a
// core dump (SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGPIPE, SIGALRM, the real-time ones,
// ...) only notes itself: TerminalStopSignal() tells the main loop, and NextEvent
// returns at once with nothing so that the loop sees it; a terminal that hangs up while
// SIGHUP is ignored counts as SIGHUP. A fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ) restores the terminal with
// async-signal-safe calls and then takes its course.
//
// Ctrl-Z, or SIGTSTP, suspends the program as in any terminal program: the terminal is
// given back (mouse reports off) while it is stopped, taken over again and drawn afresh
// when it is continued. Where no shell could continue it, Ctrl-Z does nothing.
//
// The 80 x 25 screen is shown at the terminal's top left; on an 80 x 24 terminal rows
// 1-24 are shown. A terminal smaller than 80 x 24 shows a notice instead, and drops the
// input, until it is enlarged; Ctrl-X twice there leaves the program (status 0).
#pragma once

#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "ui/backend.h"
#include "ui/terminal/key_parser.h"
#include "ui/terminal/small_notice.h"

namespace veldaru::ui {

// The signal that asked the program to end; 0 while none came.
int TerminalStopSignal();
// The user chose to leave at the too-small notice.
bool TerminalLeaveChosen();
// A stop signal came or the user chose to leave: the program is to end.
bool TerminalStopRequested();
// What the program's exit status is then: 128 + the signal, or 0 after the user's choice.
int TerminalStopStatus();

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal that `out` and `in` lead to, of type `term` (nullptr: $TERM).
  // Only one terminal back end runs at a time. Nothing, with the reason in *error, when
  // they are no terminal, the type is unknown, or a back end runs already.
  static std::unique_ptr<TerminalBackend> Start(std::FILE* out, std::FILE* in, const char* term,
                                                std::string* error);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const ScreenGrid& grid) override;
  std::optional<Event> NextEvent(int timeoutMs) override;
  void Bell() override;
  bool InputWaiting() const override;
  int VisibleRows() const override;
  void SetMonochrome(bool monochrome) override;
  bool StopRequested() const override { return TerminalStopRequested(); }

  // Gives the terminal back; the destructor does it too. Idempotent.
  void Stop();

 private:
  TerminalBackend() = default;
  bool TooSmall() const;
  void ReadWaitingInput();
  void HandleResize();
  void HandleNoticeKey(const Event& event);
  void AskToSuspend();
  void Suspend();
  void DrawCell(int row, int col, const Cell& cell);
  void DrawNotice();
  void PlaceCursor();

  struct Screen;  // curses state, kept out of this header
  std::unique_ptr<Screen> screen_;
  int inFd_ = -1;
  int outFd_ = -1;
  int colours_ = 0;
  int brightOnBlackPair_ = 0;  // the curses pair of the formula's pair 0
  bool utf8_ = false;
  bool monochrome_ = false;
  bool running_ = false;
  bool hasShown_ = false;       // shown_ holds the last frame presented
  bool needFullDraw_ = true;    // the terminal does not show shown_ (start, resize, mode)
  bool showingNotice_ = false;  // the terminal is too small and shows the notice
  SmallNotice notice_;          // what the notice asks
  int cursorShown_ = -1;        // curs_set state last set
  ScreenGrid shown_;
  KeyParser parser_;
  std::deque<Event> events_;
};

// Takes over the program's own terminal (standard output and input, $TERM). Calls
// setlocale(LC_ALL, "") first, so that a UTF-8 terminal gets its line characters.
std::unique_ptr<TerminalBackend> StartTerminal(std::string* error);

}  // namespace veldaru::ui
