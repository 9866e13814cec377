// The toolkit's one state and the drawing helpers its parts share. Only the toolkit's
// own sources include this; screens use ui/toolkit.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/backend.h"
#include "ui/edit_buffer.h"
#include "ui/toolkit.h"

namespace veldaru::ui::detail {

// A rectangle of screen cells, inclusive.
struct Area {
  int top = 1;
  int left = 1;
  int bottom = 0;
  int right = 0;
};

struct SavedArea {
  Area area;
  std::vector<Cell> cells;
};

struct Button {
  int number = 0;
  int state = kButtonNormal;
  std::string label;
  int row = 0;  // window position of the first cell
  int col = 0;
  int lastRow = 0;
  int width = 0;
};

struct EditField {
  int number = 0;
  int row = 0;
  int col = 0;
  int fg = 0;
  int bg = 0;
  int visibleLength = 1;
  int offset = 0;  // first character shown when the text is wider than the field
  EditBuffer buffer;
};

struct Window {
  int handle = 0;
  int top = 1;  // interior, screen rows and columns
  int left = 1;
  int bottom = kScreenRows;
  int right = kScreenCols;
  int textFg = 7;
  int textBg = 0;
  int frameFg = 7;
  int frameBg = 0;
  int highlight = 15;
  bool modal = true;
  int borderKind = 1;
  TextColours current;
  int textRow = 1;
  int textCol = 1;
  SavedArea under;
  std::vector<Button> buttons;
  std::vector<EditField> fields;
  int activeField = 0;  // the field last given the focus in a typing mode
};

struct MenuEntry {
  bool defined = false;
  int state = kItemEnabled;
  std::string text;
  int accessKeyPos = 0;
  int shortcut = 0;
};

struct MenuColours {
  int fg = 0;
  int bg = 7;
  int highlight = 4;
  int disabledFg = 8;
  int cursorFg = 15;
  int cursorBg = 0;
  int cursorHighlight = 12;
};

struct MenuBarState {
  std::vector<std::vector<MenuEntry>> menus;  // [menu][item]; [0] unused, item 0 the title
  std::vector<int> titleCol;                  // screen column of each title's text
  MenuColours colours;
  bool enabled = false;
  bool drawn = false;
  bool pending = false;
  int chosenMenu = 0;
  int chosenItem = 0;
};

struct Toolkit {
  Backend* backend = nullptr;
  void (*stopHandler)() = nullptr;
  ScreenGrid grid;
  bool changed = true;
  TextColours desktop{7, 0};
  bool monochrome = false;
  Window screen;                // the desktop, current while no window is open
  std::vector<Window> windows;  // bottom to top
  int lastEvent = 0;
  int lastButton = 0;
  int lastField = 0;
  MenuBarState menu;
  bool lastKeyRefused = false;  // the event before this one was a key refused
  bool inBurst = false;         // this event follows a refused key without a pause
};

Toolkit& State();

Window& Current();
Window* FindWindow(int handle);

// Cells outside the screen are passed over.
void PutCell(int row, int col, char32_t ch, int fg, int bg);
// Writes text from (row, col) up to column lastCol, through the printable filter.
void WriteText(int row, int col, std::string_view text, int fg, int bg, int lastCol);
void FillArea(const Area& area, char32_t ch, int fg, int bg);

// The text cursor of the focused edit field.
void ShowTextCursor(int row, int col);
void HideTextCursor();

SavedArea SaveArea(const Area& area);
void RestoreArea(const SavedArea& saved);

// Opens a window for the toolkit's own boxes (handles above 10), as OpenDialogWindow.
void OpenWindow(int handle, Area interior, TextColours text, TextColours frame, int highlight,
                bool modal, int borderKind, std::string_view title);
constexpr int kAlertWindow = 101;
constexpr int kListWindow = 102;

void DrawButton(const Window& w, const Button& b);
Button MakeButton(int number, int state, std::string_view label, int row, int col, int lastRow,
                  int right);
bool Hits(const Window& w, const Button& b, int row, int col);

// The toolkit's own colours, by display mode.
TextColours BoxColours();
TextColours BoxFrameColours();
TextColours ButtonColours(int state);
TextColours ListCursorColours();
// The selected text of the focused edit field.
TextColours SelectionColours();

// The next input event, the screen shown first; timeoutMs as Backend::NextEvent.
std::optional<Event> NextInput(int timeoutMs);

// The bell for a key that is refused (a full field, a character the mode does not take,
// a menu item that cannot be chosen). A burst of refused keys (a paste, a held key)
// rings once: at its first key, not at a key refused right after another one.
void RefusedKeyBell();

// The menu bar's part of an event while no menu is open: true when it took the event
// (a menu was opened, perhaps closed again, or a short-cut was pressed).
bool MenuTakesEvent(const Event& e);

}  // namespace veldaru::ui::detail
