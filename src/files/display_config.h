// The display mode kept between runs in "DISPLAY.CFG": one number line, -1 for colour,
// 0 for monochrome, in the number form of data files.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "programming/programming_data.h"

namespace veldaru {

constexpr std::string_view kDisplayConfigName = "DISPLAY.CFG";

// "-1 \r\n" for colour (any colourDisplay but 0), " 0 \r\n" for monochrome.
std::string DisplayConfigText(Int16 colourDisplay);

// The mode of a configuration text: its first number (blanks and line ends before it
// skipped, a blank, comma or line end after it, a real taken as well as a whole number)
// is colour (-1) unless it is 0. No readable number means monochrome (0).
Int16 DisplayModeOfConfig(std::string_view text);

// The mode kept in the directory's "DISPLAY.CFG", found in any letter case; monochrome
// when there is none or it does not read.
Int16 LoadDisplayMode(const std::string& directory);

// Replaces the directory's "DISPLAY.CFG" (written under that name) atomically.
FileResult StoreDisplayMode(const std::string& directory, Int16 colourDisplay);

}  // namespace veldaru
