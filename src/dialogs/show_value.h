// The value texts and field labels of the editors, drawn into the current window.
#pragma once

#include <string>

namespace veldaru {

// Label families, by dialog.
constexpr int kChannelCountLabels = 1;
constexpr int kCommonDataLabels = 2;
constexpr int kBatterySaveLabels = 3;
constexpr int kTimeOutTimerLabels = 4;
constexpr int kDtmfLabels = 5;
constexpr int kChannelDataLabels = 6;

constexpr int kNormalColours = 1;
constexpr int kHighlightColours = 2;  // the window's text colours swapped

// Writes one value of a ValueList kind at (row, column) of the current window: first
// width + 3 blanks in the window's colours, then the value's text, swapped colours when
// highlight is 2. Neither runs past the window's right edge. index is the value for
// kinds 1 and 3 to 13, number the value for kind 2.
void ShowValue(int highlight, int kind, int row, int column, int width, int index, double number);

struct LabelPlace {
  int row = 0;
  int column = 0;
  std::string name;  // empty: the field has no label to draw
};

// Where a field's label name stands in its dialog, for a radio model; toneType is the
// tone type of the channel side that fields 14 (RX) and 15 (TX) of the channel data
// family belong to.
LabelPlace LabelOf(int family, int field, int radioModel, int toneType);

// Redraws the name part of a field's label in the window's text colours (highlight 1)
// or with them swapped (2). The model is programmingData.radioModel; toneType matters
// only to fields 14 and 15 of the channel data family, which name the RX or TX tone
// ("RX Tone", "TX Tone" for CTCSS, "DCS Code" for the DCS types).
void ShowLabel(int highlight, int family, int field, int toneType = 0);

}  // namespace veldaru
