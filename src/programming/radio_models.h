// The radio models the program prepares data for, one row each: every place that treats
// a model in its own way (the data file, the memory image, the report, compare, the
// editors) reads the model's row. The editors' screens take the rows a model has from
// its battery save and TX low power, and number them in order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "programming/alert.h"
#include "programming/programming_data.h"

namespace veldaru {

// Where CHANNEL DATA puts the focus when a channel is EMERGENCY without an emergency
// code ("Please enter the EMERGENCY code").
enum class MissingCodeFocus { kAniEmergency, kEmergencyCode };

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
  MissingCodeFocus missingCodeFocus;
};

// clang-format off
inline constexpr RadioModelRow kRadioModels[] = {
  // model    name      marker    VHF   UHF   battery low    Time Out Timer    DTMF              Emergency Code    focus without
  //                                          save    power  window            window            alert             a code
  {kZq118,  "ZQ118",  "ZQ118",  0x90, 0x91, true,   true,  {10, 32, 15, 76}, {14, 25, 23, 78}, {19, 24, 23, 77}, MissingCodeFocus::kAniEmergency},
  {kWm5270, "WM5270", "WM5270", 0x98, 0x99, false,  false, {9, 32, 14, 76},  {13, 25, 22, 78}, {18, 24, 22, 77}, MissingCodeFocus::kEmergencyCode},
};
// clang-format on

// The models the lookups below search: kRadioModels, or the list of a ScopedRadioModels
// while one lives.
std::span<const RadioModelRow> RadioModels();

// For the tests: while it lives, the lookups search models (which may hold a model of the
// tests' own) in place of kRadioModels.
class ScopedRadioModels {
 public:
  explicit ScopedRadioModels(std::span<const RadioModelRow> models);
  ~ScopedRadioModels();
  ScopedRadioModels(const ScopedRadioModels&) = delete;
  ScopedRadioModels& operator=(const ScopedRadioModels&) = delete;

 private:
  std::span<const RadioModelRow> before_;
};

// True when the model has what feature says (&RadioModelRow::batterySave ...); every
// model has nullptr.
bool ModelHas(const RadioModelRow& model, bool RadioModelRow::*feature);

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
