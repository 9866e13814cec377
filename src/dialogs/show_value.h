// The value texts and field labels of the editors, drawn into the current window.
#pragma once

#include <string_view>

#include "dialogs/declared_dialog.h"

namespace veldaru {

constexpr int kNormalColours = 1;
constexpr int kHighlightColours = 2;  // the window's text colours swapped

// Writes one value of a ValueList kind at (row, column) of the current window: first
// width + 3 blanks in the window's colours, then the value's text, swapped colours when
// highlight is 2. Neither runs past the window's right edge. index is the value for
// kinds 1 and 3 to 13, number the value for kind 2.
void ShowValue(int highlight, int kind, int row, int column, int width, int index, double number);

// Redraws the name part of a field's label (the label without its key hint and colon) in
// the window's text colours (highlight 1) or with them swapped (2), at the label's place.
// family is the dialog's table; the field is the one of the radio model in use. A field
// whose label names one of several things (the RX tone or DCS code) is given the name to
// draw; a field without a name draws nothing.
void ShowLabel(int highlight, const DialogTable& family, int field, std::string_view name = {});

}  // namespace veldaru
