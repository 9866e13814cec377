// The alerts of the transfer commands, Program and Read: their connect prompts, the
// reasons a port did not open, and the ends of a transfer.
#pragma once

#include <string>
#include <vector>

#include "platform/serial_device.h"
#include "programming/alert.h"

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
// A record of the history that could not be written (or went to the local file in place
// of the shop's server), said once a run.
Alert HistoryNotKeptAlert(const std::string& why);

// The device of port hung up or went away during a transfer.
Alert LinkLostAlert(int port, const std::string& path);

}  // namespace veldaru
