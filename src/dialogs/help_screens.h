// The help screens: the main menu's and one for each dialog with a "Help" button.
#pragma once

#include <string>

#include "programming/alert.h"

namespace veldaru {

// What a help screen is about; kNone is no screen (a dialog without a "Help" button).
enum class HelpTopic {
  kNone,
  kMainMenu,
  kChannelData,
  kCommonData,
  kBatterySave,
  kTimeOutTimer,
  kDtmf,
  kSaveFile,
};

// The alert text of a topic (its lines each ended by "|"); empty for kNone.
std::string HelpText(HelpTopic topic);

// The interior of a topic's box in screen rows and columns.
Rect HelpBox(HelpTopic topic);

// Shows the topic's screen in a left-aligned alert box with the one button "OK" and
// returns the button chosen. kNone shows nothing and gives 0.
int ShowHelp(HelpTopic topic);

}  // namespace veldaru
