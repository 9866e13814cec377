// BATTERY SAVE (ZQ118): the receiver's battery save ON, OFF and RESUME times, opened
// from the COMMON DATA window while the battery save timer is ON there. Its "OK" stores
// the three times at once; the ON/OFF switch belongs to COMMON DATA.
#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_turn.h"
#include "dialogs/help_screens.h"
#include "editors/common_editors.h"
#include "editors/common_fields.h"
#include "editors/timer_dialog.h"
#include "programming/value_tables.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr HelpTopic kHelpTopic = HelpTopic::kBatterySave;

constexpr int kRules[] = {6};
constexpr DialogText kTexts[] = {{0, 15, "BATTERY SAVE"}};
// number, value zone row, column and length, input mode, point; label row, column, text,
// name
constexpr DialogField kFields[] = {
    {1, 2, 26, 4, ui::kModeKeysOnly, 0, 2, 3, "ON Time        [+/-] :         msec.", "ON Time"},
    {2, 3, 26, 4, ui::kModeKeysOnly, 0, 3, 3, "OFF Time       [+/-] :         msec.", "OFF Time"},
    {3, 4, 26, 3, ui::kModeKeysOnly, 0, 4, 3, "RESUME Time    [+/-] :         sec.", "RESUME Time"},
};
constexpr DialogButton kButtons[] = {
    {kOk, "OK", 7, 5},
    {kCancel, "Cancel", 7, 16},
    {kHelp, "Help", 7, 31},
};
constexpr DialogTable kBatterySave = {{9, 34, 15, 76}, kRules, kTexts, kFields, kButtons};

// field, kind, width, setting, -, [+/-] rule
constexpr CommonValue kValues[] = {
    {1, kNumberList, 4, &CommonData::batterySaveOnTime, nullptr, &kBatterySaveOnStep},
    {2, kNumberList, 4, &CommonData::batterySaveOffTime, nullptr, &kBatterySaveOffStep},
    {3, kNumberList, 3, &CommonData::batterySaveResumeTime, nullptr, &kBatterySaveResumeStep},
};

}  // namespace

void EditBatterySave() {
  RunTimerDialog({&kBatterySave, kValues, kHelpTopic, true}, programmingData.common);
}

}  // namespace veldaru
