// The seam between the text-mode toolkit and the screen it is shown on: an 80 x 25
// grid of character cells in the DOS palette, input events, and the back end that
// presents the one and delivers the other (ncurses on a terminal, or a script in tests).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace veldaru::ui {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

// DOS colours 0-15: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey, 8 dark grey, 9-14 the bright ones, 15 white.
struct Cell {
  char32_t ch = U' ';  // a Unicode code point; box lines are their Unicode characters
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

// Rows and columns are 1-based, as the screens are described.
class ScreenGrid {
 public:
  Cell& At(int row, int col) { return cells_[(row - 1) * kScreenCols + (col - 1)]; }
  const Cell& At(int row, int col) const { return cells_[(row - 1) * kScreenCols + (col - 1)]; }
  static bool Inside(int row, int col) {
    return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
  }
  // The text cursor of the focused edit field; hidden when cursorVisible is false.
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = false;

 private:
  std::array<Cell, kScreenRows * kScreenCols> cells_{};
};

// Key codes beyond the characters. Characters arrive as their code: printable ASCII
// 32-126, 8 Backspace, 9 Tab, 13 Enter, 27 Esc, 24 Ctrl-X.
constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyCtrlX = 24;
constexpr int kKeyEsc = 27;
constexpr int kKeyF1 = 0x101;  // F1..F10 are kKeyF1 + 0 .. kKeyF1 + 9
constexpr int kKeyF10 = kKeyF1 + 9;
constexpr int kKeyUp = 0x120;
constexpr int kKeyDown = 0x121;
constexpr int kKeyLeft = 0x122;
constexpr int kKeyRight = 0x123;
constexpr int kKeyHome = 0x124;
constexpr int kKeyEnd = 0x125;
constexpr int kKeyPageUp = 0x126;
constexpr int kKeyPageDown = 0x127;
constexpr int kKeyBackTab = 0x128;  // Shift-Tab
constexpr int kKeyDelete = 0x129;
constexpr int kKeyInsert = 0x12A;

struct Event {
  enum Kind { kKey, kMouse };
  Kind kind = kKey;
  int key = 0;       // kKey: a character code or a kKey... code
  bool alt = false;  // kKey: Alt held with the key (Alt+letter)
  int row = 0;       // kMouse: 1-based screen position of a left-button press
  int col = 0;
  bool operator==(const Event&) const = default;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the grid; writes only what changed since the last frame.
  virtual void Present(const ScreenGrid& grid) = 0;
  // The next input event, waiting at most timeoutMs (0: only what is already waiting;
  // negative: until one comes). Nothing when none came in time.
  virtual std::optional<Event> NextEvent(int timeoutMs) = 0;
  virtual void Bell() = 0;
  // Input has come that NextEvent has not delivered yet: the next event is part of the
  // same burst (a paste, a held key) rather than typed after a pause.
  virtual bool InputWaiting() const { return false; }
  // Rows of the grid that can be seen: 25, or 24 on the usual 80 x 24 terminal.
  virtual int VisibleRows() const = 0;
  // Monochrome mode: black, grey and white only.
  virtual void SetMonochrome(bool monochrome) = 0;
  // The session is to end (the terminal was closed, or the program was told to stop):
  // no more input will come.
  virtual bool StopRequested() const { return false; }
};

}  // namespace veldaru::ui
