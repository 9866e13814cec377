// The COMMON DATA window (Data menu, Common Data, F9): the settings that apply to all
// groups. It edits working copies of its eight values and stores them on "OK"; the times
// behind the battery save and time-out timer switches and the DTMF settings are edited
// in the dialogs that its "EDIT" markers open, which store their own values.
#include <string>
#include <string_view>

#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_turn.h"
#include "dialogs/help_screens.h"
#include "dialogs/show_value.h"
#include "editors/common_editors.h"
#include "editors/common_fields.h"
#include "programming/value_tables.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr HelpTopic kHelpTopic = HelpTopic::kCommonData;

// The "EDIT" markers have fixed numbers, after the value fields of either model.
constexpr int kBatterySaveEdit = 10;
constexpr int kTimeOutEdit = 11;
constexpr int kDtmfEdit = 12;

constexpr int kLabelColumn = 3;
constexpr int kValueColumn = 33;
constexpr int kEditColumn = 41;
constexpr int kEditWidth = 4;
constexpr int kEditBlanks = 5;  // what is written over an "EDIT" that goes
constexpr int kRowBlanks = 43;  // what is written over the PRI CH Delay Time row that goes

constexpr std::string_view kBatterySaveLabel = "Battery Save Timer  [space] :";
constexpr std::string_view kTimeOutLabel = "Time Out Timer      [space] :";
constexpr std::string_view kScanResumeLabel = "Scan Resume Time      [+/-] :         sec.";
constexpr std::string_view kTxScanClearLabel = "TX Scan Clear       [space] :";
constexpr std::string_view kReverseBurstLabel = "CTCSS Reverse Burst [space] :";
constexpr std::string_view kDtmfLabel = "DTMF                        :";
constexpr std::string_view kDualWatchLabel = "Dual Watch Pause    [space] :";
constexpr std::string_view kPriChDelayLabel = "PRI CH Delay Time     [+/-] :         sec.";

// A value field k stands on row k + 1: its label at column 3, its value (the zone the
// mouse selects, zone characters wide) at column 33.
constexpr DialogField Row(int field, int zone, std::string_view label, std::string_view name,
                          int model, bool optional = false) {
  return {field,        field + 1, kValueColumn, zone,  ui::kModeKeysOnly, 0, field + 1,
          kLabelColumn, label,     name,         model, optional};
}

// An "EDIT" marker stands on its owner's row while the owner is ON.
constexpr DialogField Edit(int number, int row, int model) {
  return {number, row,    kEditColumn, kEditWidth, ui::kModeKeysOnly, 0, row, kEditColumn,
          "EDIT", "EDIT", model,       true};
}

constexpr int kRules[] = {10};
constexpr DialogText kTexts[] = {{0, 18, "COMMON DATA"}};
constexpr DialogField kFields[] = {
    Row(1, 5, kBatterySaveLabel, "Battery Save Timer", kZq118),
    Row(2, 5, kTimeOutLabel, "Time Out Timer", kZq118),
    Row(3, 6, kScanResumeLabel, "Scan Resume Time", kZq118),
    Row(4, 5, kTxScanClearLabel, "TX Scan Clear", kZq118),
    Row(5, 5, kReverseBurstLabel, "CTCSS Reverse Burst", kZq118),
    Row(6, 5, kDtmfLabel, "DTMF", kZq118),
    Row(7, 9, kDualWatchLabel, "Dual Watch Pause", kZq118),
    Row(8, 6, kPriChDelayLabel, "PRI CH Delay Time", kZq118, true),
    Edit(kBatterySaveEdit, 2, kZq118),
    Edit(kTimeOutEdit, 3, kZq118),
    Edit(kDtmfEdit, 7, kZq118),
    // The WM5270 has no battery save: the rows below it move up one.
    Row(1, 5, kTimeOutLabel, "Time Out Timer", kWm5270),
    Row(2, 6, kScanResumeLabel, "Scan Resume Time", kWm5270),
    Row(3, 5, kTxScanClearLabel, "TX Scan Clear", kWm5270),
    Row(4, 5, kReverseBurstLabel, "CTCSS Reverse Burst", kWm5270),
    Row(5, 5, kDtmfLabel, "DTMF", kWm5270),
    Row(6, 9, kDualWatchLabel, "Dual Watch Pause", kWm5270),
    Row(7, 6, kPriChDelayLabel, "PRI CH Delay Time", kWm5270, true),
    Edit(kTimeOutEdit, 2, kWm5270),
    Edit(kDtmfEdit, 6, kWm5270),
};
constexpr DialogButton kButtons[] = {
    {kOk, "OK", 11, 7},
    {kCancel, "Cancel", 11, 18},
    {kHelp, "Help", 11, 33},
};
constexpr DialogTable kCommonData = {{6, 3, 17, 50}, kRules, kTexts, kFields, kButtons};

constexpr CommonValue Switch(int field, Int16 CommonData::*setting, int model) {
  return {field, kOffOnList, 3, setting, nullptr, nullptr, nullptr, model};
}
constexpr CommonValue Seconds(int field, double CommonData::*setting, int width,
                              const TenthsStep* step, int model) {
  return {field, kTenthsList, width, nullptr, setting, nullptr, step, model};
}
constexpr CommonValue DualWatch(int field, int model) {
  return {field, kDualWatchPauseList, 8, &CommonData::dualWatchPause, nullptr, nullptr, nullptr,
          model};
}

constexpr CommonValue kValues[] = {
    Switch(1, &CommonData::batterySaveTimer, kZq118),
    Switch(2, &CommonData::timeOutTimer, kZq118),
    Seconds(3, &CommonData::scanResumeTime, 4, &kScanResumeStep, kZq118),
    Switch(4, &CommonData::txScanClear, kZq118),
    Switch(5, &CommonData::ctcssReverseBurst, kZq118),
    Switch(6, &CommonData::dtmf, kZq118),
    DualWatch(7, kZq118),
    Seconds(8, &CommonData::priChDelayTime, 5, &kPriChDelayStep, kZq118),
    Switch(1, &CommonData::timeOutTimer, kWm5270),
    Seconds(2, &CommonData::scanResumeTime, 4, &kScanResumeStep, kWm5270),
    Switch(3, &CommonData::txScanClear, kWm5270),
    Switch(4, &CommonData::ctcssReverseBurst, kWm5270),
    Switch(5, &CommonData::dtmf, kWm5270),
    DualWatch(6, kWm5270),
    Seconds(7, &CommonData::priChDelayTime, 5, &kPriChDelayStep, kWm5270),
};

// Each "EDIT" marker, the switch that owns it and the dialog it opens.
struct EditMarker {
  int number;
  Int16 CommonData::*owner;
  void (*open)();
};
constexpr EditMarker kEditMarkers[] = {
    {kBatterySaveEdit, &CommonData::batterySaveTimer, EditBatterySave},
    {kTimeOutEdit, &CommonData::timeOutTimer, EditTimeOutTimer},
    {kDtmfEdit, &CommonData::dtmf, EditDtmf},
};

bool IsOn(Int16 value) {
  return value != kOff;  // as " ON " is shown for anything but OFF
}

bool IsBusyChannel(Int16 dualWatchPause) {
  return dualWatchPause != kPriorityChannelPause;  // as " Busy CH. " is shown
}

// The field that shows a setting, for the radio model in use; 0 when none does.
int FieldShowing(Int16 CommonData::*setting) {
  for (const CommonValue& v : kValues) {
    if (v.index == setting && ServesModelInUse(v)) return v.field;
  }
  return 0;
}

int FieldShowing(double CommonData::*setting) {
  for (const CommonValue& v : kValues) {
    if (v.number == setting && ServesModelInUse(v)) return v.field;
  }
  return 0;
}

// The marker that a field owns, for the radio model in use; nullptr when it owns none.
const EditMarker* MarkerOwnedBy(int field) {
  const CommonValue* v = ValueOf(kValues, field);
  if (v == nullptr) return nullptr;
  for (const EditMarker& m : kEditMarkers) {
    if (m.owner == v->index && FieldOf(kCommonData, m.number) != nullptr) return &m;
  }
  return nullptr;
}

void WriteBlanks(int row, int column, int count) {
  ui::PlaceText(row, column);
  ui::PutText(ui::kPutCut, std::string(count, ' '));
}

// The value fields on screen end at last: the PRI CH Delay Time row comes and goes.
using CommonEditor = CommonDialog;

void AddEditMarker(const EditMarker& m) {
  DrawFieldLabel(kCommonData, m.number);
  AddField(kCommonData, m.number, " ");
}

// The sub-dialog of the marker that has the focus; then its owner has it again.
void RunSubDialog(CommonEditor& e, const EditMarker& m, int owner) {
  m.open();
  ShowLabel(kNormalColours, kCommonData, m.number);
  e.focus.field = owner;
  e.Mark(kHighlightColours);
}

// From the owner field: its name stays marked while its "EDIT" has the focus.
void OpenEdit(CommonEditor& e, const EditMarker& m) {
  const int owner = e.focus.field;
  e.ShowValueOf(kNormalColours, owner);
  e.focus.field = m.number;
  ShowLabel(kHighlightColours, kCommonData, m.number);
  RunSubDialog(e, m, owner);
}

void ShowPriChDelayRow(CommonEditor& e) {
  const int field = FieldShowing(&CommonData::priChDelayTime);
  e.last = field;
  DrawFieldLabel(kCommonData, field);
  AddField(kCommonData, field, " ");
  e.ShowValueOf(kNormalColours, field);
}

void HidePriChDelayRow(CommonEditor& e) {
  const int field = FieldShowing(&CommonData::priChDelayTime);
  ui::RemoveEditField(field);
  WriteBlanks(FieldOf(kCommonData, field)->labelRow, kLabelColumn, kRowBlanks);
  e.last = field - 1;
}

// Space: the switches change between their two states; DTMF and the two times do not.
void Toggle(CommonEditor& e) {
  const CommonValue* v = ValueOf(kValues, e.focus.field);
  if (v == nullptr || v->index == nullptr || v->index == &CommonData::dtmf) return;
  Int16& value = e.w.*v->index;
  if (v->index == &CommonData::dualWatchPause) {
    value = IsBusyChannel(value) ? kPriorityChannelPause : kBusyChannelPause;
    e.ShowValueOf(kHighlightColours, e.focus.field);
    if (IsBusyChannel(value)) {
      ShowPriChDelayRow(e);
    } else {
      HidePriChDelayRow(e);
    }
    return;
  }
  value = IsOn(value) ? kOff : kOn;
  e.ShowValueOf(kHighlightColours, e.focus.field);
  const EditMarker* m = MarkerOwnedBy(e.focus.field);
  if (m == nullptr) return;
  if (IsOn(value)) {
    // Turning a timer on leads straight into its dialog.
    AddEditMarker(*m);
    OpenEdit(e, *m);
  } else {
    const DialogField* marker = FieldOf(kCommonData, m->number);
    WriteBlanks(marker->labelRow, marker->labelColumn, kEditBlanks);
    ui::RemoveEditField(m->number);
  }
}

// A click on an "EDIT" marker opens its dialog.
void Clicked(CommonEditor& e) {
  for (const EditMarker& m : kEditMarkers) {
    if (m.number == e.focus.field) RunSubDialog(e, m, FieldShowing(m.owner));
  }
}

// The keys of the value fields.
void OnField(CommonEditor& e, int event) {
  if (e.focus.button != 0) return;
  switch (event) {
    case ui::kEventRight:
      if (const EditMarker* m = MarkerOwnedBy(e.focus.field); m != nullptr && IsOn(e.w.*m->owner))
        OpenEdit(e, *m);
      break;
    case ui::kEventPlus:
    case ui::kEventMinus:
      e.Step(event);
      break;
    case ui::kEventSpace:
      Toggle(e);
      break;
    default:
      break;
  }
}

void Open(CommonEditor& e) {
  const int rows = FieldShowing(&CommonData::priChDelayTime);
  e.last = IsBusyChannel(e.w.dualWatchPause) ? rows : rows - 1;
  if (e.last == rows) DrawFieldLabel(kCommonData, rows);
  for (int field = 1; field <= e.last; ++field) AddField(kCommonData, field, " ");
  for (const EditMarker& m : kEditMarkers) {
    const int owner = FieldShowing(m.owner);
    if (owner != 0 && IsOn(e.w.*m.owner)) AddEditMarker(m);
  }
  for (int field = 1; field <= e.last; ++field) e.ShowValueOf(kNormalColours, field);
  e.Mark(kHighlightColours);
}

}  // namespace

void EditCommonData() {
  CommonEditor e{kCommonData, kValues, programmingData.common};
  const int handle = OpenDialog(kCommonData);
  if (handle == 0) return;
  Open(e);

  const auto mark = [&e](int colours) { e.Mark(colours); };
  const bool stored = RunOkCancelDialog(kCommonData, e.focus,
                                        {.ok = [] { return true; },
                                         .other = [&e](int event) { OnField(e, event); },
                                         .turn = {.mark = mark, .lastField = &e.last},
                                         .helpTopic = kHelpTopic,
                                         .clicked = [&e] { Clicked(e); }});
  if (stored) StoreCommonValues(kValues, e.w, programmingData.common);
  ui::CloseDialogWindow(handle);
}

}  // namespace veldaru
