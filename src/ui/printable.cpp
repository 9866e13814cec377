/*
 * Decides which bytes of outside text may be shown, and encodes and recognises UTF-8.
 * PrintableText works byte by byte and keeps the length, whereas PrintableLine uses Utf8SequenceAt
 * to let whole characters through.
 */
#include "ui/printable.h"

namespace veldaru::ui {

bool IsPrintable(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x7E;
}

std::string PrintableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (!IsPrintable(static_cast<unsigned char>(c))) c = '?';
  }
  return out;
}

// i must be less than text.size(), as the first byte is read without a check. Any byte below 80h,
// controls included, gives 1.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(i);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 could only start overlong forms, so the two-byte range begins at C2.
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    // The limits on the second byte shut out overlong forms (E0, F0), surrogates (ED) and values
    // above 10FFFF (F4).
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text gives 0 before any byte past the end is read.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

// Six bits go into each byte after the first: U+2500 becomes E2 94 80. The value itself is not
// checked.
void EncodeUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string PrintableLine(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, i);
    const auto first = static_cast<unsigned char>(text[i]);
    // C2 80 to C2 9F are the control characters 80h to 9Fh.
    const bool control =
        length == 2 && first == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (length > 1 && !control) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += IsPrintable(first) ? static_cast<char>(first) : '?';
      ++i;
    }
  }
  return out;
}

}  // namespace veldaru::ui
