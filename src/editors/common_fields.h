// The value fields of the common data dialogs: which setting of the working copy a field
// shows, how, and by which rule [+/-] steps it. Each dialog lists its fields in a table
// beside its DialogTable.
#pragma once

#include <span>

#include "dialogs/declared_dialog.h"
#include "dialogs/show_value.h"
#include "programming/common_rules.h"
#include "programming/programming_data.h"

namespace veldaru {

struct CommonValue {
  int field = 0;                         // the field's number in the dialog's table
  int kind = 0;                          // the ValueList kind ShowValue draws it as
  int width = 0;                         // ShowValue's width
  Int16 CommonData::*index = nullptr;    // the setting, for every kind but Tenths
  double CommonData::*number = nullptr;  // the setting, for Tenths
  const WholeStep* wholeStep = nullptr;  // the [+/-] rule, where the dialog steps it so
  const TenthsStep* tenthsStep = nullptr;
};

// The value of that field; nullptr when there is none.
const CommonValue* ValueOf(std::span<const CommonValue> values, int field);

// Draws the value at its field's place.
void ShowCommonValue(int highlight, const DialogTable& dialog, const CommonValue& value,
                     const CommonData& w);

// Draws a field's name and, when it has one, its value; field 0 draws nothing.
void ShowCommonField(int highlight, const DialogTable& dialog, std::span<const CommonValue> values,
                     int field, const CommonData& w);

// One [+/-] step of the value by its rule; false (and nothing changed) when it has none.
bool StepCommonValue(const CommonValue& value, int key, CommonData& w);

// The settings of the values from one copy into another: what an "OK" stores.
void StoreCommonValues(std::span<const CommonValue> values, const CommonData& from, CommonData& to);

// A dialog of common values while it is open: its table and values, the working copy it
// edits and its focus.
struct CommonDialog {
  const DialogTable& table;
  std::span<const CommonValue> values;
  CommonData w;
  DialogFocus focus = {};
  int last = 0;  // the last field of the Up/Down ring

  // The focused field's name and value, marked or not.
  void Mark(int colours) const { ShowCommonField(colours, table, values, focus.field, w); }
  // A field's value alone.
  void ShowValueOf(int colours, int field) const {
    if (const CommonValue* v = ValueOf(values, field)) ShowCommonValue(colours, table, *v, w);
  }
  // One [+/-] step of the focused field's value by its rule, shown marked.
  void Step(int key) {
    const CommonValue* v = ValueOf(values, focus.field);
    if (v == nullptr) return;
    StepCommonValue(*v, key, w);
    ShowCommonValue(kHighlightColours, table, *v, w);
  }
};

}  // namespace veldaru
