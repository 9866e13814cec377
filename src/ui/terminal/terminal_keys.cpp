/*
 * Maps what curses reads to KeyParser input codes, key codes through one function and plain
 * characters through the other; neither keeps state, and unmatched input yields kInputNone.
 */
#include "ui/terminal/terminal_keys.h"

#include <ncurses.h>

#include "ui/backend.h"
#include "ui/terminal/key_parser.h"

namespace veldaru::ui {

// Lies just past KEY_MAX, the top of the range of curses' predefined key codes.
int CursesMouseIntroCode() {
  return KEY_MAX + 1;
}

int InputOfCursesKey(int keyCode) {
  // Relies on consecutive codes from kKeyF1 on: KEY_F(3) gives kKeyF1 + 2, while KEY_F(11) falls
  // through to kInputNone.
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(10)) return kKeyF1 + (keyCode - KEY_F(1));
  if (keyCode == KEY_MOUSE || keyCode == CursesMouseIntroCode()) return kInputMouseIntro;
  static const struct {
    int curses;
    int input;
  } kTable[] = {
      {KEY_UP, kKeyUp},          {KEY_DOWN, kKeyDown},
      {KEY_LEFT, kKeyLeft},      {KEY_RIGHT, kKeyRight},
      {KEY_HOME, kKeyHome},      {KEY_A1, kKeyHome},  // keypad corners with Num Lock off
      {KEY_END, kKeyEnd},        {KEY_C1, kKeyEnd},
      {KEY_PPAGE, kKeyPageUp},   {KEY_A3, kKeyPageUp},
      {KEY_NPAGE, kKeyPageDown}, {KEY_C3, kKeyPageDown},
      {KEY_BTAB, kKeyBackTab},   {KEY_DC, kKeyDelete},
      {KEY_IC, kKeyInsert},      {KEY_BACKSPACE, kKeyBackspace},
      {KEY_ENTER, kKeyEnter},    {KEY_RESIZE, kInputResize},
  };
  for (const auto& entry : kTable) {
    if (entry.curses == keyCode) return entry.input;
  }
  return kInputNone;
}

namespace {
constexpr int kCtrlZ = 26;
}  // namespace

int InputOfCharacter(int ch) {
  switch (ch) {
    case 8:
    case 127:
      return kKeyBackspace;
    case 10:
    case 13:
      return kKeyEnter;
    case kKeyTab:
    case kKeyEsc:
    case kKeyCtrlX:
      return ch;
    case kCtrlZ:
      return kInputSuspend;
    default:
      // 127 is already taken as Backspace above; negative values and those from 128 up are dropped
      // here.
      return ch >= 32 && ch < 127 ? ch : kInputNone;
  }
}

}  // namespace veldaru::ui
