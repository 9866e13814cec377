// The texts of the transfer commands: their alerts and connect prompts, the reasons a
// port did not open, and the progress line under a wait window.
#pragma once

#include <string>
#include <vector>

#include "platform/serial_device.h"
#include "programming/alert.h"
#include "wriread/radio_transfer.h"

namespace veldaru {

Alert NoPortAlert();
// The prompts before Program and Read, naming the model (ZQ118 for 1, else WM5270).
Alert ProgramPrompt(int radioModel);
Alert ReadPrompt(int radioModel);
// The end of every Program that did not lose its port, aborted or not.
Alert LedAlert();
// A Read that did not bring a whole, well-formed pass: "Retry" or "Cancel".
Alert CommunicationFailedAlert();
// Why port (kCom1, kCom2) on the device path did not open.
Alert PortOpenAlert(int port, const std::string& path, const DeviceOpenError& error);
// The image of a transfer could not be kept in the state directory, and why.
Alert ImageNotKeptAlert(const std::string& why);

// What a user without permission for the device is to do, a line of an alert each: join
// its group, or log in again, where the group may read and write it; else only its
// owner may open it, and how an administrator gives access.
std::vector<std::string> PermissionAdviceLines(const DeviceOpenError& error);
// The same on one line.
std::string PermissionAdvice(const DeviceOpenError& error);
// The device of port hung up or went away during a transfer.
Alert LinkLostAlert(int port, const std::string& path);

// The line under a wait window, width characters at most: the pass when there is more
// than one, a bar, the share done, and the time left once it is known ("Pass 2 of 7
// [#####.....]  50% 3:12 left").
std::string ProgressText(const TransferProgress& progress, int width);

// A time left as minutes and seconds, rounded up: "3:12 left".
std::string TimeLeftText(std::int64_t ns);

}  // namespace veldaru
