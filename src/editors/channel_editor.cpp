// Channel Data (F8): the group list, the CHANNEL DATA window in which the channels of one
// group are set up one at a time, and its Go to channel dialog. The channel on screen is
// a working copy whose texts live in the window's edit fields; it is stored when the
// user leaves it with OK, Page Up, Page Down or Go to, and only when it passes the
// channel checks. Cancel and Esc leave it unstored.
#include <algorithm>
#include <iterator>
#include <span>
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
#include "programming/channel_rules.h"
#include "programming/frequency.h"
#include "programming/programming_data.h"
#include "programming/radio_models.h"
#include "programming/value_tables.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

using ui::kModeFixedPoint;
using ui::kModeKeysOnly;
using ui::kModeUpperText;

constexpr HelpTopic kHelpTopic = HelpTopic::kChannelData;

constexpr int kClear = 4;
constexpr int kGoTo = 5;
constexpr int kPrevious = 6;
constexpr int kNext = 7;
constexpr int kCopy = 8;

// The fields of the settings are numbered as the channel rules number the settings (the
// first ten every model's, then those the model has); the tone codes beside their tone
// types come after them.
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
constexpr int kLowPowerField = 11;  // a model with TX low power only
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
// The settings stand one a row from row 3: the label at column 3, the zone the mouse
// selects from column 34 and the value from the column before it. The tone codes stand
// beside their tone types.
constexpr int kFirstRow = 3;
constexpr int kLabelColumn = 3;
constexpr int kZoneColumn = 34;
constexpr int kValueColumn = kZoneColumn - 1;
constexpr int kToneCodeLabelColumn = 51;
constexpr int kToneCodeColumn = 68;

// How a list setting shows: the field, the list, its width, the column of the value and
// the setting of the working copy.
struct ListValue {
  int field;
  int kind;
  int width;
  int column;
  Int16 WorkingChannel::*setting;
};

// A setting: its field (length characters typed in mode, a frequency in the fixed-point
// mode with its point at 4), the list it shows as (kind 0 for a text), and the models that
// have it: those whose row says needs (nullptr for every model).
struct SettingRow {
  int length;
  int mode;
  std::string_view label;
  std::string_view name;
  int kind = 0;
  int width = 0;
  Int16 WorkingChannel::*setting = nullptr;
  bool RadioModelRow::*needs = nullptr;
  bool optional = false;  // the emergency code, which comes and goes with EMERGENCY
};

// The settings in screen order. A model numbers those it has from 1, as the channel rules
// number them, and shows setting k on row k + 2. Every model has the first ten.
constexpr SettingRow kSettings[] = {
    {8, kModeFixedPoint, "RX Frequency                :", "RX Frequency"},
    {12, kModeKeysOnly, "RX Tone Type       [+/-]    :", "RX Tone Type", kToneTypeList, 13,
     &WorkingChannel::rxToneType},
    {8, kModeFixedPoint, "TX Frequency                :", "TX Frequency"},
    {12, kModeKeysOnly, "TX Tone Type       [+/-]    :", "TX Tone Type", kToneTypeList, 13,
     &WorkingChannel::txToneType},
    {5, kModeKeysOnly, "TX Timer           [space]  :", "TX Timer", kOffOnList, 3,
     &WorkingChannel::txTimer},
    {5, kModeKeysOnly, "TX Inhibit Timer   [space]  :", "TX Inhibit Timer", kOffOnList, 3,
     &WorkingChannel::txInhibitTimer},
    {12, kModeKeysOnly, "LockOut            [+/-]    :", "LockOut", kLockOutList, 18,
     &WorkingChannel::lockOut},
    {10, kModeKeysOnly, "Priority           [+/-]    :", "Priority", kPriorityList, 10,
     &WorkingChannel::priority},
    {3, kModeUpperText, "Alphabet                    :", "Alphabet"},
    {5, kModeKeysOnly, "Emergency Channel  [space]  :", "Emergency Channel", kNoYesList, 3,
     &WorkingChannel::emergencyChannel},
    {5, kModeKeysOnly, "TX Low Power       [space]  :", "TX Low Power", kOffOnList, 3,
     &WorkingChannel::lowPower, &RadioModelRow::txLowPower},
    {9, kModeKeysOnly, "ANI/Emergency      [+/-]    :", "ANI/Emergency", kAniEmergencyList, 9,
     &WorkingChannel::aniEmergency},
    {32, kModeUpperText, "Emergency Code              :", "Emergency Code", 0, 0, nullptr, nullptr,
     true},
};

// The tone code field k beside its tone type's field; it names the CTCSS tone, and a DCS
// type names the code instead.
constexpr DialogField ToneCode(int k, int typeField, std::string_view label,
                               std::string_view name) {
  const int row = kFirstRow + typeField - 1;
  return {k,     row,  kToneCodeColumn, 3,   kModeKeysOnly, 0, row, kToneCodeLabelColumn,
          label, name, kBothModels,     true};
}
constexpr DialogField kToneCodes[] = {
    ToneCode(kRxCodeField, kRxToneTypeField, "RX Tone  [+/-] :", "RX Tone"),
    ToneCode(kTxCodeField, kTxToneTypeField, "TX Tone  [+/-] :", "TX Tone"),
};
constexpr ListValue kToneValues[] = {
    {kRxCodeField, kCtcssToneList, 7, kToneCodeColumn, &WorkingChannel::rxTone},
    {kTxCodeField, kCtcssToneList, 7, kToneCodeColumn, &WorkingChannel::txTone},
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
constexpr DialogWindow kWindow = {4, 2, 22, 77};

// The CHANNEL DATA window of one model: the fields and list values of the settings it
// has, then the two tone codes.
class ChannelScreen {
 public:
  explicit ChannelScreen(const RadioModelRow& model) {
    for (const SettingRow& s : kSettings) {
      if (!ModelHas(model, s.needs)) continue;
      const int field = static_cast<int>(fields_.size()) + 1;
      const int row = kFirstRow + field - 1;
      fields_.push_back({field, row, kZoneColumn, s.length, s.mode,
                         s.mode == kModeFixedPoint ? 4 : 0, row, kLabelColumn, s.label, s.name,
                         kBothModels, s.optional});
      if (s.setting != nullptr) lists_.push_back({field, s.kind, s.width, kValueColumn, s.setting});
    }
    fields_.insert(fields_.end(), std::begin(kToneCodes), std::end(kToneCodes));
    lists_.insert(lists_.end(), std::begin(kToneValues), std::end(kToneValues));
    table_ = {kWindow, kRules, kTexts, fields_, kButtons};
  }
  ChannelScreen(const ChannelScreen&) = delete;
  ChannelScreen& operator=(const ChannelScreen&) = delete;

  const DialogTable& table() const { return table_; }
  std::span<const ListValue> lists() const { return lists_; }

 private:
  std::vector<DialogField> fields_;
  std::vector<ListValue> lists_;
  DialogTable table_;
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

struct Editor {
  const DialogTable& dialog;  // the window of the model's settings
  std::span<const ListValue> lists;
  int count = 0;       // the group's records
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
  // A frequency loaded that the field cannot show (a data file's 1000 MHz or more): its
  // text stays the working copy's until the field is typed over, so that OK refuses it
  // as out of band instead of storing the field's empty digits over it.
  struct Unshown {
    std::string frequency;  // as loaded; empty when the field shows it
    std::string showing;    // what the field showed instead
  };
  Unshown rxUnshown;
  Unshown txUnshown;
};

int LastField(const Editor& e) {
  return AniField() + (e.emergencyCodeShown ? 1 : 0);
}

// The label and value of a tone code field.
void BlankToneCode(const Editor& e, int field) {
  const DialogField* f = FieldOf(e.dialog, field);
  Blank(f->labelRow, f->labelColumn, kToneCodeBlanks);
}

// The whole row of the emergency code.
void BlankEmergencyCode(const Editor& e) {
  const DialogField* f = FieldOf(e.dialog, CodeField());
  Blank(f->labelRow, f->labelColumn, kEmergencyCodeBlanks);
}

const ListValue* ListValueOf(const Editor& e, int field) {
  for (const ListValue& v : e.lists) {
    if (v.field == field) return &v;
  }
  return nullptr;
}

int ToneTypeOf(const Editor& e, int field) {
  return field == kRxCodeField ? e.w.rxToneType : e.w.txToneType;
}

void ShowListValue(const Editor& e, int field, int highlight) {
  const ListValue* v = ListValueOf(e, field);
  const DialogField* f = FieldOf(e.dialog, field);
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
  ShowLabel(highlight, e.dialog, field, name);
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
  const int type = ToneTypeOf(e, field);
  if (type == kNoTone) {
    if (shown) ui::RemoveEditField(field);
    shown = false;
    BlankToneCode(e, field);
    return;
  }
  if (!shown) AddField(e.dialog, field, " ");
  shown = true;
  DrawFieldLabel(e.dialog, field, type == kCtcss ? std::string_view{} : kDcsCodeLabel);
  ShowListValue(e, field, kNormalColours);
}

// The emergency code field goes with ANI/emergency EMERGENCY. The code typed stays in the
// working copy while the field is away.
void HideEmergencyCode(Editor& e) {
  if (!e.emergencyCodeShown) return;
  e.w.emergencyCode = ui::EditFieldText(CodeField());
  ui::RemoveEditField(CodeField());
  BlankEmergencyCode(e);
  e.emergencyCodeShown = false;
}

void ShowEmergencyCode(Editor& e) {
  if (e.emergencyCodeShown) return;
  DrawFieldLabel(e.dialog, CodeField());
  AddField(e.dialog, CodeField(), e.w.emergencyCode);
  e.emergencyCodeShown = true;
}

// A frequency field holds three digits before the point and four after it.
bool FitsFrequencyField(const std::string& text) {
  const std::size_t point = text.find('.');
  return text.size() <= 8 && (point == std::string::npos ? text.size() : point) <= 3;
}

// The frequency field added with the loaded text, and what it could not show of it.
Editor::Unshown AddFrequencyField(const Editor& e, int field, const std::string& text) {
  AddField(e.dialog, field, text);
  if (FitsFrequencyField(text)) return {};
  return {text, ui::EditFieldText(field)};
}

void LoadChannel(Editor& e) {
  e.toneCopied = false;
  BlankToneCode(e, kRxCodeField);
  BlankToneCode(e, kTxCodeField);
  BlankEmergencyCode(e);
  for (int field = kRxFrequencyField; field <= AniField(); ++field)
    Blank(FieldOf(e.dialog, field)->row, kValueColumn, kValueBlanks);
  ui::RemoveEditField(0);
  e.rxCodeShown = e.txCodeShown = e.emergencyCodeShown = false;
  e.marked = 0;

  const int record = working.currentChannel;
  e.record = record;
  e.w = LoadWorkingChannel(programmingData, working.currentGroup, record);
  e.txValue = programmingData.channel[record].txFrequency;

  e.rxUnshown = AddFrequencyField(e, kRxFrequencyField, e.w.rxFrequency);
  AddField(e.dialog, kRxToneTypeField, " ");
  ShowToneCode(e, kRxCodeField);
  e.txUnshown = AddFrequencyField(e, kTxFrequencyField, e.w.txFrequency);
  AddField(e.dialog, kTxToneTypeField, " ");
  ShowToneCode(e, kTxCodeField);
  for (int field = kTxTimerField; field <= AniField(); ++field) {
    AddField(e.dialog, field, field == kAlphabetField ? e.w.alphabet : " ");
  }
  if (e.w.aniEmergency == kEmergency) ShowEmergencyCode(e);

  ui::PlaceText(kHeaderRow, kChannelNumberColumn);
  ui::PutText(ui::kPutCut, " " + std::to_string(working.currentGroupChannel) + "   ");
  for (int field = kRxToneTypeField; field <= AniField(); ++field) {
    ShowListValue(e, field, kNormalColours);
  }
  FocusField(e, kRxFrequencyField);
}

// The text of a frequency field, or the loaded frequency it could not show while the field
// still holds what it was given then, or the empty digits it shows for it once entered.
std::string FrequencyOf(int field, const Editor::Unshown& unshown) {
  static constexpr char kEnteredUnreadable[] = "000.    ";
  const std::string text = ui::EditFieldText(field);
  if (!unshown.frequency.empty() && (text == unshown.showing || text == kEnteredUnreadable))
    return unshown.frequency;
  return text;
}

// The texts of the working copy from the edit fields.
void Gather(Editor& e) {
  e.w.rxFrequency = FrequencyOf(kRxFrequencyField, e.rxUnshown);
  e.w.txFrequency = FrequencyOf(kTxFrequencyField, e.txUnshown);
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
  // A text refused stays to be corrected.
  if (const DialogField* f = FieldOf(e.dialog, check.setting))
    ui::ReturnToField(f->number, f->inputMode, f->pointPos);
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
    AddField(e.dialog, kTxFrequencyField, rx);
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
      if (ModelRow(Model()).txLowPower) e.w.lowPower = Toggled(e.w.lowPower);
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
  ClearDefaultButton(ButtonCount(e.dialog));
  const int button = ButtonOfKey(e.dialog, event);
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
  const TurnResult t = DialogTurn(e.dialog, e.focus, event, turn);
  if (t.button != 0) {
    if (t.button <= ButtonCount(e.dialog)) Activate(e, t.button);
  } else if (ButtonOfKey(e.dialog, t.event) != 0) {
    KeyButton(e, t.event);
  } else if (e.focus.button == 0) {
    OnField(e, t.event);
  }
}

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
  const ChannelScreen screen(ModelRow(programmingData.radioModel));
  Editor e{screen.table(), screen.lists()};
  const int group = std::clamp<int>(working.currentGroup, 1, kGroupMax);
  const int first = RecordOf(programmingData.layout, group, 1);
  e.count = ChannelsInTable(programmingData.layout, group);
  const int record = working.currentChannel;
  // A layout read from outside may leave the group no records in the table.
  if (e.count < 1 || record < first || record >= first + e.count) return;

  const int handle = OpenDialog(e.dialog);
  if (handle == 0) return;
  ui::PlaceText(kHeaderRow, kGroupNumberColumn);
  ui::PutText(ui::kPutCut, " " + std::to_string(group));
  LoadChannel(e);
  while (!e.done) {
    HandleEvent(e, RunDialogTurn(e.dialog, e.focus));
    if (!e.done && e.focus.button == 0 && e.marked != e.focus.field) FocusField(e, e.focus.field);
  }
  ui::CloseDialogWindow(handle);
}

}  // namespace veldaru
