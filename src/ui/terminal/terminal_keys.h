// The codes that the terminal library delivers, as input codes of the KeyParser.
#pragma once

namespace veldaru::ui {

// A code that the back end handles itself: the terminal changed its size.
constexpr int kInputResize = -3;
// A code that the back end handles itself: Ctrl-Z, suspend the program.
constexpr int kInputSuspend = -4;
// A code that is no key of the toolkit and is dropped.
constexpr int kInputNone = 0;

// A function key code of the terminal library (KEY_F(1), KEY_UP, KEY_BTAB, ...; the
// library's KEY_MOUSE and the back end's own code for "Esc [ <" both become
// kInputMouseIntro).
int InputOfCursesKey(int keyCode);

// A character read from the terminal: printable ASCII as it is, Backspace whether the
// terminal sends 8 or 127, Enter whether it sends 13 or 10, Tab, Esc and Ctrl-X; Ctrl-Z
// as kInputSuspend; every other control character and every character beyond ASCII is
// dropped.
int InputOfCharacter(int ch);

// The code the back end defines for "Esc [ <", the start of an SGR mouse report.
int CursesMouseIntroCode();

}  // namespace veldaru::ui
