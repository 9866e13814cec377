/*
 * Turns a cell's DOS colours and character into what curses can draw. StyleOf reduces the colours
 * to the monochrome set where needed, then to the colour count, and computes the pair; GlyphOf
 * chooses the character separately. Pairs must be set up with the same ColourPair formula and
 * colour count, or cells show wrong colours.
 */
#include "ui/terminal/terminal_style.h"

namespace veldaru::ui {

int TerminalColoursFor(int colors, int colorPairs) {
  // Each foreground and background combination needs its own pair, so 16 colours with only 64
  // pairs fall back to 8.
  if (colors >= 16 && colorPairs >= 16 * 16) return kTerminalColours16;
  if (colors >= 8 && colorPairs >= 8 * 8) return kTerminalColours8;
  return kTerminalNoColour;
}

int CursesColour(int dosColour) {
  const int c = dosColour & 15;
  // DOS 12 (1100) keeps bit 3 and moves bit 2 to bit 0, giving 9.
  return (c & 0b1010) | ((c & 1) << 2) | ((c >> 2) & 1);
}

int ColourPair(int cursesFg, int cursesBg, int colours) {
  // With 8 colours, foreground 1 on background 4 is 4 * 8 + (7 - 1) = 38.
  return cursesBg * colours + (colours - 1 - cursesFg);
}

MonoColours MonochromeColours(int fg, int bg) {
  fg &= 15;
  bg &= 15;
  // Black text keeps a background to stand on; otherwise only light colours are grey.
  const bool greyBg = bg == 7 || bg >= 9 || (fg == 0 && bg != 0);
  const int monoBg = greyBg ? 7 : 0;
  if (fg == bg) return {monoBg, monoBg};  // blank on purpose: stays blank
  if (!greyBg) return {fg >= 9 ? 15 : 7, 0};
  return {fg <= 7 ? 0 : 15, 7};
}

CellStyle StyleOf(int fg, int bg, int colours, bool monochrome) {
  fg &= 15;
  bg &= 15;
  // After this reduction bg is 0 or 7, so the colourless branch need only test for 7.
  if (monochrome || colours == kTerminalNoColour) {
    const MonoColours mono = MonochromeColours(fg, bg);
    fg = mono.fg;
    bg = mono.bg;
  }
  CellStyle style;
  if (colours == kTerminalNoColour) {
    // Only attributes: grey backgrounds by reverse video, white by bold.
    style.reverse = bg == 7;
    style.bold = fg == 15;
    return style;
  }
  if (colours == kTerminalColours8) {
    // Bold is read before the mask drops bit 3: foreground 12 becomes bold 4, but background 12
    // becomes plain 4.
    style.bold = fg >= 8;
    fg &= 7;
    bg &= 7;
  }
  style.pair = ColourPair(CursesColour(fg), CursesColour(bg), colours);
  return style;
}

char AcsLetterOf(char32_t ch) {
  static const struct {
    char32_t ch;
    char acs;
  } kTable[] = {
      {U'─', 'q'}, {U'━', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'┃', 'x'}, {U'║', 'x'}, {U'┌', 'l'},
      {U'╒', 'l'}, {U'╓', 'l'}, {U'╔', 'l'}, {U'┐', 'k'}, {U'╕', 'k'}, {U'╖', 'k'}, {U'╗', 'k'},
      {U'└', 'm'}, {U'╘', 'm'}, {U'╙', 'm'}, {U'╚', 'm'}, {U'┘', 'j'}, {U'╛', 'j'}, {U'╜', 'j'},
      {U'╝', 'j'}, {U'├', 't'}, {U'╞', 't'}, {U'╟', 't'}, {U'╠', 't'}, {U'┤', 'u'}, {U'╡', 'u'},
      {U'╢', 'u'}, {U'╣', 'u'}, {U'┬', 'w'}, {U'╤', 'w'}, {U'╥', 'w'}, {U'╦', 'w'}, {U'┴', 'v'},
      {U'╧', 'v'}, {U'╨', 'v'}, {U'╩', 'v'}, {U'┼', 'n'}, {U'╪', 'n'}, {U'╫', 'n'}, {U'╬', 'n'},
      {U'█', '0'}, {U'▓', 'a'}, {U'▒', 'a'}, {U'░', 'h'}, {U'↑', '-'}, {U'▲', '-'}, {U'↓', '.'},
      {U'▼', '.'}, {U'→', '+'}, {U'►', '+'}, {U'←', ','}, {U'◄', ','}, {U'·', '~'}, {U'•', '~'},
      {U'°', 'f'}, {U'±', 'g'}, {U'≤', 'y'}, {U'≥', 'z'}, {U'◆', '`'},
  };
  for (const auto& entry : kTable) {
    if (entry.ch == ch) return entry.acs;
  }
  return 0;
}

Glyph GlyphOf(char32_t ch, bool utf8) {
  const bool control = ch < 32 || (ch >= 127 && ch < 160);
  const bool invalid = (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF;
  if (control || invalid) return {U'?', 0};
  if (utf8 || ch < 127) return {ch, 0};
  const char acs = AcsLetterOf(ch);
  // The original character is kept beside the letter; a nonzero acs marks the line-drawing case.
  if (acs != 0) return {ch, acs};
  if (ch == U'√') return {U'*', 0};  // the menu's check mark, where no line set has one
  return {U'?', 0};
}

}  // namespace veldaru::ui
