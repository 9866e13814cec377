#include "editors/common_fields.h"

#include "dialogs/show_value.h"

namespace veldaru {

const CommonValue* ValueOf(std::span<const CommonValue> values, int field) {
  for (const CommonValue& v : values) {
    if (v.field == field) return &v;
  }
  return nullptr;
}

void ShowCommonValue(int highlight, const DialogTable& dialog, const CommonValue& value,
                     const CommonData& w) {
  const DialogField* f = FieldOf(dialog, value.field);
  if (f == nullptr) return;
  const int index = value.index != nullptr ? w.*value.index : 0;
  const double number = value.number != nullptr ? w.*value.number : 0.0;
  ShowValue(highlight, value.kind, f->row, f->column, value.width, index, number);
}

void ShowCommonField(int highlight, const DialogTable& dialog, std::span<const CommonValue> values,
                     int field, const CommonData& w) {
  if (field == 0) return;
  ShowLabel(highlight, dialog, field);
  // A field without a value row, such as an "EDIT" marker, gets only its name drawn.
  if (const CommonValue* v = ValueOf(values, field)) ShowCommonValue(highlight, dialog, *v, w);
}

bool StepCommonValue(const CommonValue& value, int key, CommonData& w) {
  if (value.wholeStep != nullptr && value.index != nullptr) {
    w.*value.index = StepWhole(w.*value.index, key, *value.wholeStep);
    return true;
  }
  if (value.tenthsStep != nullptr && value.number != nullptr) {
    w.*value.number = StepTenths(w.*value.number, key, *value.tenthsStep);
    return true;
  }
  return false;
}

void StoreCommonValues(std::span<const CommonValue> values, const CommonData& from,
                       CommonData& to) {
  // Copying only the listed settings, not the whole struct, keeps what a sub-dialog stored in the
  // destination while this working copy was open.
  for (const CommonValue& v : values) {
    if (v.index != nullptr) to.*v.index = from.*v.index;
    if (v.number != nullptr) to.*v.number = from.*v.number;
  }
}

}  // namespace veldaru
