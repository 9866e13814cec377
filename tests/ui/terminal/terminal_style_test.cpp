/*
 * Checks how a cell's DOS colours and character become what a terminal can show.
 * TerminalColoursFor picks 16, 8 or no colours from the terminal's colour and pair counts; StyleOf
 * turns a foreground and background into a pair number with bold and reverse, and
 * MonochromeColours reduces them to black, grey and white. GlyphOf picks the character to write.
 * The functions get plain values, so the tests need no terminal and share no state.
 */
#include "ui/terminal/terminal_style.h"

#include <gtest/gtest.h>

#include <set>

namespace veldaru::ui {
namespace {

// DOS keeps blue in bit 0 and red in bit 2, curses the other way round, so these two bits swap
// while bit 3, the brightness, stays: 9 (1001, bright blue) becomes 12 (1100).
TEST(CursesColour, SwapsBlueAndRedKeepsBrightness) {
  // DOS:      black blue green cyan red magenta brown grey, then the bright ones.
  // curses:   black red green yellow blue magenta cyan white.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(CursesColour(dos), expected[dos]) << dos;
}

TEST(ColourPair, GivesEveryCombinationItsOwnPairWithinTheTerminalsPairs) {
  for (int colours : {kTerminalColours8, kTerminalColours16}) {
    // A set drops duplicates, so colours * colours entries within 0 to colours * colours - 1 mean
    // that each number is used exactly once: 64 pairs for 8 colours, 256 for 16.
    std::set<int> pairs;
    for (int fg = 0; fg < colours; ++fg) {
      for (int bg = 0; bg < colours; ++bg) {
        const int pair = ColourPair(fg, bg, colours);
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, colours * colours);
        pairs.insert(pair);
      }
    }
    EXPECT_EQ(pairs.size(), static_cast<std::size_t>(colours * colours));
    // Pair 0 is the terminal's default, which the back end sets to this combination.
    EXPECT_EQ(ColourPair(colours - 1, 0, colours), 0);
  }
}

// 16 colours need 256 pairs and 8 need 64. With fewer pairs the choice drops a step: 16 colours
// with 64 pairs give 8, and 8 colours with 32 pairs give none.
TEST(TerminalColoursFor, NeedsEnoughPairsForTheColours) {
  const struct {
    int colors, pairs, expected;
  } cases[] = {
      {256, 65536, 16}, {16, 256, 16}, {16, 64, 8}, {8, 64, 8}, {8, 32, 0}, {0, 0, 0}, {2, 2, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalColoursFor(c.colors, c.pairs), c.expected) << c.colors << " " << c.pairs;
  }
}

TEST(StyleOf, MapsDosColoursToPairsAndBold) {
  const struct {
    int fg, bg, colours;
    bool mono;
    int cursesFg, cursesBg;  // the pair expected, in curses colour numbers
    bool bold, reverse;
  } cases[] = {
      {15, 1, 16, false, 15, 4, false, false},   // colour desktop: white on blue
      {0, 7, 16, false, 0, 7, false, false},     // menu bar
      {4, 7, 16, false, 1, 7, false, false},     // red access letter
      {12, 0, 16, false, 9, 0, false, false},    // bright red
      {14, 9, 16, false, 11, 12, false, false},  // yellow on bright blue
      {15, 1, 8, false, 7, 4, true, false},      // 8 colours: bright by bold
      {14, 9, 8, false, 3, 4, true, false},      // bright background falls back to dark
      {7, 4, 8, false, 7, 1, false, false},
      {15, 1, 16, true, 15, 0, false, false},  // monochrome: blue background is black
      {14, 3, 16, true, 15, 0, false, false},
      {15, 0, 8, true, 7, 0, true, false},  // monochrome white on 8 colours
      {0, 7, 8, true, 0, 7, false, false},
  };
  for (const auto& c : cases) {
    // Taking the pair from ColourPair lets the table hold readable colour numbers. With 8 colours,
    // 14 on 9 loses its brightness to become 6 on 1 plus bold, which is 3 on 4 in curses numbers.
    const CellStyle expected{ColourPair(c.cursesFg, c.cursesBg, c.colours), c.bold, c.reverse};
    EXPECT_EQ(StyleOf(c.fg, c.bg, c.colours, c.mono), expected)
        << c.fg << " on " << c.bg << ", " << c.colours << " colours, mono " << c.mono;
  }
}

// The pair stays 0 here. A bright foreground shows as bold and a background of 7 or 15 as reverse,
// while blue behind white leaves only the bold.
TEST(StyleOf, WithoutColoursUsesReverseAndBold) {
  const struct {
    int fg, bg;
    bool bold, reverse;
  } cases[] = {
      {7, 0, false, false}, {15, 0, true, false}, {0, 7, false, true},
      {15, 7, true, true},  {15, 1, true, false}, {1, 15, false, true},
  };
  for (const auto& c : cases) {
    const CellStyle expected{0, c.bold, c.reverse};
    EXPECT_EQ(StyleOf(c.fg, c.bg, kTerminalNoColour, false), expected) << c.fg << " on " << c.bg;
  }
}

TEST(MonochromeColours, UsesBlackGreyAndWhiteAndKeepsTextVisible) {
  const struct {
    int fg, bg;
    MonoColours expected;
  } cases[] = {
      {15, 0, {15, 0}},  // desktop
      {0, 7, {0, 7}},    // menu text
      {15, 7, {15, 7}},  // menu highlight
      {8, 7, {15, 7}},   // disabled item: dark grey would vanish on grey
      {7, 7, {7, 7}},    // grey on grey was blank and stays so
      {0, 0, {0, 0}},   {1, 0, {7, 0}},  {8, 0, {7, 0}},
      {12, 4, {15, 0}}, {4, 15, {0, 7}}, {14, 11, {15, 7}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MonochromeColours(c.fg, c.bg), c.expected) << c.fg << " on " << c.bg;
  }
  // Beyond the table, all 256 combinations must stay within the three shades, and two different
  // DOS colours must not end up the same; only text that was already blank may stay so.
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      const MonoColours mono = MonochromeColours(fg, bg);
      EXPECT_TRUE(mono.fg == 0 || mono.fg == 7 || mono.fg == 15) << fg << " on " << bg;
      EXPECT_TRUE(mono.bg == 0 || mono.bg == 7) << fg << " on " << bg;
      if (fg != bg) {
        EXPECT_NE(mono.fg, mono.bg) << fg << " on " << bg << " became invisible";
      }
    }
  }
}

// Sent as they are, control codes could act on the terminal: 0x1B and 0x9B both start escape
// sequences. 0xD800 is a surrogate and 0x110000 lies past the last Unicode code point, so neither
// is a character.
TEST(GlyphOf, NeverPassesControlCharacters) {
  const char32_t controls[] = {0x00, 0x07, 0x08, 0x09, 0x0A, 0x0D,   0x1B,
                               0x1F, 0x7F, 0x80, 0x9B, 0x9F, 0xD800, 0x110000};
  for (char32_t ch : controls) {
    EXPECT_EQ(GlyphOf(ch, true), (Glyph{U'?', 0})) << std::hex << static_cast<unsigned>(ch);
    EXPECT_EQ(GlyphOf(ch, false), (Glyph{U'?', 0})) << std::hex << static_cast<unsigned>(ch);
  }
}

// The glyph's second member is the letter in the terminal's line-drawing set, or 0 where the
// character itself is written. Double lines share the letters of single ones, so ═ gives q just as
// ─ does. Without UTF-8, é and √ fall back to ? and *.
TEST(GlyphOf, WritesUnicodeOnUtf8AndLineDrawingElsewhere) {
  const struct {
    char32_t ch;
    bool utf8;
    Glyph expected;
  } cases[] = {
      {U'A', false, {U'A', 0}},   {U' ', false, {U' ', 0}},   {U'~', true, {U'~', 0}},
      {U'─', true, {U'─', 0}},    {U'╔', true, {U'╔', 0}},    {U'é', true, {U'é', 0}},
      {0xA0, true, {0xA0, 0}},    {0xFF, true, {0xFF, 0}},    {U'─', false, {U'─', 'q'}},
      {U'│', false, {U'│', 'x'}}, {U'┌', false, {U'┌', 'l'}}, {U'┐', false, {U'┐', 'k'}},
      {U'└', false, {U'└', 'm'}}, {U'┘', false, {U'┘', 'j'}}, {U'├', false, {U'├', 't'}},
      {U'┤', false, {U'┤', 'u'}}, {U'┬', false, {U'┬', 'w'}}, {U'┴', false, {U'┴', 'v'}},
      {U'┼', false, {U'┼', 'n'}}, {U'═', false, {U'═', 'q'}}, {U'║', false, {U'║', 'x'}},
      {U'╔', false, {U'╔', 'l'}}, {U'╗', false, {U'╗', 'k'}}, {U'╚', false, {U'╚', 'm'}},
      {U'╝', false, {U'╝', 'j'}}, {U'╟', false, {U'╟', 't'}}, {U'╢', false, {U'╢', 'u'}},
      {U'▒', false, {U'▒', 'a'}}, {U'█', false, {U'█', '0'}}, {U'↑', false, {U'↑', '-'}},
      {U'é', false, {U'?', 0}},   {U'√', false, {U'*', 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlyphOf(c.ch, c.utf8), c.expected)
        << std::hex << static_cast<unsigned>(c.ch) << " utf8 " << c.utf8;
  }
}

}  // namespace
}  // namespace veldaru::ui
