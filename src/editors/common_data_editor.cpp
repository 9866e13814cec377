// The COMMON DATA window (Data menu, Common Data, F9): the settings that apply to all
// groups. It edits working copies of its eight values and stores them on "OK"; the times
// behind the battery save and time-out timer switches and the DTMF settings are edited
// in the dialogs that its "EDIT" markers open, which store their own values.
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_turn.h"
#include "dialogs/help_screens.h"
#include "dialogs/show_value.h"
#include "editors/common_editors.h"
#include "editors/common_fields.h"
#include "programming/radio_models.h"
#include "programming/value_tables.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr HelpTopic kHelpTopic = HelpTopic::kCommonData;

// The "EDIT" markers have fixed numbers, after the value fields of any model.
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

constexpr CommonValue Switch(Int16 CommonData::*setting) {
  return {0, kOffOnList, 3, setting};
}
constexpr CommonValue Seconds(double CommonData::*setting, int width, const TenthsStep* step) {
  return {0, kTenthsList, width, nullptr, setting, nullptr, step};
}
constexpr CommonValue kDualWatch = {0, kDualWatchPauseList, 8, &CommonData::dualWatchPause};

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

// A row of settings: its value field (the zone the mouse selects, zone characters wide)
// and the models that have it: those whose row says needs (nullptr for every model).
struct CommonRow {
  std::string_view label;
  std::string_view name;
  int zone;
  CommonValue value;
  bool RadioModelRow::*needs = nullptr;
  bool optional = false;  // the PRI CH Delay Time row, which comes and goes
};

// The rows in screen order. A model numbers those it has from 1, and field k stands on
// window row k + 1, its label at column 3 and its value at column 33: without battery
// save, the Time Out Timer is field 1.
constexpr CommonRow kRows[] = {
    {kBatterySaveLabel, "Battery Save Timer", 5, Switch(&CommonData::batterySaveTimer),
     &RadioModelRow::batterySave},
    {kTimeOutLabel, "Time Out Timer", 5, Switch(&CommonData::timeOutTimer)},
    {kScanResumeLabel, "Scan Resume Time", 6,
     Seconds(&CommonData::scanResumeTime, 4, &kScanResumeStep)},
    {kTxScanClearLabel, "TX Scan Clear", 5, Switch(&CommonData::txScanClear)},
    {kReverseBurstLabel, "CTCSS Reverse Burst", 5, Switch(&CommonData::ctcssReverseBurst)},
    {kDtmfLabel, "DTMF", 5, Switch(&CommonData::dtmf)},
    {kDualWatchLabel, "Dual Watch Pause", 9, kDualWatch},
    {kPriChDelayLabel, "PRI CH Delay Time", 6,
     Seconds(&CommonData::priChDelayTime, 5, &kPriChDelayStep), nullptr, true},
};

constexpr int kRules[] = {10};
constexpr DialogText kTexts[] = {{0, 18, "COMMON DATA"}};
constexpr DialogButton kButtons[] = {
    {kOk, "OK", 11, 7},
    {kCancel, "Cancel", 11, 18},
    {kHelp, "Help", 11, 33},
};
constexpr DialogWindow kWindow = {6, 3, 17, 50};

// The COMMON DATA window of one model: the fields and values of the rows it has, then
// the "EDIT" markers of their switches, each on its owner's row.
class CommonDataScreen {
 public:
  explicit CommonDataScreen(const RadioModelRow& model) {
    std::vector<DialogField> markers;
    for (const CommonRow& r : kRows) {
      if (!ModelHas(model, r.needs)) continue;
      const int field = static_cast<int>(values_.size()) + 1;
      const int row = field + 1;
      fields_.push_back({field, row, kValueColumn, r.zone, ui::kModeKeysOnly, 0, row, kLabelColumn,
                         r.label, r.name, kBothModels, r.optional});
      CommonValue value = r.value;
      value.field = field;
      values_.push_back(value);
      for (const EditMarker& m : kEditMarkers) {
        if (m.owner != r.value.index) continue;
        markers.push_back({m.number, row, kEditColumn, kEditWidth, ui::kModeKeysOnly, 0, row,
                           kEditColumn, "EDIT", "EDIT", kBothModels, true});
      }
    }
    fields_.insert(fields_.end(), markers.begin(), markers.end());
    table_ = {kWindow, kRules, kTexts, fields_, kButtons};
  }
  CommonDataScreen(const CommonDataScreen&) = delete;
  CommonDataScreen& operator=(const CommonDataScreen&) = delete;

  const DialogTable& table() const { return table_; }
  std::span<const CommonValue> values() const { return values_; }

 private:
  std::vector<DialogField> fields_;
  std::vector<CommonValue> values_;
  DialogTable table_;
};

bool IsOn(Int16 value) {
  return value != kOff;  // as " ON " is shown for anything but OFF
}

bool IsBusyChannel(Int16 dualWatchPause) {
  return dualWatchPause != kPriorityChannelPause;  // as " Busy CH. " is shown
}

// The value fields on screen end at last: the PRI CH Delay Time row comes and goes.
using CommonEditor = CommonDialog;

// The field that shows a setting; 0 when the model has none.
int FieldShowing(const CommonEditor& e, Int16 CommonData::*setting) {
  for (const CommonValue& v : e.values) {
    if (v.index == setting) return v.field;
  }
  return 0;
}

int FieldShowing(const CommonEditor& e, double CommonData::*setting) {
  for (const CommonValue& v : e.values) {
    if (v.number == setting) return v.field;
  }
  return 0;
}

// The marker that a field owns; nullptr when it owns none.
const EditMarker* MarkerOwnedBy(const CommonEditor& e, int field) {
  const CommonValue* v = ValueOf(e.values, field);
  if (v == nullptr) return nullptr;
  for (const EditMarker& m : kEditMarkers) {
    if (m.owner == v->index && FieldOf(e.table, m.number) != nullptr) return &m;
  }
  return nullptr;
}

void WriteBlanks(int row, int column, int count) {
  ui::PlaceText(row, column);
  ui::PutText(ui::kPutCut, std::string(count, ' '));
}

void AddEditMarker(const CommonEditor& e, const EditMarker& m) {
  DrawFieldLabel(e.table, m.number);
  AddField(e.table, m.number, " ");
}

// The sub-dialog of the marker that has the focus; then its owner has it again.
void RunSubDialog(CommonEditor& e, const EditMarker& m, int owner) {
  m.open();
  ShowLabel(kNormalColours, e.table, m.number);
  e.focus.field = owner;
  e.Mark(kHighlightColours);
}

// From the owner field: its name stays marked while its "EDIT" has the focus.
void OpenEdit(CommonEditor& e, const EditMarker& m) {
  const int owner = e.focus.field;
  e.ShowValueOf(kNormalColours, owner);
  e.focus.field = m.number;
  ShowLabel(kHighlightColours, e.table, m.number);
  RunSubDialog(e, m, owner);
}

void ShowPriChDelayRow(CommonEditor& e) {
  const int field = FieldShowing(e, &CommonData::priChDelayTime);
  e.last = field;
  DrawFieldLabel(e.table, field);
  AddField(e.table, field, " ");
  e.ShowValueOf(kNormalColours, field);
}

void HidePriChDelayRow(CommonEditor& e) {
  const int field = FieldShowing(e, &CommonData::priChDelayTime);
  ui::RemoveEditField(field);
  WriteBlanks(FieldOf(e.table, field)->labelRow, kLabelColumn, kRowBlanks);
  e.last = field - 1;
}

// Space: the switches change between their two states; DTMF and the two times do not.
void Toggle(CommonEditor& e) {
  const CommonValue* v = ValueOf(e.values, e.focus.field);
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
  const EditMarker* m = MarkerOwnedBy(e, e.focus.field);
  if (m == nullptr) return;
  if (IsOn(value)) {
    // Turning a timer on leads straight into its dialog.
    AddEditMarker(e, *m);
    OpenEdit(e, *m);
  } else {
    const DialogField* marker = FieldOf(e.table, m->number);
    WriteBlanks(marker->labelRow, marker->labelColumn, kEditBlanks);
    ui::RemoveEditField(m->number);
  }
}

// A click on an "EDIT" marker opens its dialog.
void Clicked(CommonEditor& e) {
  for (const EditMarker& m : kEditMarkers) {
    if (m.number == e.focus.field) RunSubDialog(e, m, FieldShowing(e, m.owner));
  }
}

// The keys of the value fields.
void OnField(CommonEditor& e, int event) {
  if (e.focus.button != 0) return;
  switch (event) {
    case ui::kEventRight:
      if (const EditMarker* m = MarkerOwnedBy(e, e.focus.field);
          m != nullptr && IsOn(e.w.*m->owner))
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
  const int rows = FieldShowing(e, &CommonData::priChDelayTime);
  e.last = IsBusyChannel(e.w.dualWatchPause) ? rows : rows - 1;
  if (e.last == rows) DrawFieldLabel(e.table, rows);
  for (int field = 1; field <= e.last; ++field) AddField(e.table, field, " ");
  for (const EditMarker& m : kEditMarkers) {
    const int owner = FieldShowing(e, m.owner);
    if (owner != 0 && IsOn(e.w.*m.owner)) AddEditMarker(e, m);
  }
  for (int field = 1; field <= e.last; ++field) e.ShowValueOf(kNormalColours, field);
  e.Mark(kHighlightColours);
}

}  // namespace

void EditCommonData() {
  const CommonDataScreen screen(ModelRow(programmingData.radioModel));
  CommonEditor e{screen.table(), screen.values(), programmingData.common};
  const int handle = OpenDialog(e.table);
  if (handle == 0) return;
  Open(e);

  const auto mark = [&e](int colours) { e.Mark(colours); };
  const bool stored = RunOkCancelDialog(e.table, e.focus,
                                        {.ok = [] { return true; },
                                         .other = [&e](int event) { OnField(e, event); },
                                         .turn = {.mark = mark, .lastField = &e.last},
                                         .helpTopic = kHelpTopic,
                                         .clicked = [&e] { Clicked(e); }});
  if (stored) StoreCommonValues(e.values, e.w, programmingData.common);
  ui::CloseDialogWindow(handle);
}

}  // namespace veldaru
