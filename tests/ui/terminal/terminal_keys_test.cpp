/*
 * Checks with two tables how curses input becomes the toolkit's own codes: key codes go through
 * InputOfCursesKey, plain characters through InputOfCharacter, and the inputs listed without a
 * meaning must give kInputNone.
 */
#include "ui/terminal/terminal_keys.h"

#include <gtest/gtest.h>
#include <ncurses.h>

#include "ui/backend.h"
#include "ui/terminal/key_parser.h"

namespace veldaru::ui {
namespace {

// Function keys count up from kKeyF1, so F9 must give kKeyF1 + 8, while F0 and F11 lie just
// outside the range. The keypad corners A1 and C3 stand for Home and Page Down.
TEST(InputOfCursesKey, MapsTheLibrarysKeysToTheToolkitsCodes) {
  const struct {
    int curses, expected;
  } cases[] = {
      {KEY_F(1), kKeyF1},
      {KEY_F(2), kKeyF1 + 1},
      {KEY_F(9), kKeyF1 + 8},
      {KEY_F(10), kKeyF10},
      {KEY_F(11), kInputNone},
      {KEY_F(12), kInputNone},
      {KEY_F(0), kInputNone},
      {KEY_UP, kKeyUp},
      {KEY_DOWN, kKeyDown},
      {KEY_LEFT, kKeyLeft},
      {KEY_RIGHT, kKeyRight},
      {KEY_HOME, kKeyHome},
      {KEY_END, kKeyEnd},
      {KEY_PPAGE, kKeyPageUp},
      {KEY_NPAGE, kKeyPageDown},
      {KEY_BTAB, kKeyBackTab},
      {KEY_DC, kKeyDelete},
      {KEY_IC, kKeyInsert},
      {KEY_BACKSPACE, kKeyBackspace},
      {KEY_ENTER, kKeyEnter},
      {KEY_A1, kKeyHome},
      {KEY_C3, kKeyPageDown},
      {KEY_RESIZE, kInputResize},
      {KEY_MOUSE, kInputMouseIntro},
      {CursesMouseIntroCode(), kInputMouseIntro},
      {KEY_SLEFT, kInputNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InputOfCursesKey(c.curses), c.expected) << keyname(c.curses);
  }
}

// 8 and 127 both mean Backspace, 10 and 13 both Enter. kKeyF1 given as a character must yield
// kInputNone, so that a character cannot pass for a key code.
TEST(InputOfCharacter, KeepsPrintableAsciiAndTheControlKeysOnly) {
  const struct {
    int ch, expected;
  } cases[] = {
      {'a', 'a'},         {'Z', 'Z'},         {' ', ' '},           {'~', '~'},
      {'0', '0'},         {8, kKeyBackspace}, {127, kKeyBackspace}, {13, kKeyEnter},
      {10, kKeyEnter},    {9, kKeyTab},       {27, kKeyEsc},        {24, kKeyCtrlX},
      {0, kInputNone},    {3, kInputNone},    {7, kInputNone},      {26, kInputSuspend},
      {0x9B, kInputNone}, {0xE9, kInputNone}, {kKeyF1, kInputNone}, {0x20AC, kInputNone},
  };
  for (const auto& c : cases) EXPECT_EQ(InputOfCharacter(c.ch), c.expected) << c.ch;
}

}  // namespace
}  // namespace veldaru::ui
