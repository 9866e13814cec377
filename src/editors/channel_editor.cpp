// Channel Data (F8): the group list, the CHANNEL DATA window in which the channels of one
// group are set up one at a time, and its Go to channel dialog. The channel on screen is
// a working copy whose texts live in the window's edit fields; it is stored when the
// user leaves it with OK, Page Up, Page Down or Go to, and only when it passes the
// channel checks. Cancel and Esc leave it unstored.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/alerts.h"
#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/dialog_turn.h"
#include "dialogs/help_screens.h"
#include "dialogs/show_value.h"
#include "editors/editors.h"
#include "editors/number_entry.h"
#include "programming/channel_rules.h"
#include "programming/frequency.h"
#include "programming/programming_data.h"
#include "programming/value_tables.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

using ui::kModeDigits;
using ui::kModeFixedPoint;
using ui::kModeKeysOnly;
using ui::kModeUpperText;

constexpr int kHelpTopic = 2;

constexpr int kClear = 4;
constexpr int kGoTo = 5;
constexpr int kPrevious = 6;
constexpr int kNext = 7;
constexpr int kCopy = 8;

// The fields of the settings are numbered as the settings; the tone codes beside their
// tone types come after them.
constexpr int kRxFrequencyField = 1;
constexpr int kRxToneTypeField = 2;
constexpr int kTxFrequencyField = 3;
constexpr int kTxToneTypeField = 4;
constexpr int kTxTimerField = 5;
constexpr int kTxInhibitTimerField = 6;
constexpr int kLockOutField = 7;
constexpr int kPriorityField = 8;
constexpr int kAlphabetField = 9;
constexpr int kEmergencyChannelField = 10;
constexpr int kLowPowerField = 11;  // ZQ118
constexpr int kRxCodeField = 14;
constexpr int kTxCodeField = 15;

constexpr int kHeaderRow = 1;
constexpr int kGroupNumberColumn = 54;
constexpr int kChannelNumberColumn = 65;

constexpr int kRules[] = {16};
constexpr DialogText kTexts[] = {
    {0, 31, "CHANNEL DATA"},
    {kHeaderRow, 48, "GROUP"},
    {kHeaderRow, 56, ","},
    {kHeaderRow, 58, "CHANNEL"},
};
// number, edit field row, column and length, input mode, point; label row, column, text,
// the name ShowLabel marks; model; optional
constexpr DialogField kFields[] = {
    {1, 3, 34, 8, kModeFixedPoint, 4, 3, 3, "RX Frequency                :", "RX Frequency"},
    {2, 4, 34, 12, kModeKeysOnly, 0, 4, 3, "RX Tone Type       [+/-]    :", "RX Tone Type"},
    {3, 5, 34, 8, kModeFixedPoint, 4, 5, 3, "TX Frequency                :", "TX Frequency"},
    {4, 6, 34, 12, kModeKeysOnly, 0, 6, 3, "TX Tone Type       [+/-]    :", "TX Tone Type"},
    {5, 7, 34, 5, kModeKeysOnly, 0, 7, 3, "TX Timer           [space]  :", "TX Timer"},
    {6, 8, 34, 5, kModeKeysOnly, 0, 8, 3, "TX Inhibit Timer   [space]  :", "TX Inhibit Timer"},
    {7, 9, 34, 12, kModeKeysOnly, 0, 9, 3, "LockOut            [+/-]    :", "LockOut"},
    {8, 10, 34, 10, kModeKeysOnly, 0, 10, 3, "Priority           [+/-]    :", "Priority"},
    {9, 11, 34, 3, kModeUpperText, 0, 11, 3, "Alphabet                    :", "Alphabet"},
    {10, 12, 34, 5, kModeKeysOnly, 0, 12, 3, "Emergency Channel  [space]  :", "Emergency Channel"},
    {11, 13, 34, 5, kModeKeysOnly, 0, 13, 3, "TX Low Power       [space]  :", "TX Low Power",
     kZq118},
    {12, 14, 34, 9, kModeKeysOnly, 0, 14, 3, "ANI/Emergency      [+/-]    :", "ANI/Emergency",
     kZq118},
    {13, 15, 34, 32, kModeUpperText, 0, 15, 3, "Emergency Code              :", "Emergency Code",
     kZq118, true},
    {11, 13, 34, 9, kModeKeysOnly, 0, 13, 3, "ANI/Emergency      [+/-]    :", "ANI/Emergency",
     kWm5270},
    {12, 14, 34, 32, kModeUpperText, 0, 14, 3, "Emergency Code              :", "Emergency Code",
     kWm5270, true},
    // The tone code fields name the CTCSS tone; a DCS type names the code instead.
    {14, 4, 68, 3, kModeKeysOnly, 0, 4, 51, "RX Tone  [+/-] :", "RX Tone", kBothModels, true},
    {15, 6, 68, 3, kModeKeysOnly, 0, 6, 51, "TX Tone  [+/-] :", "TX Tone", kBothModels, true},
};
constexpr std::string_view kDcsCodeLabel = "DCS Code [+/-] :";
constexpr std::string_view kDcsCodeName = "DCS Code";

constexpr DialogButton kButtons[] = {
    {kOk, "OK", 17, 6},
    {kCancel, "Cancel", 17, 16},
    {kHelp, "Help", 17, 30},
    {kClear, "Clear", 17, 42},
    {kGoTo, "Home: Goto Ch.", 17, 55, ui::kEventHome},
    {kPrevious, "Page Up: Previous Ch.", 18, 6, ui::kEventPageUp},
    {kNext, "Page Down: Next Ch.", 18, 34, ui::kEventPageDown},
    {kCopy, "End: Copy", 18, 60, ui::kEventEnd},
};
constexpr DialogTable kChannelDialog = {{4, 2, 22, 77}, kRules, kTexts, kFields, kButtons};

// How the list settings show: the field, the model, the list, its width, the column of
// the value and the setting of the working copy.
struct ListValue {
  int field;
  int model;
  int kind;
  int width;
  int column;
  Int16 WorkingChannel::*setting;
};
constexpr ListValue kListValues[] = {
    {2, kBothModels, kToneTypeList, 13, 33, &WorkingChannel::rxToneType},
    {4, kBothModels, kToneTypeList, 13, 33, &WorkingChannel::txToneType},
    {5, kBothModels, kOffOnList, 3, 33, &WorkingChannel::txTimer},
    {6, kBothModels, kOffOnList, 3, 33, &WorkingChannel::txInhibitTimer},
    {7, kBothModels, kLockOutList, 18, 33, &WorkingChannel::lockOut},
    {8, kBothModels, kPriorityList, 10, 33, &WorkingChannel::priority},
    {10, kBothModels, kNoYesList, 3, 33, &WorkingChannel::emergencyChannel},
    {11, kZq118, kOffOnList, 3, 33, &WorkingChannel::lowPower},
    {12, kZq118, kAniEmergencyList, 9, 33, &WorkingChannel::aniEmergency},
    {11, kWm5270, kAniEmergencyList, 9, 33, &WorkingChannel::aniEmergency},
    {14, kBothModels, kCtcssToneList, 7, 68, &WorkingChannel::rxTone},
    {15, kBothModels, kCtcssToneList, 7, 68, &WorkingChannel::txTone},
};

// What the places that the previous channel may have used are blanked with.
constexpr int kToneCodeBlanks = 25;
constexpr int kEmergencyCodeBlanks = 68;
constexpr int kValueBlanks = 20;

int Model() {
  return programmingData.radioModel;
}

int AniField() {
  return AniEmergencySetting(Model());
}

int CodeField() {
  return EmergencyCodeSetting(Model());
}

void Blank(int row, int column, int n) {
  ui::PlaceText(row, column);
  ui::PutText(ui::kPutCut, std::string(n, ' '));
}

// The group's channels that lie in the channel table.
int ChannelCountOfGroup(int group, int first) {
  const int count = programmingData.layout.channelsInGroup[std::clamp(group, 1, kGroupMax)];
  return std::clamp(count, 0, kChannelRecords - first + 1);
}

struct Editor {
  int first = 1;  // the group's records: first to first + count - 1
  int count = 0;
  WorkingChannel w;    // its texts are the edit fields' while the channel is shown
  double txValue = 0;  // decides whether leaving the RX frequency copies it to TX
  bool toneCopied = false;
  bool rxCodeShown = false;  // fields 14 and 15
  bool txCodeShown = false;
  bool emergencyCodeShown = false;
  DialogFocus focus;
  int marked = 0;  // the field drawn highlighted, 0 for none
  int record = 0;  // the channel's record, where it is stored
  bool done = false;
};

int LastField(const Editor& e) {
  return AniField() + (e.emergencyCodeShown ? 1 : 0);
}

const ListValue* ListValueOf(int field) {
  for (const ListValue& v : kListValues) {
    if (v.field == field && (v.model == kBothModels || v.model == Model())) return &v;
  }
  return nullptr;
}

int ToneTypeOf(const Editor& e, int field) {
  return field == kRxCodeField ? e.w.rxToneType : e.w.txToneType;
}

void ShowListValue(const Editor& e, int field, int highlight) {
  const ListValue* v = ListValueOf(field);
  const DialogField* f = FieldOf(kChannelDialog, field);
  if (v == nullptr || f == nullptr) return;
  int kind = v->kind;
  if (field == kRxCodeField || field == kTxCodeField)
    kind = ToneTypeOf(e, field) == kCtcss ? kCtcssToneList : kDcsCodeList;
  ShowValue(highlight, kind, f->row, v->column, v->width, e.w.*(v->setting), 0);
}

void Mark(const Editor& e, int field, int highlight) {
  std::string_view name;
  if ((field == kRxCodeField || field == kTxCodeField) && ToneTypeOf(e, field) != kCtcss)
    name = kDcsCodeName;
  ShowLabel(highlight, kChannelDialog, field, name);
  ShowListValue(e, field, highlight);
}

void Unmark(Editor& e) {
  if (e.marked != 0) Mark(e, e.marked, kNormalColours);
  e.marked = 0;
}

void FocusField(Editor& e, int field) {
  Unmark(e);
  e.focus.field = field;
  e.focus.button = 0;
  Mark(e, field, kHighlightColours);
  e.marked = field;
}

// Field 14 or 15 as its tone type calls for: none with NO TONE, else the label of the
// tone or code and its value.
void ShowToneCode(Editor& e, int field) {
  bool& shown = field == kRxCodeField ? e.rxCodeShown : e.txCodeShown;
  const DialogField* f = FieldOf(kChannelDialog, field);
  const int type = ToneTypeOf(e, field);
  if (type == kNoTone) {
    if (shown) ui::RemoveEditField(field);
    shown = false;
    Blank(f->labelRow, f->labelColumn, kToneCodeBlanks);
    return;
  }
  if (!shown) AddField(kChannelDialog, field, " ");
  shown = true;
  DrawFieldLabel(kChannelDialog, field, type == kCtcss ? std::string_view{} : kDcsCodeLabel);
  ShowListValue(e, field, kNormalColours);
}

// The emergency code field goes with ANI/emergency EMERGENCY. The code typed stays in the
// working copy while the field is away.
void HideEmergencyCode(Editor& e) {
  if (!e.emergencyCodeShown) return;
  e.w.emergencyCode = ui::EditFieldText(CodeField());
  ui::RemoveEditField(CodeField());
  Blank(FieldOf(kChannelDialog, CodeField())->row, 3, kEmergencyCodeBlanks);
  e.emergencyCodeShown = false;
}

void ShowEmergencyCode(Editor& e) {
  if (e.emergencyCodeShown) return;
  DrawFieldLabel(kChannelDialog, CodeField());
  AddField(kChannelDialog, CodeField(), e.w.emergencyCode);
  e.emergencyCodeShown = true;
}

void LoadChannel(Editor& e) {
  e.toneCopied = false;
  Blank(4, 51, kToneCodeBlanks);
  Blank(6, 51, kToneCodeBlanks);
  Blank(FieldOf(kChannelDialog, CodeField())->row, 3, kEmergencyCodeBlanks);
  for (int row = 3; row <= 14; ++row) Blank(row, 33, kValueBlanks);
  ui::RemoveEditField(0);
  e.rxCodeShown = e.txCodeShown = e.emergencyCodeShown = false;
  e.marked = 0;

  const int record = working.currentChannel;
  e.record = record;
  e.w = LoadWorkingChannel(programmingData, working.currentGroup, record);
  e.txValue = programmingData.channel[record].txFrequency;

  AddField(kChannelDialog, kRxFrequencyField, e.w.rxFrequency);
  AddField(kChannelDialog, kRxToneTypeField, " ");
  ShowToneCode(e, kRxCodeField);
  AddField(kChannelDialog, kTxFrequencyField, e.w.txFrequency);
  AddField(kChannelDialog, kTxToneTypeField, " ");
  ShowToneCode(e, kTxCodeField);
  for (int field = kTxTimerField; field <= AniField(); ++field) {
    AddField(kChannelDialog, field, field == kAlphabetField ? e.w.alphabet : " ");
  }
  if (e.w.aniEmergency == kEmergency) ShowEmergencyCode(e);

  ui::PlaceText(kHeaderRow, kChannelNumberColumn);
  ui::PutText(ui::kPutCut, " " + std::to_string(working.currentGroupChannel) + "   ");
  for (int field = kRxToneTypeField; field <= AniField(); ++field) {
    ShowListValue(e, field, kNormalColours);
  }
  FocusField(e, kRxFrequencyField);
}

// The texts of the working copy from the edit fields.
void Gather(Editor& e) {
  e.w.rxFrequency = ui::EditFieldText(kRxFrequencyField);
  e.w.txFrequency = ui::EditFieldText(kTxFrequencyField);
  e.w.alphabet = ui::EditFieldText(kAlphabetField);
  if (e.emergencyCodeShown) e.w.emergencyCode = ui::EditFieldText(CodeField());
}

// The checks before a store; a failure has shown its message and put the focus on the
// failing field. A channel without an RX frequency needs none: it is stored cleared.
bool Validate(Editor& e) {
  Unmark(e);
  Gather(e);
  if (ParseFrequency(e.w.rxFrequency) <= 0) return true;
  const ChannelCheck check = ValidateChannel(e.w, programmingData);
  if (check.setting == 0) return true;
  ShowAlert(check.alert);
  FocusField(e, check.setting);
  return false;
}

// The channel is cleared only here, when it is stored: a Go to that is cancelled after
// the checks leaves the channel and the emergency channel as they were.
void Store(Editor& e) {
  Gather(e);
  WorkingChannel w = e.w;
  if (ParseFrequency(w.rxFrequency) <= 0) ClearUnprogrammedChannel(w, programmingData);
  StoreChannel(w, programmingData, working.currentGroup, e.record);
}

// Previous and Next never leave the group: they wrap round within it.
void Move(const Editor& e, bool next) {
  const int inGroup = working.currentGroupChannel;
  const int to =
      next ? (inGroup < e.count ? inGroup + 1 : 1) : (inGroup > 1 ? inGroup - 1 : e.count);
  working.SetPosition(programmingData.layout, working.currentGroup, to);
}

void CopyFromEditor(Editor& e) {
  Gather(e);
  WorkingChannel w = e.w;
  if (w.aniEmergency != kEmergency) w.emergencyCode = " ";
  int failingField = 0;
  const int result = CopyData(kCopyChannels, w, failingField);
  if (result == kCopyOverwroteCurrent) {
    LoadChannel(e);
  } else if (result == kCopyCheckFailed) {
    FocusField(e, failingField);
  }
}

void Activate(Editor& e, int button) {
  if (button != kCancel) ui::SetButtonState(button, ui::kButtonDefault);
  switch (button) {
    case kOk:
      if (Validate(e)) {
        Store(e);
        e.done = true;
      }
      break;
    case kCancel:
      e.done = true;
      break;
    case kHelp:
      ShowHelp(kHelpTopic);
      break;
    case kClear:
      Unmark(e);
      if (EraseData(kEraseCurrentChannel) == 1) {
        LoadChannel(e);
      } else {
        FocusField(e, kRxFrequencyField);
      }
      break;
    case kGoTo:
      if (Validate(e) && GoToChannel() == 1) {
        Store(e);
        LoadChannel(e);
      }
      break;
    case kPrevious:
    case kNext:
      if (Validate(e)) {
        Move(e, button == kNext);
        Store(e);
        LoadChannel(e);
      }
      break;
    case kCopy:
      CopyFromEditor(e);
      break;
    default:
      break;
  }
}

// Leaving a field with Up or Down copies RX to TX: the frequency while TX holds none,
// and the tone once a channel.
void LeaveWithCopies(Editor& e) {
  const int field = e.focus.field;
  Unmark(e);
  if (field == kRxFrequencyField && e.txValue < 1.0) {
    const std::string rx = ui::EditFieldText(kRxFrequencyField);
    AddField(kChannelDialog, kTxFrequencyField, rx);
    e.txValue = ParseFrequency(rx);
  }
  const bool fromType = field == kRxToneTypeField && e.w.rxToneType != kNoTone;
  const bool fromCode = field == kRxCodeField && e.w.txToneType == kNoTone;
  if (!e.toneCopied && (fromType || fromCode)) {
    e.toneCopied = true;
    e.w.txToneType = e.w.rxToneType;
    e.w.txTone = e.w.rxTone;
    ShowListValue(e, kTxToneTypeField, kNormalColours);
    ShowToneCode(e, kTxCodeField);
  }
}

int FieldUp(const Editor& e, int field) {
  if (field == kRxCodeField) return kRxFrequencyField;
  if (field == kTxCodeField) return kTxFrequencyField;
  return FieldAbove(field, LastField(e));
}

int FieldDown(const Editor& e, int field) {
  if (field == kRxCodeField) return kTxFrequencyField;
  if (field == kTxCodeField) return kTxTimerField;
  return FieldBelow(field, LastField(e));
}

Int16 Toggled(Int16 v) {
  return v == kOff ? kOn : kOff;
}

void Toggle(Editor& e) {
  const int field = e.focus.field;
  switch (field) {
    case kTxTimerField:
      e.w.txTimer = Toggled(e.w.txTimer);
      break;
    case kTxInhibitTimerField:
      e.w.txInhibitTimer = Toggled(e.w.txInhibitTimer);
      break;
    case kEmergencyChannelField: {
      const bool wasEmergency = e.w.aniEmergency == kEmergency;
      ToggleEmergencyChannel(e.w);
      if (wasEmergency && e.w.aniEmergency != kEmergency) {
        HideEmergencyCode(e);
        ShowListValue(e, AniField(), kNormalColours);
      }
      break;
    }
    case kLowPowerField:
      if (Model() == kZq118) e.w.lowPower = Toggled(e.w.lowPower);
      break;
    default:
      return;
  }
  ShowListValue(e, field, kHighlightColours);
}

void Step(Editor& e, int key) {
  const int field = e.focus.field;
  if (field == kRxToneTypeField) {
    StepRxToneType(e.w, key);
    ShowToneCode(e, kRxCodeField);
    ShowListValue(e, kTxToneTypeField, kNormalColours);
    ShowToneCode(e, kTxCodeField);
  } else if (field == kTxToneTypeField) {
    StepTxToneType(e.w, key);
    ShowToneCode(e, kTxCodeField);
  } else if (field == kLockOutField) {
    StepValue(key, e.w.lockOut, 3);
  } else if (field == kPriorityField) {
    StepValue(key, e.w.priority, 3);
  } else if (field == AniField()) {
    if (e.w.aniEmergency == kEmergency) HideEmergencyCode(e);
    StepAniEmergency(e.w, key);
    if (e.w.aniEmergency == kEmergency) ShowEmergencyCode(e);
  } else if (field == kRxCodeField) {
    StepToneCode(e.w, kRxToneTypeSetting, key);
  } else if (field == kTxCodeField) {
    StepToneCode(e.w, kTxToneTypeSetting, key);
  } else {
    return;
  }
  ShowListValue(e, field, kHighlightColours);
}

void Sideways(Editor& e, int event) {
  const int field = e.focus.field;
  if (event == ui::kEventRight) {
    if (field == kRxToneTypeField && e.rxCodeShown) FocusField(e, kRxCodeField);
    if (field == kTxToneTypeField && e.txCodeShown) FocusField(e, kTxCodeField);
  } else {
    if (field == kRxCodeField) FocusField(e, kRxToneTypeField);
    if (field == kTxCodeField) FocusField(e, kTxToneTypeField);
  }
}

// A key that stands for a button acts at once and leaves the focus on the fields.
void KeyButton(Editor& e, int event) {
  DefaultButton(ButtonCount(kChannelDialog));
  const int button = ButtonOfKey(kChannelDialog, event);
  e.focus.keyButton = button;
  Activate(e, button);
  if (e.focus.button != 0) e.focus = {kRxFrequencyField, 0, e.focus.keyButton};
}

// The keys of the fields.
void OnField(Editor& e, int event) {
  const int field = e.focus.field;
  if (event == ui::kEventUp || event == ui::kEventDown) {
    LeaveWithCopies(e);
    FocusField(e, event == ui::kEventUp ? FieldUp(e, field) : FieldDown(e, field));
  } else if (event == ui::kEventLeft || event == ui::kEventRight) {
    Sideways(e, event);
  } else if (event == ui::kEventSpace) {
    Toggle(e);
  } else if (event == ui::kEventPlus || event == ui::kEventMinus) {
    Step(e, event == ui::kEventPlus ? kPlusKey : kMinusKey);
  }
}

void HandleEvent(Editor& e, int event) {
  const TurnRules turn{.mark = [&e](int colours) {
    if (colours == kNormalColours) Unmark(e);
  }};
  const TurnResult t = DialogTurn(kChannelDialog, e.focus, event, turn);
  if (t.button != 0) {
    if (t.button <= ButtonCount(kChannelDialog)) Activate(e, t.button);
  } else if (ButtonOfKey(kChannelDialog, t.event) != 0) {
    KeyButton(e, t.event);
  } else if (e.focus.button == 0) {
    OnField(e, t.event);
  }
}

constexpr int kGoToField = 1;
constexpr int kGoToRules[] = {4};
constexpr DialogText kGoToTexts[] = {{2, 4, "Go to channel [1.."}};
constexpr int kGoToCountColumn = 22;
constexpr DialogField kGoToFields[] = {{kGoToField, 2, 31, 3, kModeDigits}};
constexpr DialogButton kGoToButtons[] = {{kOk, "OK", 5, 10}, {kCancel, "Cancel", 5, 21}};
constexpr Rect kGoToFrames[] = {{1, 30, 3, 34}};
constexpr DialogTable kGoToDialog = {
    {8, 22, 12, 58}, kGoToRules, kGoToTexts, kGoToFields, kGoToButtons};

}  // namespace

int PickGroup() {
  const int groups = std::clamp<int>(programmingData.layout.groupCount, 1, kGroupMax);
  std::vector<std::string> items;
  for (int g = 1; g <= groups; ++g) items.push_back("GROUP " + std::to_string(g));
  const int g = ui::PickFromList(items, groups, 14);
  if (g == 0) return 0;
  working.SetPosition(programmingData.layout, g, 1);
  return g;
}

void EditChannels() {
  Editor e;
  const int group = std::clamp<int>(working.currentGroup, 1, kGroupMax);
  e.first = RecordOf(programmingData.layout, group, 1);
  e.count = ChannelCountOfGroup(group, e.first);
  const int record = working.currentChannel;
  // A layout read from outside may leave the group no records in the table.
  if (e.count < 1 || record < e.first || record >= e.first + e.count) return;

  const int handle = OpenDialog(kChannelDialog);
  if (handle == 0) return;
  ui::PlaceText(kHeaderRow, kGroupNumberColumn);
  ui::PutText(ui::kPutCut, " " + std::to_string(group));
  LoadChannel(e);
  while (!e.done) {
    HandleEvent(e, RunDialogTurn(kChannelDialog, e.focus));
    if (!e.done && e.focus.button == 0 && e.marked != e.focus.field) FocusField(e, e.focus.field);
  }
  ui::CloseDialogWindow(handle);
}

int GoToChannel() {
  const int group = std::clamp<int>(working.currentGroup, 1, kGroupMax);
  const int count = ChannelCountOfGroup(group, RecordOf(programmingData.layout, group, 1));
  const int handle = OpenDialog(kGoToDialog);
  if (handle == 0) return 0;
  DrawFrames(kGoToFrames);
  ui::PlaceText(2, kGoToCountColumn);
  ui::PutText(ui::kPutCut, std::to_string(count) + "]");
  AddField(kGoToDialog, kGoToField, "   ");

  DialogFocus focus;
  const bool moved = RunNumberDialog(kGoToDialog, focus, [count] {
    const int n = ReadNumberEntry(kGoToField, count, "Invalid Channel|");
    if (n == 0) return false;
    working.SetPosition(programmingData.layout, working.currentGroup, n);
    return true;
  });
  ui::CloseDialogWindow(handle);
  return moved ? 1 : 0;
}

}  // namespace veldaru
