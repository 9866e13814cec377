// The numbered messages 3 to 7: the Clear question and the refusals that the count
// dialogs and the channel rules give. Their texts stand here once, for the rules that
// return them and for the screens that show them by number.
#pragma once

#include <optional>

#include "programming/alert.h"

namespace veldaru {

constexpr int kClearQuestionMessage = 3;
constexpr int kTooManyChannelsMessage = 4;
constexpr int kChannelCountMessage = 5;
constexpr int kEmergencyCodeMessage = 6;
constexpr int kAniCodeMessage = 7;

// Message n as a box of centred lines; nothing for an n outside 3..7.
std::optional<Alert> NumberedMessage(int n);

}  // namespace veldaru
