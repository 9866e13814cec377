// How a cell of the DOS screen is shown on a curses terminal: its colour pair and
// attributes, and the character actually written. Pure, so that the tables are tested
// without a terminal.
#pragma once

#include <cstdint>

namespace veldaru::ui {

// Colours the terminal offers to the back end: 16 (bright colours of their own),
// 8 (bright foregrounds by bold), or 0 (no colour: grey backgrounds by reverse video).
constexpr int kTerminalColours16 = 16;
constexpr int kTerminalColours8 = 8;
constexpr int kTerminalNoColour = 0;

// The colour count the back end uses on a terminal with these COLORS and COLOR_PAIRS.
int TerminalColoursFor(int colors, int colorPairs);

// The curses colour number of a DOS colour 0-15: curses counts red as 1 and blue as 4,
// DOS the other way round, so bits 0 and 2 swap; bit 3 (bright) stays.
int CursesColour(int dosColour);

// The pair number of a curses foreground and background, for `colours` 8 or 16. Every
// pair 0 .. colours*colours-1 is used once; pair 0, which curses keeps for the
// terminal's default, is the brightest foreground on black and is set to just that.
int ColourPair(int cursesFg, int cursesBg, int colours);

struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

// Monochrome mode shows black (0), grey (7) and white (15) only. Light backgrounds
// (grey, white and the bright colours) and the background of black text become grey,
// all others black; on grey, text is black, or white where it was dark grey or bright;
// on black it is grey, or white where it was bright. Text that differed from its
// background never vanishes; text that did not stays blank.
struct MonoColours {
  int fg;
  int bg;
  bool operator==(const MonoColours&) const = default;
};
MonoColours MonochromeColours(int fg, int bg);

// The curses pair and attributes of a cell with DOS colours fg and bg.
CellStyle StyleOf(int fg, int bg, int colours, bool monochrome);

// The character written for a cell. Control characters (below 32, 127 and 128-159),
// surrogates and values beyond Unicode never reach the terminal: they are shown as "?".
// Without a UTF-8 locale, box lines, blocks and arrows are drawn with the terminal's
// line-drawing set (acs holds the VT100 letter of the glyph) and any other non-ASCII
// character as "?".
struct Glyph {
  char32_t ch;
  char acs;  // 0, or the letter of the alternate character set
  bool operator==(const Glyph&) const = default;
};
Glyph GlyphOf(char32_t ch, bool utf8);

// The VT100 line-drawing letter that stands for a Unicode character, 0 for none.
char AcsLetterOf(char32_t ch);

}  // namespace veldaru::ui
