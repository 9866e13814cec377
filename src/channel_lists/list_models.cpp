#include "channel_lists/list_models.h"

#include "platform/files.h"

namespace veldaru {

namespace {

struct ListModel {
  Int16 radioModel;
  std::string_view name;
  bool lowPower;  // TX low power is a setting of the model
};

constexpr ListModel kListModels[] = {
    {kZq118, "ZQ118", true},
    {kWm5270, "WM5270", false},
};

}  // namespace

std::optional<Int16> ListModelNamed(std::string_view name) {
  for (const ListModel& model : kListModels) {
    if (SameNameIgnoringCase(name, model.name)) return model.radioModel;
  }
  return std::nullopt;
}

bool ModelHasLowPower(int radioModel) {
  for (const ListModel& model : kListModels) {
    if (model.radioModel == radioModel) return model.lowPower;
  }
  return false;
}

std::string PowerText(int radioModel, Int16 lowPower) {
  if (!ModelHasLowPower(radioModel)) return "";
  return lowPower == kOn ? "Low" : "High";
}

}  // namespace veldaru
