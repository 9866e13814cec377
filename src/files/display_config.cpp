/*
 * Keeps the display mode as one number line in a small text file. Both directions reduce the value
 * to one of two, so any number but 0 becomes -1. A file that is missing or does not read gives
 * monochrome, with no error passed on.
 */
#include "files/display_config.h"

#include "programming/decimal_text.h"

namespace veldaru {

namespace {

constexpr Int16 kColour = -1;
constexpr Int16 kMonochrome = 0;
constexpr std::size_t kConfigBytesMax = 64 * 1024;

}  // namespace

std::string DisplayConfigText(Int16 colourDisplay) {
  return NumberField(colourDisplay != kMonochrome ? kColour : kMonochrome) + "\r\n";
}

Int16 DisplayModeOfConfig(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return kMonochrome;
  std::string_view line = text.substr(first);
  line = line.substr(0, line.find_first_of("\r\n"));
  const auto value = ReadLeadingReal(line);
  // Compared as a real, not cut to a whole number first, so "0.5" means colour.
  return value && *value != 0.0 ? kColour : kMonochrome;
}

Int16 LoadDisplayMode(const std::string& directory) {
  const FoundFile found = FindFileIgnoringCase(directory, kDisplayConfigName);
  if (!found.result.ok()) return kMonochrome;
  const FileContents contents = ReadWholeFile(directory + "/" + found.name, kConfigBytesMax);
  return contents.result.ok() ? DisplayModeOfConfig(contents.bytes) : kMonochrome;
}

FileResult StoreDisplayMode(const std::string& directory, Int16 colourDisplay) {
  return ReplaceFile(directory + "/" + std::string(kDisplayConfigName),
                     DisplayConfigText(colourDisplay));
}

}  // namespace veldaru
