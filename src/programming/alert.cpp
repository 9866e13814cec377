/*
 * Turns "|"-separated text into a single line, with one blank between parts.
 */
#include "programming/alert.h"

namespace veldaru {

std::string AlertAsLine(std::string_view text) {
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    // Empty parts add no blank: "A||B|" gives "A B".
    if (!part.empty()) {
      if (!line.empty()) line += " ";
      line += part;
    }
    start = end + 1;
  }
  return line;
}

}  // namespace veldaru
