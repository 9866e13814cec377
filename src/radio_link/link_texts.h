// The texts of a transfer that the screens and the command line share: what a user
// without permission for a device is to do, and the progress of a transfer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/serial_device.h"
#include "radio_link/radio_transfer.h"

namespace veldaru {

// What a user without permission for the device is to do, a line of an alert each: join
// its group, or log in again, where the group may read and write it; else only its
// owner may open it, and how an administrator gives access.
std::vector<std::string> PermissionAdviceLines(const DeviceOpenError& error);
// The same on one line.
std::string PermissionAdvice(const DeviceOpenError& error);
// The line under a wait window, width characters at most: the pass when there is more
// than one, a bar, the share done, and the time left once it is known ("Pass 2 of 7
// [#####.....]  50% 3:12 left").
std::string ProgressText(const TransferProgress& progress, int width);

// Why a transfer (a result of radio_transfer.h other than done) ended, in a few words:
// "stopped", "the device hung up or was unplugged", ...
std::string TransferEndText(int result);

// Where a transfer had got to: "pass 3, frame 12", the frames of the pass under way
// that were whole.
std::string TransferPlaceText(const TransferProgress& progress);

// A time left as minutes and seconds, rounded up: "3:12 left".
std::string TimeLeftText(std::int64_t ns);

}  // namespace veldaru
