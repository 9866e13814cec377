// The seven help screens: the main menu's and one for each dialog with a "Help" button.
#pragma once

#include <string>

#include "programming/alert.h"

namespace veldaru {

constexpr int kHelpTopics = 7;

// The alert text of a topic (its lines each ended by "|"); empty outside 1..7.
std::string HelpText(int topic);

// The interior of a topic's box in screen rows and columns.
Rect HelpBox(int topic);

// Shows the topic's screen in a left-aligned alert box with the one button "OK" and
// returns the button chosen. A topic outside 1..7 shows nothing and gives 0.
int ShowHelp(int topic);

}  // namespace veldaru
