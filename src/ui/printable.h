// The one guard between outside text and the terminal, the printer and standard
// error: text read from a data file, a directory listing or a radio may hold any byte,
// and a raw control byte (an escape sequence, a bell, a carriage return) written to a
// terminal would corrupt the screen or worse.
#pragma once

#include <string>
#include <string_view>

namespace veldaru::ui {

// True for the printable ASCII characters, 20h (blank) to 7Eh ("~").
bool IsPrintable(unsigned char byte);

// The text with every byte outside 20h..7Eh replaced by "?", one character for one
// byte, so that positions and lengths stay as they were.
std::string PrintableText(std::string_view text);

// The length of the UTF-8 sequence at text[i], 0 when none starts there (overlong forms,
// surrogates and code points above 10FFFF included).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i);

// The UTF-8 bytes of the character c, appended to out.
void EncodeUtf8(char32_t c, std::string& out);

// The text for a line of standard error: the printable ASCII characters and the UTF-8
// characters from A0h up kept as they are, every other byte (controls, bytes of no
// UTF-8 character) replaced by "?".
std::string PrintableLine(std::string_view text);

}  // namespace veldaru::ui
