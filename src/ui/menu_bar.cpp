// The menu bar on the top screen row, its drop-down menus and short-cut keys.
#include <algorithm>
#include <cctype>

#include "ui/toolkit_state.h"

namespace veldaru::ui {

using namespace detail;

namespace {

constexpr int kBarRow = 1;
constexpr int kDropTop = 3;  // first item row; the drop-down's border is on row 2
constexpr char32_t kCheckMark = U'√';

MenuBarState& Bar() {
  return State().menu;
}

// The entry, or null when the numbers are out of range or the slot was never defined. Item 0 is
// the menu's title. The pointer goes into the item array, so do not keep it across MenuDefineItem,
// which may resize that array.
MenuEntry* Entry(int menu, int item) {
  MenuBarState& bar = Bar();
  if (menu < 1 || item < 0 || menu >= static_cast<int>(bar.menus.size())) return nullptr;
  auto& items = bar.menus[menu];
  if (item >= static_cast<int>(items.size()) || !items[item].defined) return nullptr;
  return &items[item];
}

// Menus are numbered from 1 and slot 0 stays unused. With no slots at all this gives -1, and loops
// from 1 to it do not run.
int MenuCount() {
  return static_cast<int>(Bar().menus.size()) - 1;
}

bool IsSeparator(const MenuEntry& e) {
  return e.text == "-";
}

// The access letter as a capital, or 0 when the 1-based position lies outside the text or on
// something other than a letter or digit.
char AccessLetter(const MenuEntry& e) {
  if (e.accessKeyPos < 1 || e.accessKeyPos > static_cast<int>(e.text.size())) return 0;
  const unsigned char c = e.text[e.accessKeyPos - 1];
  return std::isalnum(c) ? static_cast<char>(std::toupper(c)) : 0;
}

// Titles, separators and disabled items cannot be chosen; checked items can.
bool Selectable(int menu, int item) {
  const MenuEntry* e = Entry(menu, item);
  return e != nullptr && item > 0 && e->state != kItemDisabled && !IsSeparator(*e);
}

// The items of a menu in order (item numbers).
std::vector<int> Items(int menu) {
  std::vector<int> items;
  // Indexes without a check, so the menu must exist; Openable makes sure of that through Entry
  // first.
  const auto& entries = Bar().menus[menu];
  for (int i = 1; i < static_cast<int>(entries.size()); ++i) {
    if (entries[i].defined) items.push_back(i);
  }
  return items;
}

// A menu that can be opened: an enabled title with items under it.
bool Openable(int menu) {
  const MenuEntry* title = Entry(menu, 0);
  return title != nullptr && title->state != kItemDisabled && !Items(menu).empty();
}

void LayOut() {
  MenuBarState& bar = Bar();
  bar.titleCol.assign(bar.menus.size(), 0);
  int col = 2;
  for (int m = 1; m <= MenuCount(); ++m) {
    if (const MenuEntry* title = Entry(m, 0)) {
      bar.titleCol[m] = col;
      // One blank parts the titles: after a four-letter title at column 2 the next starts at 7.
      // Undefined titles take no room and keep column 0.
      col += static_cast<int>(title->text.size()) + 1;
    }
  }
}

int TitleCol(int menu) {
  MenuBarState& bar = Bar();
  // MenuDefineItem empties titleCol, so the sizes differ and the columns are worked out anew at
  // the next use.
  if (bar.titleCol.size() != bar.menus.size()) LayOut();
  return bar.titleCol[menu];
}

// The menu whose title (with a blank either side) covers the column, 0 for none.
int TitleAt(int col) {
  for (int m = 1; m <= MenuCount(); ++m) {
    const MenuEntry* title = Entry(m, 0);
    if (title == nullptr) continue;
    const int start = TitleCol(m);
    // Neighbours share the blank between them, and the menu on the left gets it: a four-letter
    // title at column 2 covers columns 1 to 6.
    if (col >= start - 1 && col <= start + static_cast<int>(title->text.size())) return m;
  }
  return 0;
}

void DrawEntryText(int row, int col, const MenuEntry& e, int fg, int bg, int highlight,
                   int lastCol) {
  WriteText(row, col, e.text, fg, bg, lastCol);
  // The letter is written a second time over the text, in the highlight colour. Disabled entries
  // show none.
  if (AccessLetter(e) != 0 && e.state != kItemDisabled) {
    WriteText(row, col + e.accessKeyPos - 1, e.text.substr(e.accessKeyPos - 1, 1), highlight, bg,
              lastCol);
  }
}

void DrawBar(int openMenu) {
  MenuBarState& bar = Bar();
  const MenuColours& c = bar.colours;
  // Lets MenuSetItemState know that there is a bar on the screen to redraw.
  bar.drawn = true;
  for (int col = 1; col <= kScreenCols; ++col) PutCell(kBarRow, col, U' ', c.fg, c.bg);
  for (int m = 1; m <= MenuCount(); ++m) {
    const MenuEntry* title = Entry(m, 0);
    if (title == nullptr) continue;
    const int col = TitleCol(m);
    if (m == openMenu) {
      const int end = col + static_cast<int>(title->text.size());
      for (int x = col - 1; x <= end; ++x) PutCell(kBarRow, x, U' ', c.cursorFg, c.cursorBg);
      DrawEntryText(kBarRow, col, *title, c.cursorFg, c.cursorBg, c.cursorHighlight, kScreenCols);
    } else {
      const int fg = title->state == kItemDisabled ? c.disabledFg : c.fg;
      DrawEntryText(kBarRow, col, *title, fg, c.bg, c.highlight, kScreenCols);
    }
  }
}

// The drop-down's interior: a mark column, the texts and one blank.
Area DropInterior(int menu) {
  const std::vector<int> items = Items(menu);
  int width = 0;
  for (int i : items) width = std::max(width, static_cast<int>(Entry(menu, i)->text.size()));
  // One column for the check mark on the left and one blank on the right.
  width += 2;
  int left = TitleCol(menu);
  // Moves a menu near the right edge to the left until its border fits on the last column. The
  // next line then keeps column 1 for the left border, and takes precedence if the menu is too
  // wide for both.
  left = std::min(left, kScreenCols - width);
  left = std::max(left, 2);
  return {kDropTop, left, kDropTop + static_cast<int>(items.size()) - 1, left + width - 1};
}

Area Outer(const Area& a) {
  return {a.top - 1, a.left - 1, a.bottom + 1, a.right + 1};
}

// cursor is an item number, not a row; 0 marks none. Rows follow the order of Items, so gaps in
// the numbering leave no empty rows. Each call repaints the whole box, which also clears the old
// cursor.
void DrawDropDown(int menu, int cursor) {
  const MenuColours& c = Bar().colours;
  const Area a = DropInterior(menu);
  const Area o = Outer(a);
  for (int x = a.left; x <= a.right; ++x) {
    PutCell(o.top, x, U'─', c.fg, c.bg);
    PutCell(o.bottom, x, U'─', c.fg, c.bg);
  }
  PutCell(o.top, o.left, U'┌', c.fg, c.bg);
  PutCell(o.top, o.right, U'┐', c.fg, c.bg);
  PutCell(o.bottom, o.left, U'└', c.fg, c.bg);
  PutCell(o.bottom, o.right, U'┘', c.fg, c.bg);
  const std::vector<int> items = Items(menu);
  for (int k = 0; k < static_cast<int>(items.size()); ++k) {
    const int row = a.top + k;
    const MenuEntry& e = *Entry(menu, items[k]);
    if (IsSeparator(e)) {
      PutCell(row, o.left, U'├', c.fg, c.bg);
      PutCell(row, o.right, U'┤', c.fg, c.bg);
      for (int x = a.left; x <= a.right; ++x) PutCell(row, x, U'─', c.fg, c.bg);
      continue;
    }
    PutCell(row, o.left, U'│', c.fg, c.bg);
    PutCell(row, o.right, U'│', c.fg, c.bg);
    const bool here = items[k] == cursor;
    const int bg = here ? c.cursorBg : c.bg;
    const int fg = here ? c.cursorFg : (e.state == kItemDisabled ? c.disabledFg : c.fg);
    for (int x = a.left; x <= a.right; ++x) PutCell(row, x, U' ', fg, bg);
    if (e.state == kItemChecked) PutCell(row, a.left, kCheckMark, fg, bg);
    DrawEntryText(row, a.left + 1, e, fg, bg, here ? c.cursorHighlight : c.highlight, a.right);
  }
}

// The next selectable item after item in the direction step, round the menu; 0 if none.
int StepItem(int menu, int item, int step) {
  const std::vector<int> items = Items(menu);
  const int n = static_cast<int>(items.size());
  int at = static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
  // An item not in the list, such as 0, starts just outside it, so the first step lands on the
  // first item going down or on the last going up.
  if (at == n) at = step > 0 ? -1 : n;
  for (int k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative in C++, hence the added n: from index 0 of 4,
    // a step of -1 gives -1, then 3. The last turn, k = n, tries the starting item itself.
    const int i = items[((at + step * k) % n + n) % n];
    if (Selectable(menu, i)) return i;
  }
  return 0;
}

// The next openable menu, round the bar, or menu itself if there is none. Numbers are shifted to
// 0-based for the remainder and back. Menu 0 with step 1 starts the search at menu 1.
int StepMenu(int menu, int step) {
  const int n = MenuCount();
  for (int k = 1; k <= n; ++k) {
    const int m = ((menu - 1 + step * k) % n + n) % n + 1;
    if (Openable(m)) return m;
  }
  return menu;
}

int MenuOfLetter(char letter) {
  for (int m = 1; m <= MenuCount(); ++m) {
    const MenuEntry* title = Entry(m, 0);
    if (title != nullptr && Openable(m) && AccessLetter(*title) == letter) return m;
  }
  return 0;
}

// Codes outside 1..126 give 0, which keeps special keys away from toupper.
char Upper(int key) {
  return (key > 0 && key < 127) ? static_cast<char>(std::toupper(key)) : 0;
}

// Only records the choice; the program collects it later through MenuQuery.
void Choose(int menu, int item) {
  MenuBarState& bar = Bar();
  bar.pending = true;
  bar.chosenMenu = menu;
  bar.chosenItem = item;
}

// Runs an open menu until an item is chosen or the menu is closed.
void RunMenu(int menu) {
  // Saved before the first drawing and with the frame included, so that RestoreArea can remove the
  // whole drop-down.
  SavedArea under = SaveArea(Outer(DropInterior(menu)));
  // Stays 0 when nothing in the menu is selectable. Enter then chooses nothing, and the menu stays
  // open.
  int cursor = StepItem(menu, 0, 1);
  auto switchTo = [&](int next) {
    if (next == menu || next == 0) return;
    // The old drop-down must go before the new area is saved; where the two overlap, its cells
    // would otherwise be saved as background and come back on closing.
    RestoreArea(under);
    menu = next;
    under = SaveArea(Outer(DropInterior(menu)));
    cursor = StepItem(menu, 0, 1);
  };
  HideTextCursor();
  int chosen = 0;
  bool open = true;
  while (open) {
    DrawBar(menu);
    DrawDropDown(menu, cursor);
    const std::optional<Event> e = NextInput(-1);
    if (!e) continue;
    if (e->kind == Event::kMouse) {
      const Area a = DropInterior(menu);
      if (e->row == kBarRow && Openable(TitleAt(e->col))) {
        // A click on the title of the menu already open changes nothing, as switchTo ignores the
        // same number.
        switchTo(TitleAt(e->col));
      } else if (e->row >= a.top && e->row <= a.bottom && e->col >= a.left - 1 &&
                 e->col <= a.right + 1) {
        // The area has one row for each entry of Items, so the row offset is a valid index. A
        // click on a separator or a disabled item leaves the menu open.
        const int item = Items(menu)[e->row - a.top];
        if (Selectable(menu, item)) chosen = item;
      } else {
        open = false;
      }
    } else if (e->alt) {
      switchTo(MenuOfLetter(Upper(e->key)));
    } else {
      switch (e->key) {
        case kKeyLeft:
          switchTo(StepMenu(menu, -1));
          break;
        case kKeyRight:
          switchTo(StepMenu(menu, 1));
          break;
        case kKeyUp:
          if (cursor != 0) cursor = StepItem(menu, cursor, -1);
          break;
        case kKeyDown:
          if (cursor != 0) cursor = StepItem(menu, cursor, 1);
          break;
        case kKeyEnter:
          chosen = cursor;
          break;
        case kKeyEsc:
          open = false;
          break;
        default: {
          const char letter = Upper(e->key);
          if (letter == 0 || !std::isalnum(static_cast<unsigned char>(letter))) break;
          bool refused = false;
          // The first selectable item with the letter wins, even behind a disabled one that shares
          // it. The bell rings only if every match was refused; a letter that matches nothing is
          // ignored silently.
          for (int item : Items(menu)) {
            if (AccessLetter(*Entry(menu, item)) != letter) continue;
            if (Selectable(menu, item)) {
              chosen = item;
              break;
            }
            refused = true;
          }
          if (chosen == 0 && refused) RefusedKeyBell();
          break;
        }
      }
    }
    if (chosen != 0) open = false;
  }
  // The screen is put back before the choice is recorded, and the bar is drawn again to take the
  // cursor colours off the open title.
  RestoreArea(under);
  DrawBar(0);
  if (chosen != 0) Choose(menu, chosen);
}

}  // namespace

namespace detail {

// Gives the menu the first look at an event. True means the event is used up, even if the user
// closed the menu without choosing or the bell rang; false leaves it to the caller. An opened menu
// runs its own input loop until it closes.
bool MenuTakesEvent(const Event& e) {
  if (!Bar().enabled) return false;
  if (e.kind == Event::kMouse) {
    if (e.row != kBarRow) return false;
    const int menu = TitleAt(e.col);
    if (!Openable(menu)) return false;
    RunMenu(menu);
    return true;
  }
  if (e.alt) {
    const int menu = MenuOfLetter(Upper(e.key));
    if (menu == 0) return false;
    RunMenu(menu);
    return true;
  }
  if (e.key == kKeyEsc) {
    // Finds the first openable menu. If there is none the result is 0, which Openable turns down.
    const int menu = StepMenu(0, 1);
    if (!Openable(menu)) return false;
    RunMenu(menu);
    return true;
  }
  for (int m = 1; m <= MenuCount(); ++m) {
    for (int item : Items(m)) {
      // The first item with this shortcut settles the matter: if it is disabled the bell rings,
      // and no later item is tried.
      if (Entry(m, item)->shortcut != e.key) continue;
      if (Selectable(m, item)) {
        Choose(m, item);
      } else {
        RefusedKeyBell();
      }
      return true;
    }
  }
  return false;
}

}  // namespace detail

void MenuInitialise() {
  // Also resets the colours, the enabled flag and a choice not yet collected, so set those up
  // after this call.
  Bar() = MenuBarState{};
}

// Adds or redefines an item; item 0 sets the title. The arrays grow as needed, and slots skipped
// on the way stay undefined, so the order of definition is free.
void MenuDefineItem(int menu, int item, int state, std::string_view text, int accessKeyPos) {
  if (menu < 1 || item < 0) return;
  MenuBarState& bar = Bar();
  if (menu >= static_cast<int>(bar.menus.size())) bar.menus.resize(menu + 1);
  auto& items = bar.menus[menu];
  if (item >= static_cast<int>(items.size())) items.resize(item + 1);
  MenuEntry& e = items[item];
  // Defining an item again keeps the shortcut set earlier by MenuSetShortcut.
  const int shortcut = e.shortcut;
  e = MenuEntry{true, state, std::string(text), accessKeyPos, shortcut};
  bar.titleCol.clear();
}

void MenuSetItemState(int menu, int item, int state) {
  if (MenuEntry* e = Entry(menu, item)) {
    e->state = state;
    // Only titles show on the bar. The state of any other item is read when its drop-down is next
    // drawn.
    if (item == 0 && Bar().drawn) DrawBar(0);
  }
}

// Gives -1 for an item that is not defined.
int MenuItemState(int menu, int item) {
  const MenuEntry* e = Entry(menu, item);
  return e != nullptr ? e->state : -1;
}

// The item must be defined first; for an undefined one the key is dropped.
void MenuSetShortcut(int menu, int item, int key) {
  if (MenuEntry* e = Entry(menu, item)) e->shortcut = key;
}

void MenuSetColours(int fg, int bg, int highlight, int disabledFg, int cursorFg, int cursorBg,
                    int cursorHighlight) {
  Bar().colours = {fg, bg, highlight, disabledFg, cursorFg, cursorBg, cursorHighlight};
}

void MenuPrepare() {
  LayOut();
}

void MenuDraw() {
  DrawBar(0);
}

void MenuEnable() {
  Bar().enabled = true;
}

void MenuPollKey() {
  // Waits a limited time for one event. One that the menu does not take is not kept for later.
  const std::optional<Event> e = NextInput(kMenuPollWaitMs);
  if (e) MenuTakesEvent(*e);
}

int MenuQuery(int kind) {
  MenuBarState& bar = Bar();
  switch (kind) {
    case 0:
      return bar.chosenMenu;
    case 1:
      return bar.chosenItem;
    case 2:
      // Reports each choice once: asking clears the flag, while kinds 0 and 1 go on giving the
      // last menu and item chosen.
      if (!bar.pending) return 0;
      bar.pending = false;
      return 1;
    default:
      return 0;
  }
}

}  // namespace veldaru::ui
