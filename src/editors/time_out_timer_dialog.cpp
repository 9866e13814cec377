// TIME OUT TIMER: the TX time-out time and the TX inhibit time, opened from the COMMON
// DATA window while the time-out timer is ON there. Its "OK" stores the two times at
// once; the ON/OFF switch belongs to COMMON DATA.
#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_turn.h"
#include "dialogs/help_screens.h"
#include "editors/common_editors.h"
#include "editors/common_fields.h"
#include "editors/timer_dialog.h"
#include "programming/radio_models.h"
#include "programming/value_tables.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr HelpTopic kHelpTopic = HelpTopic::kTimeOutTimer;

constexpr int kRules[] = {5};
constexpr DialogText kTexts[] = {{0, 16, "TIME OUT TIMER"}};
// number, value zone row, column and length, input mode, point; label row, column, text,
// name
constexpr DialogField kFields[] = {
    {1, 2, 29, 3, ui::kModeKeysOnly, 0, 2, 3, "TX Time Out Time  [+/-] :        min.",
     "TX Time Out Time"},
    {2, 3, 29, 3, ui::kModeKeysOnly, 0, 3, 3, "TX Inhibit  Time  [+/-] :        sec.",
     "TX Inhibit  Time"},
};
constexpr DialogButton kButtons[] = {
    {kOk, "OK", 6, 7},
    {kCancel, "Cancel", 6, 19},
    {kHelp, "Help", 6, 35},
};
// The window (the model's row gives it) lies just below the Time Out Timer row of COMMON
// DATA.
constexpr DialogTable kTimeOutTimer = {{}, kRules, kTexts, kFields, kButtons};

// field, kind, width, setting, [+/-] rule
constexpr CommonValue kValues[] = {
    {1, kTenthsList, 4, nullptr, &CommonData::txTimeOutTime, nullptr, &kTxTimeOutStep},
    {2, kNumberList, 3, &CommonData::txInhibitTime, nullptr, &kTxInhibitStep},
};

}  // namespace

void EditTimeOutTimer() {
  const DialogTable table =
      PlacedAt(kTimeOutTimer, ModelRow(programmingData.radioModel).timeOutTimerWindow);
  RunTimerDialog({&table, kValues, kHelpTopic, false}, programmingData.common);
}

}  // namespace veldaru
