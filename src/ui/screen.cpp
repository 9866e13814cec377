// The screen model: the toolkit's state, the desktop, the window stack with its
// save-under, and the text operations of the current window.
#include <algorithm>

#include "ui/printable.h"
#include "ui/toolkit_state.h"

namespace veldaru::ui {

namespace detail {

namespace {

// Handles run from 1 to 10; 0 stands for the desktop.
constexpr int kWindowHandles = 10;

// ruleLeft and ruleRight join a horizontal rule to the sides. The rule is a single line in both
// kinds of box, so the double set has '╟' and '╢'.
struct BoxLines {
  char32_t topLeft, top, topRight, side, bottomLeft, bottomRight, ruleLeft, ruleRight;
};
constexpr BoxLines kSingleLines = {U'┌', U'─', U'┐', U'│', U'└', U'┘', U'├', U'┤'};
constexpr BoxLines kDoubleLines = {U'╔', U'═', U'╗', U'║', U'╚', U'╝', U'╟', U'╢'};

// The desktop is a window whose interior is the whole screen, so the text operations work with no
// window open. Its border positions lie off the grid, where PutCell drops them.
Window Desktop() {
  Window w;
  w.handle = 0;
  w.top = 1;
  w.left = 1;
  w.bottom = kScreenRows;
  w.right = kScreenCols;
  w.modal = false;
  w.borderKind = 0;
  return w;
}

Toolkit MakeToolkit() {
  Toolkit t;
  t.screen = Desktop();
  return t;
}

// The interior and the border around it, one cell on each side. The result may reach beyond the
// screen.
Area Outer(const Window& w) {
  return {w.top - 1, w.left - 1, w.bottom + 1, w.right + 1};
}

// SaveArea reads the grid through At, which does not check its range; without this clipping a
// window at the edge would read outside the array.
Area Clipped(Area a) {
  a.top = std::max(a.top, 1);
  a.left = std::max(a.left, 1);
  a.bottom = std::min(a.bottom, kScreenRows);
  a.right = std::min(a.right, kScreenCols);
  return a;
}

void DrawBorder(const Window& w, std::string_view title) {
  const Area o = Outer(w);
  const int fg = w.frameFg;
  const int bg = w.frameBg;
  // A window without lines still gets a ring of blanks, so it takes up the same area as a bordered
  // one.
  if (w.borderKind == 0) {
    for (int c = o.left; c <= o.right; ++c) {
      PutCell(o.top, c, U' ', fg, bg);
      PutCell(o.bottom, c, U' ', fg, bg);
    }
    for (int r = w.top; r <= w.bottom; ++r) {
      PutCell(r, o.left, U' ', fg, bg);
      PutCell(r, o.right, U' ', fg, bg);
    }
  } else {
    const BoxLines& l = w.borderKind == 2 ? kDoubleLines : kSingleLines;
    PutCell(o.top, o.left, l.topLeft, fg, bg);
    PutCell(o.top, o.right, l.topRight, fg, bg);
    PutCell(o.bottom, o.left, l.bottomLeft, fg, bg);
    PutCell(o.bottom, o.right, l.bottomRight, fg, bg);
    for (int c = w.left; c <= w.right; ++c) {
      PutCell(o.top, c, l.top, fg, bg);
      PutCell(o.bottom, c, l.top, fg, bg);
    }
    for (int r = w.top; r <= w.bottom; ++r) {
      PutCell(r, o.left, l.side, fg, bg);
      PutCell(r, o.right, l.side, fg, bg);
    }
  }
  if (!title.empty()) {
    std::string t(title.size() + 2, ' ');
    t.replace(1, title.size(), title);
    const int width = w.right - w.left + 1;
    // Centred over the interior: width 20 and a title of 5, 7 with its blanks, give an offset of
    // 6. A title that is too wide starts at the left edge and is cut at the right one.
    const int col = w.left + std::max(0, (width - static_cast<int>(t.size())) / 2);
    WriteText(o.top, col, t, w.highlight, bg, w.right);
  }
}

}  // namespace

Toolkit& State() {
  static Toolkit toolkit = MakeToolkit();
  return toolkit;
}

// The window opened last, or the desktop when none is open. Do not keep the reference across
// opening or closing a window: it may then be left dangling.
Window& Current() {
  Toolkit& s = State();
  return s.windows.empty() ? s.screen : s.windows.back();
}

// The desktop is held apart from the window list, so it is not found here.
Window* FindWindow(int handle) {
  for (Window& w : State().windows) {
    if (w.handle == handle) return &w;
  }
  return nullptr;
}

// Positions off the screen are dropped, so callers may draw partly outside it. The colours are cut
// to 0-15.
void PutCell(int row, int col, char32_t ch, int fg, int bg) {
  if (!ScreenGrid::Inside(row, col)) return;
  Toolkit& s = State();
  Cell& cell = s.grid.At(row, col);
  const Cell next{ch, static_cast<std::uint8_t>(fg & 15), static_cast<std::uint8_t>(bg & 15)};
  // An equal cell leaves the changed flag alone, so redrawing the same picture causes no Present.
  if (cell == next) return;
  cell = next;
  s.changed = true;
}

// One byte fills one cell, and lastCol is still written. Bytes outside printable ASCII come out as
// "?", which is why box lines go through PutCell.
void WriteText(int row, int col, std::string_view text, int fg, int bg, int lastCol) {
  const std::string shown = PrintableText(text);
  for (char c : shown) {
    if (col > lastCol) break;
    PutCell(row, col, static_cast<char32_t>(static_cast<unsigned char>(c)), fg, bg);
    ++col;
  }
}

void FillArea(const Area& area, char32_t ch, int fg, int bg) {
  for (int r = area.top; r <= area.bottom; ++r) {
    for (int c = area.left; c <= area.right; ++c) PutCell(r, c, ch, fg, bg);
  }
}

void ShowTextCursor(int row, int col) {
  Toolkit& s = State();
  ScreenGrid& g = s.grid;
  if (g.cursorVisible && g.cursorRow == row && g.cursorCol == col) return;
  g.cursorVisible = true;
  g.cursorRow = row;
  g.cursorCol = col;
  s.changed = true;
}

void HideTextCursor() {
  Toolkit& s = State();
  if (!s.grid.cursorVisible) return;
  s.grid.cursorVisible = false;
  s.changed = true;
}

// Stores the clipped area with its cells row by row; RestoreArea depends on that same order.
SavedArea SaveArea(const Area& area) {
  SavedArea saved{Clipped(area), {}};
  const Area& a = saved.area;
  for (int r = a.top; r <= a.bottom; ++r) {
    for (int c = a.left; c <= a.right; ++c) saved.cells.push_back(State().grid.At(r, c));
  }
  return saved;
}

void RestoreArea(const SavedArea& saved) {
  const Area& a = saved.area;
  size_t i = 0;
  for (int r = a.top; r <= a.bottom; ++r) {
    for (int c = a.left; c <= a.right && i < saved.cells.size(); ++c, ++i) {
      const Cell& cell = saved.cells[i];
      PutCell(r, c, cell.ch, cell.fg, cell.bg);
    }
  }
}

void OpenWindow(int handle, Area interior, TextColours text, TextColours frame, int highlight,
                bool modal, int borderKind, std::string_view title) {
  // A handle in use is closed first, so that what lay under the old window comes back and the
  // handle stays unique.
  if (FindWindow(handle) != nullptr) CloseDialogWindow(handle);
  // Bottom or right before top or left is raised to a single row or column.
  if (interior.bottom < interior.top) interior.bottom = interior.top;
  if (interior.right < interior.left) interior.right = interior.left;
  // A window whose border would fall below the visible rows moves up, staying below
  // the menu bar.
  const int overflow = interior.bottom + 1 - VisibleRows();
  // How far the window can rise with its top border still at row 2 or below. With 24 visible rows
  // and an interior of rows 10 to 24, overflow is 1 and room is 7, so the window moves to rows 9
  // to 23 and its border ends on row 24. If room is the smaller, the window rises only that far.
  const int room = interior.top - 1 - 2;
  const int shift = std::min(overflow, room);
  if (shift > 0) {
    interior.top -= shift;
    interior.bottom -= shift;
  }
  Window w;
  w.handle = handle;
  w.top = interior.top;
  w.left = interior.left;
  w.bottom = interior.bottom;
  w.right = interior.right;
  w.textFg = text.fg;
  w.textBg = text.bg;
  w.frameFg = frame.fg;
  w.frameBg = frame.bg;
  w.highlight = highlight;
  w.modal = modal;
  w.borderKind = borderKind;
  w.current = text;
  // This must come before the fill and the border, or the window would save its own picture as
  // what lies under it.
  w.under = SaveArea(Outer(w));
  FillArea({w.top, w.left, w.bottom, w.right}, U' ', text.fg, text.bg);
  DrawBorder(w, title);
  State().windows.push_back(std::move(w));
}

TextColours BoxColours() {
  return State().monochrome ? TextColours{0, 7} : TextColours{0, 3};
}
TextColours BoxFrameColours() {
  return State().monochrome ? TextColours{0, 7} : TextColours{15, 3};
}
TextColours ButtonColours(int state) {
  // Monochrome: grey on black, the box's own colours reversed, reads in light and dark
  // palettes alike and stands apart from the grey box; bright white marks the default.
  if (State().monochrome) return state == kButtonDefault ? TextColours{15, 0} : TextColours{7, 0};
  return state == kButtonDefault ? TextColours{15, 1} : TextColours{0, 2};
}
TextColours ListCursorColours() {
  return State().monochrome ? TextColours{15, 0} : TextColours{15, 1};
}
TextColours SelectionColours() {
  return ListCursorColours();  // what is chosen looks alike in the list box and a field
}

std::optional<Event> NextInput(int timeoutMs) {
  Toolkit& s = State();
  // With no back end, Esc is returned at once, so a loop that ends on Esc does not wait for input
  // that cannot come.
  if (s.backend == nullptr) return Event{Event::kKey, kKeyEsc};
  // What was drawn since the last input is shown before the program waits.
  RefreshScreen();
  // Asked before the wait and again after one that brought nothing, since the stop can come during
  // the wait. If the handler returns, reading goes on.
  if (s.stopHandler != nullptr && s.backend->StopRequested()) s.stopHandler();
  // Must be asked before NextEvent takes the event; afterwards the answer would be about the one
  // behind it.
  const bool waiting = s.backend->InputWaiting();
  std::optional<Event> e = s.backend->NextEvent(timeoutMs);
  if (!e && s.stopHandler != nullptr && s.backend->StopRequested()) s.stopHandler();
  // Nothing in time is a pause too.
  s.inBurst = e && s.lastKeyRefused && waiting;
  // Holds for one key: RefusedKeyBell sets it again if this key is refused too.
  s.lastKeyRefused = false;
  return e;
}

// Rings once for a run of refused keys in one burst: five refused characters of a paste give one
// bell. A key accepted in between ends the run, so the next refusal rings again.
void RefusedKeyBell() {
  Toolkit& s = State();
  if (!s.inBurst) Bell();
  s.lastKeyRefused = true;
}

}  // namespace detail

using namespace detail;

void SetStopHandler(void (*handler)()) {
  State().stopHandler = handler;
}

// The toolkit does not own the back end; the caller keeps it alive while it is set. The changed
// flag makes the next refresh show the grid on it, even if no cell has changed since.
void SetBackend(Backend* backend) {
  Toolkit& s = State();
  s.backend = backend;
  s.changed = true;
  if (backend != nullptr) backend->SetMonochrome(s.monochrome);
}

// All state but the back end goes back to its initial values, the stop handler included, so a
// handler must be set again afterwards.
void ResetToolkit() {
  Toolkit& s = State();
  Backend* backend = s.backend;
  s = MakeToolkit();
  s.backend = backend;
  if (backend != nullptr) backend->SetMonochrome(false);
}

// Forgets the windows without restoring what they covered; their cells stay in the grid until
// something draws over them.
void InitWindows() {
  Toolkit& s = State();
  s.windows.clear();
  s.lastEvent = s.lastButton = s.lastField = 0;
}

// Cells already drawn keep their colour numbers; box, button and list colours follow the new mode
// when they are next drawn.
void SetMonochromeMode(bool monochrome) {
  Toolkit& s = State();
  s.monochrome = monochrome;
  if (s.backend != nullptr) s.backend->SetMonochrome(monochrome);
}

int VisibleRows() {
  const Backend* backend = State().backend;
  if (backend == nullptr) return kScreenRows;
  // The grid ends at row 25, so a taller terminal counts as 25 rows. The lower bound keeps the
  // result at 1 or more.
  return std::clamp(backend->VisibleRows(), 1, kScreenRows);
}

// Sets the desktop's text colours too, so later text on it matches the background. Open windows
// are painted over but stay on the stack.
void ClearScreen(int fg, int bg) {
  Toolkit& s = State();
  s.desktop = {fg, bg};
  s.screen.textFg = fg;
  s.screen.textBg = bg;
  s.screen.current = {fg, bg};
  FillArea({1, 1, kScreenRows, kScreenCols}, U' ', fg, bg);
}

void RefreshScreen() {
  Toolkit& s = State();
  // Without a back end the changed flag stays set, so the drawing is shown once there is one.
  if (s.backend == nullptr || !s.changed) return;
  s.changed = false;
  s.backend->Present(s.grid);
}

const ScreenGrid& Screen() {
  return State().grid;
}

std::string ScreenRow(int row) {
  return ScreenText(row, 1, kScreenCols);
}

// The result is UTF-8, so its size is not a count of columns: one box line character takes three
// bytes. Columns off the screen are left out, and a row off the screen gives an empty text.
std::string ScreenText(int row, int first, int last) {
  std::string out;
  if (row < 1 || row > kScreenRows) return out;
  for (int c = std::max(first, 1); c <= std::min(last, kScreenCols); ++c) {
    EncodeUtf8(State().grid.At(row, c).ch, out);
  }
  return out;
}

// These two do nothing: the grid holds a text cursor but no mouse pointer.
void MouseShowCursor() {}

void MouseHideCursor() {}

void Bell() {
  if (Backend* backend = State().backend) backend->Bell();
}

int ReadKeyNoWait() {
  Toolkit& s = State();
  if (s.backend == nullptr) return 0;
  // A session that is ending stops a long operation as Esc would, through its own
  // clean-up; the next wait for input then ends the program.
  if (s.backend->StopRequested()) return kKeyEsc;
  RefreshScreen();
  // Mouse presses waiting before the key are taken and dropped. Only the key code is returned, so
  // Alt+F reads as plain "f"; 0 means no key.
  while (std::optional<Event> e = s.backend->NextEvent(0)) {
    if (e->kind == Event::kKey) return e->key;
  }
  return 0;
}

int NewWindowHandle() {
  for (int h = 1; h <= kWindowHandles; ++h) {
    if (FindWindow(h) == nullptr) return h;
  }
  // With all ten handles in use the result is 0, which OpenDialogWindow ignores: the caller then
  // gets no window.
  return 0;
}

// The coordinates are those of the interior; the border lies one cell outside them. The movable,
// closable and sizable arguments have no effect.
void OpenDialogWindow(int handle, int top, int left, int bottom, int right, int textFg, int textBg,
                      int fg, int bg, int highlight, int /*movable*/, int /*closable*/,
                      int /*sizable*/, int modal, int borderKind, std::string_view title) {
  if (handle == 0) return;
  OpenWindow(handle, {top, left, bottom, right}, {textFg, textBg}, {fg, bg}, highlight, modal != 0,
             borderKind, title);
}

void CloseDialogWindow(int handle) {
  Toolkit& s = State();
  // Handle 0 closes all windows, top first: a window's saved area may show parts of those below
  // it, so the reverse order would bring closed windows back.
  if (handle == 0) {
    while (!s.windows.empty()) {
      RestoreArea(s.windows.back().under);
      s.windows.pop_back();
    }
    HideTextCursor();
    return;
  }
  auto it = std::find_if(s.windows.begin(), s.windows.end(),
                         [handle](const Window& w) { return w.handle == handle; });
  if (it == s.windows.end()) return;
  const size_t index = it - s.windows.begin();
  // The windows above it are lifted off, top first, keeping what they show; then the
  // window itself goes, and they are laid back on what is under them now.
  std::vector<SavedArea> shown;
  for (size_t i = s.windows.size() - 1; i > index; --i) {
    shown.push_back(SaveArea(Outer(s.windows[i])));
    RestoreArea(s.windows[i].under);
  }
  RestoreArea(s.windows[index].under);
  s.windows.erase(s.windows.begin() + index);
  // With A, B and C open and A closing, shown holds C, then B. The erase has moved B to A's index,
  // and taking from the back lays B down first, then C. The ground is saved anew before each is
  // laid back, because the old copies may still show A.
  for (size_t i = index; i < s.windows.size(); ++i) {
    s.windows[i].under = SaveArea(Outer(s.windows[i]));
    RestoreArea(shown.back());
    shown.pop_back();
  }
  HideTextCursor();
}

int CurrentWindow() {
  return Current().handle;
}

// Positions are 1-based within the interior, and row or column 0 is the border. Nothing is checked
// here; the drawing functions clip.
void PlaceText(int row, int col) {
  Window& w = Current();
  w.textRow = row;
  w.textCol = col;
}

void SetTextColours(int fg, int bg) {
  Current().current = {fg, bg};
}

TextColours CurrentTextColours() {
  return Current().current;
}

TextColours WindowTextColours() {
  const Window& w = Current();
  return {w.textFg, w.textBg};
}

// Writes at the window's text position and moves that position behind the text. The length is
// counted in bytes, which matches the cells because each byte takes one.
void PutText(int mode, std::string_view text) {
  Window& w = Current();
  const Area o = Outer(w);
  const int fg = w.current.fg;
  const int bg = w.current.bg;
  const int length = static_cast<int>(text.size());
  int row = w.top - 1 + w.textRow;
  if (mode == kPutCentre) {
    const int width = w.right - w.left + 1;
    const int col = w.left + std::max(0, (width - length) / 2);
    if (row >= o.top && row <= o.bottom) WriteText(row, col, text, fg, bg, w.right);
    // For width 20 and length 7 the offset is 6, and the next column is 14. The position moves on
    // even when the row lies outside the window.
    w.textCol = col - w.left + 1 + length;
    return;
  }
  int col = w.left - 1 + w.textCol;
  if (mode == kPutWrap) {
    const std::string shown = PrintableText(text);
    for (char c : shown) {
      // Breaks at the edge, not between words. The new row starts only when another character
      // comes, so a text that just fills a row leaves the position behind its last column.
      if (col > w.right) {
        ++row;
        col = w.left;
      }
      if (row > w.bottom) break;
      if (row >= o.top && col >= o.left) {
        PutCell(row, col, static_cast<char32_t>(static_cast<unsigned char>(c)), fg, bg);
      }
      ++col;
    }
    w.textRow = row - w.top + 1;
    w.textCol = col - w.left + 1;
    return;
  }
  if (row >= o.top && row <= o.bottom) {
    std::string_view visible = text;
    int start = col;
    if (start < o.left) {
      // A text that starts left of the border loses the part in front of it: at text column -2,
      // two characters are skipped and the third lands on the border column. WriteText cuts the
      // right end.
      const size_t skip = std::min<size_t>(o.left - start, visible.size());
      visible.remove_prefix(skip);
      start = o.left;
    }
    WriteText(row, start, visible, fg, bg, w.right);
  }
  // The full length counts, cut or not, so that a text put next continues where this one would
  // have ended.
  w.textCol += length;
}

// Rows 0 and height + 1, the border's own, are accepted too. The rule takes the frame colours and,
// in a window without lines, stays between the sides.
void DrawRule(int row) {
  const Window& w = Current();
  const int r = w.top - 1 + row;
  if (r < w.top - 1 || r > w.bottom + 1) return;
  const BoxLines& l = w.borderKind == 2 ? kDoubleLines : kSingleLines;
  for (int c = w.left; c <= w.right; ++c) PutCell(r, c, U'─', w.frameFg, w.frameBg);
  if (w.borderKind != 0) {
    PutCell(r, w.left - 1, l.ruleLeft, w.frameFg, w.frameBg);
    PutCell(r, w.right + 1, l.ruleRight, w.frameFg, w.frameBg);
  }
}

void DrawFrame(int top, int left, int bottom, int right) {
  const Window& w = Current();
  const Area o = Outer(w);
  const int fg = w.current.fg;
  const int bg = w.current.bg;
  const int t = w.top - 1 + top;
  const int l = w.left - 1 + left;
  const int b = w.top - 1 + bottom;
  const int r = w.left - 1 + right;
  // Clips to the window with its border, so a frame that is partly outside loses just those cells
  // and does not draw over its neighbours. Unlike DrawRule, it uses the current text colours.
  auto put = [&](int row, int col, char32_t ch) {
    if (row >= o.top && row <= o.bottom && col >= o.left && col <= o.right) {
      PutCell(row, col, ch, fg, bg);
    }
  };
  for (int c = l + 1; c < r; ++c) {
    put(t, c, U'─');
    put(b, c, U'─');
  }
  for (int rr = t + 1; rr < b; ++rr) {
    put(rr, l, U'│');
    put(rr, r, U'│');
  }
  put(t, l, U'┌');
  put(t, r, U'┐');
  put(b, l, U'└');
  put(b, r, U'┘');
}

}  // namespace veldaru::ui
