// Showing the messages of the system: an Alert that a rule or a command returned, and
// the numbered messages 3 to 7.
#pragma once

#include "programming/alert.h"

namespace veldaru {

// Shows the alert's box and returns the number of the button chosen.
int ShowAlert(const Alert& alert);

// Message box n (3 to 7) and the number of the button chosen; 0 for any other n.
int ShowMessage(int n);

}  // namespace veldaru
