// BATTERY SAVE and TIME OUT TIMER share their shape and their loop: a few times, each
// changed only with [+/-] by its own rule, wrapping round at both ends, and the push
// buttons "OK", "Cancel" and "Help".
#pragma once

#include <span>

#include "dialogs/declared_dialog.h"
#include "dialogs/help_screens.h"
#include "editors/common_fields.h"
#include "programming/programming_data.h"

namespace veldaru {

struct TimerDialog {
  const DialogTable* table;
  std::span<const CommonValue> values;  // fields 1..n in row order
  HelpTopic helpTopic;
  bool enterUnhighlights;  // BATTERY SAVE takes the focused field's highlight off at Enter
};

// Runs the dialog on a working copy of the common data until it is closed; "OK" stores
// its values into common.
void RunTimerDialog(const TimerDialog& dialog, CommonData& common);

}  // namespace veldaru
