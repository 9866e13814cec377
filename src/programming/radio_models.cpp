/*
 * Finds model rows by radio model, file marker or image code. The lookups read one shared span, so
 * ScopedRadioModels changes what they find by replacing it. An unknown model or code falls back to
 * the WM5270.
 */
#include "programming/radio_models.h"

namespace veldaru {

namespace {

std::span<const RadioModelRow> modelsInUse = kRadioModels;

}  // namespace

std::span<const RadioModelRow> RadioModels() {
  return modelsInUse;
}

// Remembers the list in force before it, so nested instances must end in reverse order. The span
// does not own its rows: the array behind it must outlive this object.
ScopedRadioModels::ScopedRadioModels(std::span<const RadioModelRow> models) : before_(modelsInUse) {
  modelsInUse = models;
}

ScopedRadioModels::~ScopedRadioModels() {
  modelsInUse = before_;
}

bool ModelHas(const RadioModelRow& model, bool RadioModelRow::*feature) {
  return feature == nullptr || model.*feature;
}

const RadioModelRow& ModelRow(int radioModel) {
  for (const RadioModelRow& row : RadioModels()) {
    if (row.radioModel == radioModel) return row;
  }
  // Taken from the built-in table even while a scoped list is in force, so that list need not hold
  // a WM5270.
  return kRadioModels[1];
}

const RadioModelRow* ModelOfMarker(std::string_view marker) {
  for (const RadioModelRow& row : RadioModels()) {
    if (row.fileMarker == marker) return &row;
  }
  return nullptr;
}

bool StartsWithModelMarker(std::string_view bytes) {
  for (const RadioModelRow& row : RadioModels()) {
    if (bytes.starts_with(std::string_view(row.fileMarker))) return true;
  }
  return false;
}

std::uint8_t ImageCode(int radioModel, int freqBand) {
  const RadioModelRow& row = ModelRow(radioModel);
  return freqBand == kUhf ? row.uhfCode : row.vhfCode;
}

ModelAndBand ModelOfImageCode(std::uint8_t code) {
  for (const RadioModelRow& row : RadioModels()) {
    if (code == row.vhfCode) return {row.radioModel, kVhf};
    if (code == row.uhfCode) return {row.radioModel, kUhf};
  }
  return {kWm5270, kUhf};
}

const char* BandName(int freqBand) {
  return freqBand == kUhf ? "UHF" : "VHF";
}

}  // namespace veldaru
