#include "ui/printable.h"

#include <gtest/gtest.h>

namespace veldaru::ui {
namespace {

TEST(PrintableText, ControlAndHighBytesBecomeQuestionMarks) {
  struct Case {
    unsigned char byte;
    char shown;
  };
  const Case cases[] = {
      {0x00, '?'}, {0x07, '?'}, {0x08, '?'}, {0x09, '?'}, {0x0A, '?'}, {0x0D, '?'}, {0x1B, '?'},
      {0x7F, '?'}, {0x80, '?'}, {0x9B, '?'}, {0xFF, '?'}, {0x20, ' '}, {0x41, 'A'}, {0x7E, '~'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    const std::string text = std::string("<") + static_cast<char>(c.byte) + ">";
    EXPECT_EQ(PrintableText(text), std::string("<") + c.shown + ">");
  }
}

TEST(PrintableText, KeepsLengthSoColumnsStay) {
  // Eight bytes in, eight out: ESC, CR and LF each become one mark, while [2J stays.
  const std::string text("A\x1b[2J\r\nB", 8);
  EXPECT_EQ(PrintableText(text), "A?[2J??B");
}

// A line of standard error keeps UTF-8 characters ("Café", "€") as they are; a control,
// the C1 controls in UTF-8 and a byte of no UTF-8 character (an escape, a lone E9h, an
// overlong form) become "?".
TEST(PrintableLine, KeepsUtf8CharactersAndReplacesControlsAndStrayBytes) {
  EXPECT_EQ(PrintableLine("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xBB"),
            "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xBB");
  EXPECT_EQ(PrintableLine("a\x1b[2J\tb\xC2\x9B"
                          "1m\xE9\xC0\xAF\r\n"),
            "a?[2J?b??1m?????");
}

}  // namespace
}  // namespace veldaru::ui
