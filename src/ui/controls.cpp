// Push buttons, edit fields and the dialog loop of the current window.
#include <algorithm>

#include "ui/toolkit_state.h"

namespace veldaru::ui {

namespace detail {

// The right edge can widen a button beyond its label but not narrow it, and a lastRow above row
// counts as row. "OK" at column 10 is 4 cells wide with right 0 and 11 with right 20.
Button MakeButton(int number, int state, std::string_view label, int row, int col, int lastRow,
                  int right) {
  Button b;
  b.number = number;
  b.state = state;
  b.label = std::string(label);
  b.row = row;
  b.col = col;
  b.lastRow = std::max(row, lastRow);
  b.width = std::max(static_cast<int>(label.size()) + 2, right - col + 1);
  return b;
}

void DrawButton(const Window& w, const Button& b) {
  const TextColours c = ButtonColours(b.state);
  std::string face = " " + b.label + " ";
  // Blanks fill the face to the button's full width, so its colours reach as far as Hits accepts a
  // click, unless the window's edge cuts them off.
  face.resize(b.width, ' ');
  WriteText(w.top - 1 + b.row, w.left - 1 + b.col, face, c.fg, c.bg, w.right);
}

// The click is a screen position while the button's place is 1-based within the window, hence the
// - 1. Rows count down to lastRow, although the face is drawn on the first one only.
bool Hits(const Window& w, const Button& b, int row, int col) {
  const int top = w.top - 1 + b.row;
  const int left = w.left - 1 + b.col;
  return row >= top && row <= w.top - 1 + b.lastRow && col >= left && col < left + b.width;
}

}  // namespace detail

using namespace detail;

namespace {

Button* FindButton(Window& w, int number) {
  for (Button& b : w.buttons) {
    if (b.number == number) return &b;
  }
  return nullptr;
}

EditField* FindField(Window& w, int number) {
  for (EditField& f : w.fields) {
    if (f.number == number) return &f;
  }
  return nullptr;
}

// Two zeros mean that the field has no colours of its own and takes the window's. The focus swaps
// foreground and background.
TextColours FieldColours(const Window& w, const EditField& f, bool focused) {
  TextColours c =
      (f.fg == 0 && f.bg == 0) ? TextColours{w.textFg, w.textBg} : TextColours{f.fg, f.bg};
  if (focused) std::swap(c.fg, c.bg);
  return c;
}

void DrawField(const Window& w, const EditField& f, bool focused) {
  const TextColours c = FieldColours(w, f, focused);
  std::string shown = DisplayText(f.buffer);
  // Cuts off what is scrolled out on the left, then trims or pads to the visible length, so that
  // leftovers of a longer text are overwritten.
  shown.erase(0, std::min<size_t>(f.offset, shown.size()));
  shown.resize(f.visibleLength, ' ');
  const int row = w.top - 1 + f.row;
  const int col = w.left - 1 + f.col;
  const int last = std::min(w.right, col + f.visibleLength - 1);
  WriteText(row, col, shown, c.fg, c.bg, last);
  // The selection is counted from the start of the text, so the scrolled part comes off; a result
  // of 0 or less marks nothing.
  const int selected = focused ? SelectedLength(f.buffer) - f.offset : 0;
  if (selected > 0) {
    const TextColours s = SelectionColours();
    WriteText(row, col, shown.substr(0, selected), s.fg, s.bg, last);
  }
}

// The field that was being edited loses the focus.
void LeaveActiveField(Window& w) {
  if (EditField* left = FindField(w, w.activeField)) {
    // Must come before the drawing, as it drops the selection and lays a fixed point text out
    // afresh. The offset of 0 then shows the text from its start.
    EndEditing(left->buffer);
    left->offset = 0;
    DrawField(w, *left, false);
  }
  w.activeField = 0;
}

// Scrolls just far enough to show the cursor. With 5 visible cells and the cursor at 7, an offset
// of 0 becomes 3 and the cursor stands on the last cell.
void KeepCursorInView(EditField& f) {
  const int cursor = f.buffer.cursor;
  if (cursor < f.offset) f.offset = cursor;
  if (cursor - f.offset >= f.visibleLength) f.offset = cursor - f.visibleLength + 1;
  // A cursor standing behind a full field stays on its last cell.
  if (cursor >= f.buffer.maxLength && f.buffer.maxLength >= f.visibleLength) {
    // With 10 places, 5 of them visible, and the cursor at 10, the offset goes from 6 back to 5,
    // so that no cell is spent on the position behind the end.
    f.offset = std::max(0, f.buffer.maxLength - f.visibleLength);
  }
}

void ShowCursor(const Window& w, const EditField& f) {
  // A cursor behind the last visible cell is held on that cell.
  const int inField = std::min(f.buffer.cursor - f.offset, f.visibleLength - 1);
  ShowTextCursor(w.top - 1 + f.row, w.left - 1 + f.col + std::max(0, inField));
}

// Left, Right, + and - become events in the keys-only mode alone. The result 0 means no event, and
// RunDialog goes on waiting.
int KeyEvent(int key, int mode) {
  const bool keysOnly = mode == kModeKeysOnly;
  switch (key) {
    case kKeyEnter:
      return kEventEnter;
    case kKeyTab:
      return kEventTab;
    case kKeyBackTab:
      return kEventShiftTab;
    case kKeyEsc:
      return kEventEsc;
    case kKeyUp:
      return kEventUp;
    case kKeyDown:
      return kEventDown;
    case kKeyLeft:
      return keysOnly ? kEventLeft : 0;
    case kKeyRight:
      return keysOnly ? kEventRight : 0;
    case ' ':
      return kEventSpace;
    case kKeyHome:
      return kEventHome;
    case kKeyEnd:
      return kEventEnd;
    case kKeyPageUp:
      return kEventPageUp;
    case kKeyPageDown:
      return kEventPageDown;
    case '+':
      return keysOnly ? kEventPlus : 0;
    case '-':
      return keysOnly ? kEventMinus : 0;
    default:
      return 0;
  }
}

// The event of a left-button click in the window, 0 when it hit no control.
int ClickEvent(Window& w, const Event& e, EditField* focused) {
  Toolkit& s = State();
  // Buttons are tested before fields, so a button wins where the two overlap.
  for (const Button& b : w.buttons) {
    if (Hits(w, b, e.row, e.col)) {
      s.lastButton = b.number;
      return kEventButton;
    }
  }
  for (EditField& f : w.fields) {
    const int row = w.top - 1 + f.row;
    const int left = w.left - 1 + f.col;
    if (e.row == row && e.col >= left && e.col < left + f.visibleLength) {
      if (&f == focused) {
        // A click into the field being edited also drops the selection, so that the next character
        // no longer replaces the whole text.
        f.buffer.fresh = false;
        // A fixed point text fills its whole length, so the cursor stops on the last place. In
        // other texts it may stand just behind the last character, where typing appends.
        const int limit = f.buffer.mode == kModeFixedPoint ? f.buffer.maxLength - 1
                                                           : static_cast<int>(f.buffer.text.size());
        f.buffer.cursor = std::clamp(f.offset + e.col - left, 0, std::max(limit, 0));
        // The point is not a place to type on: with it at index 3, a click on cell 3 puts the
        // cursor at 4.
        if (f.buffer.cursor == f.buffer.pointIndex) ++f.buffer.cursor;
      }
      s.lastField = f.number;
      return kEventField;
    }
  }
  return 0;
}

}  // namespace

void AddButton(int handle, int state, std::string_view label, int top, int left, int bottom,
               int right, int kind) {
  (void)kind;  // every button is a push button
  Window& w = Current();
  // An earlier button of this number goes first, so that FindButton has a single match.
  RemoveButton(handle);
  w.buttons.push_back(MakeButton(handle, state, label, top, left, bottom, right));
  DrawButton(w, w.buttons.back());
}

int ButtonState(int handle) {
  const Button* b = FindButton(Current(), handle);
  return b != nullptr ? b->state : 0;
}

void SetButtonState(int handle, int state) {
  Window& w = Current();
  if (Button* b = FindButton(w, handle)) {
    b->state = state;
    DrawButton(w, *b);
  }
}

void RemoveButton(int handle) {
  auto& buttons = Current().buttons;
  // Handle 0 stands for all buttons. Removal only changes the list; the faces stay on the screen
  // until something is drawn over them.
  if (handle == 0) {
    buttons.clear();
    return;
  }
  std::erase_if(buttons, [handle](const Button& b) { return b.number == handle; });
}

void AddEditField(int handle, std::string_view text, int row, int col, int fg, int bg,
                  int visibleLength, int maxLength) {
  Window& w = Current();
  RemoveEditField(handle);
  EditField f;
  f.number = handle;
  f.row = row;
  f.col = col;
  f.fg = fg;
  f.bg = bg;
  f.visibleLength = std::max(visibleLength, 1);
  f.buffer = MakeEditBuffer(text, maxLength);
  w.fields.push_back(f);
  // A blank field draws nothing here and first shows when RunDialog gives it the focus.
  if (text.find_first_not_of(' ') != std::string_view::npos) DrawField(w, w.fields.back(), false);
}

std::string EditFieldText(int handle) {
  const EditField* f = FindField(Current(), handle);
  return f != nullptr ? FieldText(f->buffer) : std::string();
}

// Goes back to a field with its text kept and nothing selected. Because activeField and the mode
// are set here, a RunDialog call with the same two skips BeginEditing, which would select the text
// for replacement.
void ReturnToField(int handle, int inputMode, int pointPos) {
  Window& w = Current();
  EditField* f = FindField(w, handle);
  if (f == nullptr || !IsTypingMode(inputMode)) return;
  if (w.activeField != handle) LeaveActiveField(w);
  ResumeEditing(f->buffer, inputMode, pointPos);
  f->offset = 0;
  w.activeField = handle;
}

void RemoveEditField(int handle) {
  Window& w = Current();
  // Cleared along with the field, or a new one under the same handle would count as already being
  // edited and RunDialog would not begin it.
  if (handle == 0 || handle == w.activeField) w.activeField = 0;
  if (handle == 0) {
    w.fields.clear();
    return;
  }
  std::erase_if(w.fields, [handle](const EditField& f) { return f.number == handle; });
}

int RunDialog(int button, int field, int inputMode, int pointPos) {
  (void)button;  // a focused push button takes no keys of its own
  Toolkit& s = State();
  Window& w = Current();
  EditField* f = IsTypingMode(inputMode) ? FindField(w, field) : nullptr;
  if (w.activeField != 0 && (f == nullptr || w.activeField != field)) LeaveActiveField(w);
  // The same field in the same mode keeps its cursor and selection between calls, so a caller can
  // handle an event and come back.
  if (f != nullptr && (w.activeField != field || f->buffer.mode != inputMode)) {
    BeginEditing(f->buffer, inputMode, pointPos);
    f->offset = 0;
    w.activeField = field;
  }
  for (;;) {
    if (f != nullptr) {
      KeepCursorInView(*f);
      DrawField(w, *f, true);
      ShowCursor(w, *f);
    } else {
      HideTextCursor();
    }
    const std::optional<Event> e = NextInput(-1);
    if (!e) continue;
    int event = 0;
    if (e->kind == Event::kMouse) {
      // Row 1 belongs to the menu bar unless the window is modal. An input the menu takes without
      // leaving a choice pending gives 0, and the loop goes on.
      if (!w.modal && e->row == 1 && MenuTakesEvent(*e)) {
        event = s.menu.pending ? kEventMenu : 0;
      } else {
        event = ClickEvent(w, *e, f);
      }
    } else if (!w.modal && (e->alt || e->key != kKeyEsc) && MenuTakesEvent(*e)) {
      event = s.menu.pending ? kEventMenu : 0;
    } else if (!e->alt) {
      // The field has first call on a key. Only one it does not want can become an event; a
      // refused one changes nothing.
      const int taken = f != nullptr ? EditKey(f->buffer, e->key) : kKeyNotMine;
      if (taken == kKeyRefused) RefusedKeyBell();
      if (taken == kKeyNotMine) event = KeyEvent(e->key, inputMode);
    }
    if (event != 0) {
      s.lastEvent = event;
      HideTextCursor();
      return event;
    }
  }
}

// The button and field numbers stay from the last click that hit one, so they tell something new
// only after a button or field event.
int DialogEvent(int kind) {
  const Toolkit& s = State();
  switch (kind) {
    case 0:
      return s.lastEvent;
    case 1:
      return s.lastButton;
    case 2:
      return s.lastField;
    default:
      return 0;
  }
}

}  // namespace veldaru::ui
