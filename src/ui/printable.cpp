/*
 * Filters the text byte by byte on a copy, so a multi-byte character becomes several "?".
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

}  // namespace veldaru::ui
