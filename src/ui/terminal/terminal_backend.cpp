#include "ui/terminal/terminal_backend.h"

#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string_view>

#include "ui/terminal/frame_diff.h"
#include "ui/terminal/terminal_keys.h"
#include "ui/terminal/terminal_signals.h"
#include "ui/terminal/terminal_style.h"

namespace veldaru::ui {
namespace {

constexpr char kMouseOn[] = "\033[?1000h\033[?1006h";
constexpr char kMouseOff[] = "\033[?1006l\033[?1000l";
constexpr int kLeastRows = 24;

TerminalBackend* running = nullptr;
bool atExitRegistered = false;

void StopAtExit() {
  if (running != nullptr) running->Stop();
}

std::int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void WriteAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

// What a fatal signal writes to give the terminal back: mouse reports off, plain
// attributes and colours, the cursor, the keypad's normal mode, the normal screen.
std::string RestoreBytes() {
  std::string bytes = kMouseOff;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) {
    bytes += WithoutPadding(tigetstr(const_cast<char*>(name)));
  }
  return bytes;
}

void WriteText(int row, std::string_view text) {
  if (row >= LINES) return;
  mvaddnstr(row, 0, text.data(), std::min(static_cast<int>(text.size()), COLS));
}

// A terminal type the screen can be shown on: one that is known and can place the cursor
// (TERM=dumb cannot). Asked of the description alone, before curses touches the terminal.
bool CanShowTheScreen(const char* term, int outFd) {
  int status = 0;
  if (setupterm(term, outFd, &status) != OK) return false;
  const char* move = tigetstr(const_cast<char*>("cup"));
  const bool addressable = move != nullptr && move != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return addressable;
}

}  // namespace

struct TerminalBackend::Screen {
  SCREEN* screen = nullptr;
};

std::unique_ptr<TerminalBackend> TerminalBackend::Start(std::FILE* out, std::FILE* in,
                                                        const char* term, std::string* error) {
  auto fail = [error](const char* reason) {
    if (error != nullptr) *error = reason;
    return std::unique_ptr<TerminalBackend>();
  };
  if (running != nullptr) return fail("The terminal is in use already.");
  const int inFd = fileno(in);
  const int outFd = fileno(out);
  if (inFd < 0 || outFd < 0 || !isatty(inFd) || !isatty(outFd)) {
    return fail("VELDARU/V runs in a terminal: standard input and output must be one.");
  }
  std::unique_ptr<TerminalBackend> backend(new TerminalBackend());
  backend->inFd_ = inFd;
  backend->outFd_ = outFd;
  const char* codeset = nl_langinfo(CODESET);
  backend->utf8_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;

  constexpr const char* kUnknownType =
      "The terminal type is unknown or cannot show the screen (see TERM).";
  if (!CanShowTheScreen(term, outFd)) return fail(kUnknownType);
  SaveTerminalState(inFd);
  // The size is the terminal's own, never LINES and COLUMNS of the environment, which
  // are often left over from another window: the library sets them to the size it asks
  // of the system before it reads them.
  use_tioctl(TRUE);
  backend->screen_ = std::make_unique<Screen>();
  backend->screen_->screen = newterm(term, out, in);
  if (backend->screen_->screen == nullptr) return fail(kUnknownType);
  set_term(backend->screen_->screen);
  backend->running_ = true;
  running = backend.get();
  if (!atExitRegistered) {
    atExitRegistered = std::atexit(StopAtExit) == 0;
  }

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  set_escdelay(kEscDelayMs);
  // The SGR mouse report starts with "Esc [ <"; some terminal descriptions call that the
  // mouse key, others know nothing of it. Either way it comes to the parser as one code.
  define_key("\033[<", CursesMouseIntroCode());

  // NO_COLOR (set and not empty) asks for no colour at all: the screens are drawn with
  // the terminal's attributes alone, and curses never sends a colour.
  const char* noColour = std::getenv("NO_COLOR");
  const bool colourWanted = noColour == nullptr || noColour[0] == 0;
  if (colourWanted && has_colors() && start_color() == OK) {
    backend->colours_ = TerminalColoursFor(COLORS, COLOR_PAIRS);
  }
  const int n = backend->colours_;
  if (n != kTerminalNoColour) {
    // Pair 0 of the formula, the brightest foreground on black, stands in the pair after
    // the formula's where the terminal has one to spare, so that curses' pair 0 keeps
    // the terminal's own colours for Monochrome, which then sends none; else pair 0 is it.
    const bool spare = n * n < COLOR_PAIRS;
    if (spare) {
      assume_default_colors(-1, -1);
      init_pair(static_cast<short>(n * n), static_cast<short>(n - 1), COLOR_BLACK);
      backend->brightOnBlackPair_ = n * n;
    } else {
      assume_default_colors(n - 1, COLOR_BLACK);
    }
    for (int pair = 1; pair < n * n; ++pair) {
      init_pair(static_cast<short>(pair), static_cast<short>(n - 1 - pair % n),
                static_cast<short>(pair / n));
    }
  }
  backend->cursorShown_ = curs_set(0) == ERR ? -1 : 0;

  if (!ArmTerminalSignals(outFd, RestoreBytes())) {
    backend->Stop();
    return fail("The terminal's signal handlers could not be installed.");
  }
  erase();
  refresh();  // the alternate screen, cleared, before the mouse reports go on
  WriteAll(outFd, kMouseOn, sizeof kMouseOn - 1);
  return backend;
}

std::unique_ptr<TerminalBackend> StartTerminal(std::string* error) {
  std::setlocale(LC_ALL, "");
  return TerminalBackend::Start(stdout, stdin, nullptr, error);
}

TerminalBackend::~TerminalBackend() {
  Stop();
}

void TerminalBackend::Stop() {
  if (!running_) return;
  running_ = false;
  set_term(screen_->screen);
  WriteAll(outFd_, kMouseOff, sizeof kMouseOff - 1);
  curs_set(1);
  endwin();
  DisarmTerminalSignals();
  delscreen(screen_->screen);
  screen_->screen = nullptr;
  if (running == this) running = nullptr;
}

bool TerminalBackend::TooSmall() const {
  return LINES < kLeastRows || COLS < kScreenCols;
}

int TerminalBackend::VisibleRows() const {
  return running_ && LINES < kScreenRows ? kLeastRows : kScreenRows;
}

void TerminalBackend::DrawCell(int row, int col, const Cell& cell) {
  Glyph glyph = GlyphOf(cell.ch, utf8_);
  // A wide or combining character would shift the rest of the row.
  if (utf8_ && glyph.acs == 0 && wcwidth(static_cast<wchar_t>(glyph.ch)) != 1) glyph.ch = U'?';
  // Monochrome is drawn with the attributes alone, in the terminal's own colours.
  CellStyle style =
      StyleOf(cell.fg, cell.bg, monochrome_ ? kTerminalNoColour : colours_, monochrome_);
  if (!monochrome_ && colours_ != kTerminalNoColour && style.pair == 0) {
    style.pair = brightOnBlackPair_;
  }
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.reverse) attrs |= A_REVERSE;
  wchar_t text[CCHARW_MAX + 1] = {static_cast<wchar_t>(glyph.ch), 0};
  if (glyph.acs != 0) {
    // The line-drawing glyph as the terminal description gives it, in the cell's colours.
    attr_t acsAttrs = 0;
    short acsPair = 0;
    getcchar(NCURSES_WACS(glyph.acs), text, &acsAttrs, &acsPair, nullptr);
    attrs |= acsAttrs;
  }
  cchar_t out;
  setcchar(&out, text, attrs, static_cast<short>(style.pair), nullptr);
  mvwadd_wch(stdscr, row - 1, col - 1, &out);
}

void TerminalBackend::DrawNotice() {
  attrset(A_NORMAL);
  erase();
  int row = 0;
  for (std::string_view line : SmallNoticeLines(notice_)) WriteText(row++, line);
  if (cursorShown_ > 0) cursorShown_ = curs_set(0) == ERR ? -1 : 0;
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::PlaceCursor() {
  const bool visible = shown_.cursorVisible &&
                       ScreenGrid::Inside(shown_.cursorRow, shown_.cursorCol) &&
                       shown_.cursorRow <= VisibleRows();
  const int wanted = visible ? 1 : 0;
  if (cursorShown_ >= 0 && cursorShown_ != wanted) {
    cursorShown_ = curs_set(wanted) == ERR ? -1 : wanted;
  }
  if (visible) wmove(stdscr, shown_.cursorRow - 1, shown_.cursorCol - 1);
}

void TerminalBackend::Present(const ScreenGrid& grid) {
  if (!running_) return;
  set_term(screen_->screen);
  const bool full = needFullDraw_ || showingNotice_ || !hasShown_;
  const int rows = VisibleRows();
  std::vector<CellRun> runs;
  if (!full && !TooSmall()) runs = ChangedRuns(shown_, grid, rows);
  if (&grid != &shown_) shown_ = grid;
  hasShown_ = true;
  if (TooSmall()) {
    if (!showingNotice_) DrawNotice();
    showingNotice_ = true;
    return;
  }
  showingNotice_ = false;
  notice_ = {};
  needFullDraw_ = false;
  if (full) {
    for (int row = 1; row <= rows; ++row) runs.push_back({row, 1, kScreenCols});
  }
  for (const CellRun& run : runs) {
    for (int col = run.col; col < run.col + run.length; ++col) {
      DrawCell(run.row, col, shown_.At(run.row, col));
    }
  }
  PlaceCursor();
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::HandleResize() {
  needFullDraw_ = true;
  showingNotice_ = false;
  clearok(curscr, TRUE);
  erase();
  if (hasShown_) {
    Present(shown_);
  } else if (TooSmall()) {
    DrawNotice();
    showingNotice_ = true;
  } else {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void TerminalBackend::ReadWaitingInput() {
  std::vector<Event> events;
  for (;;) {
    wint_t ch = 0;
    const int kind = wget_wch(stdscr, &ch);
    if (kind == ERR) break;
    const std::int64_t now = NowMs();
    int input = kInputNone;
    if (kind == KEY_CODE_YES) {
      input = InputOfCursesKey(static_cast<int>(ch));
    } else {
      input = InputOfCharacter(static_cast<int>(ch));
    }
    if (input == kInputResize) {
      HandleResize();
      continue;
    }
    if (input == kInputSuspend) {
      AskToSuspend();
      continue;
    }
    if (input != kInputNone) parser_.Feed(input, now, events);
  }
  parser_.Expire(NowMs(), events);
  for (const Event& event : events) {
    if (showingNotice_) {
      HandleNoticeKey(event);  // nothing else can be seen to act on
      continue;
    }
    if (event.kind == Event::kMouse &&
        (!ScreenGrid::Inside(event.row, event.col) || event.row > VisibleRows())) {
      continue;
    }
    events_.push_back(event);
  }
}

void TerminalBackend::HandleNoticeKey(const Event& event) {
  const SmallNotice next = SmallNoticeAfter(notice_, event);
  if (next.leave) {
    NoteTerminalLeave();
    return;
  }
  if (next == notice_) return;
  notice_ = next;
  DrawNotice();
}

// Ctrl-Z as the terminal's suspend character would have it: SIGTSTP to the terminal's
// foreground process group, when that is the program's; else (the terminal is not the
// program's own) nothing.
void TerminalBackend::AskToSuspend() {
  if (tcgetpgrp(inFd_) == getpgrp()) kill(0, SIGTSTP);
}

// Gives the terminal back while the program is stopped, and takes it over again, the
// screen drawn afresh, when the program goes on.
void TerminalBackend::Suspend() {
  WriteAll(outFd_, kMouseOff, sizeof kMouseOff - 1);
  endwin();
  StopThisProcess();
  erase();
  refresh();  // the program's terminal settings and the alternate screen, as at the start
  WriteAll(outFd_, kMouseOn, sizeof kMouseOn - 1);
  HandleResize();  // the size may have changed meanwhile
}

bool TerminalBackend::InputWaiting() const {
  if (!running_) return false;
  if (!events_.empty() || parser_.MsUntilDecision(NowMs()) >= 0) return true;
  pollfd fd = {inFd_, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0;
}

std::optional<Event> TerminalBackend::NextEvent(int timeoutMs) {
  if (!running_) return std::nullopt;
  set_term(screen_->screen);
  const std::int64_t deadline = NowMs() + (timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    if (TakeTerminalSuspend()) Suspend();
    if (!events_.empty()) {
      const Event event = events_.front();
      events_.pop_front();
      return event;
    }
    if (TerminalStopRequested()) return std::nullopt;
    ReadWaitingInput();
    if (!events_.empty() || TerminalStopRequested()) continue;
    const std::int64_t now = NowMs();
    int wait = -1;
    if (timeoutMs >= 0) {
      if (now >= deadline) return std::nullopt;
      wait = static_cast<int>(deadline - now);
    }
    const int decision = parser_.MsUntilDecision(now);
    if (decision >= 0 && (wait < 0 || decision < wait)) wait = decision;
    pollfd fds[2] = {{inFd_, POLLIN, 0}, {TerminalWakeFd(), POLLIN, 0}};
    const int ready = poll(fds, TerminalWakeFd() >= 0 ? 2 : 1, wait);
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) DrainTerminalWake();
    if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      // The terminal is gone (what it sent last has been read above). Without the
      // hang-up signal, when that is ignored, the program ends as if it had come.
      NoteTerminalStop(SIGHUP);
      return std::nullopt;
    }
  }
}

void TerminalBackend::Bell() {
  if (!running_) return;
  set_term(screen_->screen);
  beep();
}

void TerminalBackend::SetMonochrome(bool monochrome) {
  if (monochrome == monochrome_) return;
  monochrome_ = monochrome;
  needFullDraw_ = true;
  if (running_ && hasShown_) Present(shown_);
}

}  // namespace veldaru::ui
