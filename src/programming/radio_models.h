// The radio models the program prepares data for, one row each: every place that treats
// a model in its own way (the data file, the memory image, the report, compare, the
// editors) reads the model's row. The rows of a model's own screens stand in the tables
// of its editors.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "programming/alert.h"
#include "programming/programming_data.h"

namespace veldaru {

struct RadioModelRow {
  Int16 radioModel;        // the value `radioModel` holds
  const char* name;        // as the prompts, reports and backup names give it
  const char* fileMarker;  // the first line of its data files, blanks aside
  std::uint8_t vhfCode;    // the model and band code of the image's header block
  std::uint8_t uhfCode;
  bool batterySave;  // COMMON DATA has its Battery Save Timer row, the report its lines
  bool txLowPower;   // CHANNEL DATA has its TX Low Power setting, the report its part
  // The windows that open below a row of COMMON DATA or CHANNEL DATA: each sits one row
  // higher where a row above it is missing.
  Rect timeOutTimerWindow;
  Rect dtmfWindow;
  Rect emergencyCodeAlert;
};

// clang-format off
inline constexpr RadioModelRow kRadioModels[] = {
  // model    name      marker    VHF   UHF   battery low    Time Out Timer    DTMF              Emergency Code
  //                                          save    power  window            window            alert
  {kZq118,  "ZQ118",  "ZQ118",  0x90, 0x91, true,   true,  {10, 32, 15, 76}, {14, 25, 23, 78}, {19, 24, 23, 77}},
  {kWm5270, "WM5270", "WM5270", 0x98, 0x99, false,  false, {9, 32, 14, 76},  {13, 25, 22, 78}, {18, 24, 22, 77}},
};
// clang-format on

// The row of a radioModel; a value that names no model reads as the WM5270.
const RadioModelRow& ModelRow(int radioModel);

// The row whose data file marker the text is; none for any other text.
const RadioModelRow* ModelOfMarker(std::string_view marker);

// True when the bytes begin with a model's data file marker.
bool StartsWithModelMarker(std::string_view bytes);

// The header block's model and band code of a model and band; the band other than UHF is
// VHF.
std::uint8_t ImageCode(int radioModel, int freqBand);

struct ModelAndBand {
  Int16 radioModel;
  Int16 freqBand;
};
// The model and band of a header code: a code that no row holds reads as a WM5270 UHF.
ModelAndBand ModelOfImageCode(std::uint8_t code);

// "UHF" for band 1, "VHF" for any other value.
const char* BandName(int freqBand);

}  // namespace veldaru
