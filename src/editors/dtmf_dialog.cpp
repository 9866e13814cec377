// DTMF: the DTMF dialling settings and the ANI code, opened from the COMMON DATA window
// while DTMF is ON there. The ANI code line is there only while the ANI transmit timing
// is other than ANI OFF; the code is checked on "OK" and whenever Up or Down moves the
// focus. Its "OK" stores the six values at once.
#include <string>

#include "dialogs/alerts.h"
#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_turn.h"
#include "dialogs/help_screens.h"
#include "dialogs/show_value.h"
#include "editors/common_editors.h"
#include "editors/common_fields.h"
#include "programming/alert.h"
#include "programming/channel_rules.h"
#include "programming/common_rules.h"
#include "programming/radio_models.h"
#include "programming/value_tables.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr HelpTopic kHelpTopic = HelpTopic::kDtmf;

constexpr int kAutoPttField = 1;
constexpr int kFirstDelayField = 2;
constexpr int kToneOnField = 3;
constexpr int kToneOffField = 4;
constexpr int kAniTimingField = 5;
constexpr int kAniCodeField = 6;

constexpr int kCodeLineBlanks = 46;  // what is written over the ANI code line that goes

constexpr int kRules[] = {9};
constexpr DialogText kTexts[] = {{0, 23, "DTMF"}, {4, 3, "Dialing DTMF Timing:"}};
// number, zone row, column and length, input mode, point; label row, column, text, name.
// The two tone times are indented under "Dialing DTMF Timing:": their labels start at
// their names.
constexpr DialogField kFields[] = {
    {kAutoPttField, 2, 34, 8, ui::kModeKeysOnly, 0, 2, 3,
     "Auto PTT           [space]   :", "Auto PTT"},
    {kFirstDelayField, 3, 34, 4, ui::kModeKeysOnly, 0, 3, 3,
     "First Delay          [+/-]   :        msec.", "First Delay"},
    {kToneOnField, 5, 34, 4, ui::kModeKeysOnly, 0, 5, 8, "Tone On         [+/-]   :        msec.",
     "Tone On"},
    {kToneOffField, 6, 34, 4, ui::kModeKeysOnly, 0, 6, 8, "Tone Off        [+/-]   :        msec.",
     "Tone Off"},
    {kAniTimingField, 7, 34, 10, ui::kModeKeysOnly, 0, 7, 3,
     "ANI Transmit Timing  [+/-]   :", "ANI Transmit Timing"},
    {kAniCodeField, 8, 16, 32, ui::kModeUpperText, 0, 8, 3, "ANI code  : ", "ANI code", kBothModels,
     true},
};
constexpr DialogButton kButtons[] = {
    {kOk, "OK", 10, 7},
    {kCancel, "Cancel", 10, 20},
    {kHelp, "Help", 10, 37},
};
// The window (the model's row gives it) lies just below the DTMF row's "EDIT" of COMMON
// DATA.
constexpr DialogTable kDtmf = {{}, kRules, kTexts, kFields, kButtons};

// field, kind, width, setting, -, [+/-] rule where it is a plain step
constexpr CommonValue kValues[] = {
    {kAutoPttField, kDisableEnableList, 8, &CommonData::autoPtt},
    {kFirstDelayField, kNumberList, 4, &CommonData::firstDelay, nullptr, &kFirstDelayStep},
    {kToneOnField, kNumberList, 4, &CommonData::toneOnTime},
    {kToneOffField, kNumberList, 4, &CommonData::toneOffTime},
    {kAniTimingField, kAniTimingList, 10, &CommonData::aniTiming},
};

Alert InvalidCodeAlert() {
  return MakeAlert("Invalid ANI Code|ANI code should only contain 0-9, A-D, *, #|",
                   {17, 30, 21, 77});
}

// The ANI code line comes and goes with the timing: the fields end at last.
using DtmfDialog = CommonDialog;

// The code in its field, when the line is there, becomes the working code; true when it
// passes. A code refused shows why and stays in the field.
bool ReadCode(DtmfDialog& d) {
  if (d.last != kAniCodeField) return true;
  d.w.aniCode = ui::EditFieldText(kAniCodeField);
  if (CodeHasBadChar(d.w.aniCode) == 0) return true;
  ShowAlert(InvalidCodeAlert());
  return false;
}

void Store(const CommonData& w) {
  CommonData& c = programmingData.common;
  StoreCommonValues(kValues, w, c);
  c.aniCode = w.aniCode.empty() ? " " : w.aniCode;
}

void ShowCodeLine(DtmfDialog& d) {
  DrawFieldLabel(d.table, kAniCodeField);
  AddField(d.table, kAniCodeField, d.w.aniCode);
  d.last = kAniCodeField;
}

// What was typed since the code was last read goes with the line.
void HideCodeLine(DtmfDialog& d) {
  ui::RemoveEditField(kAniCodeField);
  const DialogField* line = FieldOf(d.table, kAniCodeField);
  ui::PlaceText(line->labelRow, line->labelColumn);
  ui::PutText(ui::kPutCut, std::string(kCodeLineBlanks, ' '));
  d.last = kAniTimingField;
}

void Step(DtmfDialog& d, int key) {
  CommonData& w = d.w;
  switch (d.focus.field) {
    case kFirstDelayField:
      StepCommonValue(*ValueOf(kValues, kFirstDelayField), key, w);
      break;
    case kToneOnField:
      if (StepToneOn(w.toneOnTime, w.toneOffTime, key))
        d.ShowValueOf(kNormalColours, kToneOffField);
      break;
    case kToneOffField:
      if (StepToneOff(w.toneOnTime, w.toneOffTime, key))
        d.ShowValueOf(kNormalColours, kToneOnField);
      break;
    case kAniTimingField:
      w.aniTiming = StepAniTiming(w.aniTiming, key);
      if (w.aniTiming != kAniOff && d.last != kAniCodeField) ShowCodeLine(d);
      if (w.aniTiming == kAniOff && d.last == kAniCodeField) HideCodeLine(d);
      break;
    default:  // Auto PTT and the ANI code take no steps
      return;
  }
  d.ShowValueOf(kHighlightColours, d.focus.field);
}

// "OK": a code refused keeps the dialog open with the focus on the code.
bool Confirm(DtmfDialog& d) {
  if (ReadCode(d)) {
    Store(d.w);
    return true;
  }
  d.Mark(kNormalColours);
  d.focus = DialogFocus{kAniCodeField, 0};
  d.Mark(kHighlightColours);
  // The code refused stays to be corrected.
  ui::ReturnToField(kAniCodeField, FieldOf(d.table, kAniCodeField)->inputMode, 0);
  return false;
}

// The keys of the fields.
void OnField(DtmfDialog& d, int event) {
  if (d.focus.button != 0) return;
  if (event == ui::kEventPlus || event == ui::kEventMinus) Step(d, event);
  if (event == ui::kEventSpace && d.focus.field == kAutoPttField) {
    d.w.autoPtt = d.w.autoPtt == kDisable ? kEnable : kDisable;
    d.ShowValueOf(kHighlightColours, kAutoPttField);
  }
}

void Open(DtmfDialog& d) {
  for (const CommonValue& v : kValues) AddField(d.table, v.field, " ");
  if (d.w.aniTiming != kAniOff) ShowCodeLine(d);
  for (const CommonValue& v : kValues) ShowCommonValue(kNormalColours, d.table, v, d.w);
  d.Mark(kHighlightColours);
}

}  // namespace

void EditDtmf() {
  const DialogTable table = PlacedAt(kDtmf, ModelRow(programmingData.radioModel).dtmfWindow);
  DtmfDialog d{table, kValues, programmingData.common, {}, kAniTimingField};
  const int handle = OpenDialog(d.table);
  if (handle == 0) return;
  Open(d);

  const auto mark = [&d](int colours) { d.Mark(colours); };
  // Up and Down read the code first, and a code refused keeps the focus on it.
  RunOkCancelDialog(
      d.table, d.focus,
      {.ok = [&d] { return Confirm(d); },
       .other = [&d](int event) { OnField(d, event); },
       .turn = {.mark = mark, .lastField = &d.last, .mayMove = [&d] { return ReadCode(d); }},
       .helpTopic = kHelpTopic});
  ui::CloseDialogWindow(handle);
}

}  // namespace veldaru
