// What differs between the radio models in a channel list, from the table of models: the
// name --model takes and what the Power column says.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "programming/programming_data.h"

namespace veldaru {

// The model named "ZQ118" or "WM5270" (any letter case); nothing for another name.
std::optional<Int16> ListModelNamed(std::string_view name);

// Whether the model has the TX low power setting.
bool ModelHasLowPower(int radioModel);

// The Power column of a channel: "Low" with TX low power, else "High" on a model that
// has the setting and "" on one that has not.
std::string PowerText(int radioModel, Int16 lowPower);

}  // namespace veldaru
