/*
 * Answers what a channel list needs to know of a radio model from the shared model table.
 */
#include "channel_lists/list_models.h"

#include "platform/files.h"
#include "programming/radio_models.h"

namespace veldaru {

std::optional<Int16> ListModelNamed(std::string_view name) {
  for (const RadioModelRow& model : kRadioModels) {
    if (SameNameIgnoringCase(name, model.name)) return model.radioModel;
  }
  return std::nullopt;
}

bool ModelHasLowPower(int radioModel) {
  return ModelRow(radioModel).txLowPower;
}

std::string PowerText(int radioModel, Int16 lowPower) {
  // The model is tested first, so a lowPower of kOn still gives an empty text where the setting
  // does not exist.
  if (!ModelHasLowPower(radioModel)) return "";
  return lowPower == kOn ? "Low" : "High";
}

}  // namespace veldaru
