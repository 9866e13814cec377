/*
 * Builds the alerts a transfer command can show and returns them; nothing is drawn here. Each text
 * goes to MakeAlert as one string in which "|" ends a line. Fixed messages bring their own box,
 * while those that carry a device path or a reason pass through PortAlert, which fits the height
 * of the box to its lines. Paths are made printable and shortened by ShownPath on the way.
 */
#include "transfer_screens/transfer_messages.h"

#include <cstring>
#include <string>
#include <vector>

#include "radio_link/link_texts.h"
#include "ui/printable.h"

namespace veldaru {

namespace {

constexpr Rect kNoPortBox{6, 22, 9, 58};
constexpr Rect kProgramPromptBox{8, 18, 14, 63};
constexpr Rect kReadPromptBox{8, 20, 14, 60};
constexpr Rect kLedBox{6, 12, 10, 67};
constexpr Rect kCommunicationBox{6, 28, 9, 62};
// The port alerts: a line of what happened, the device, and what to do.
constexpr int kPortAlertTop = 6;
// The box spans columns 12 to 67, 56 in all, so a path at its full 52 characters leaves four to
// spare.
constexpr int kPortAlertLeft = 12;
constexpr int kPortAlertRight = 67;
constexpr std::size_t kPathWidth = 52;

// Any value other than kCom2 gives "COM1", so there is no result for an unknown port.
const char* PortName(int port) {
  return port == kCom2 ? "COM2" : "COM1";
}

// The device's path as it can be shown: printable, its end kept when it is too long.
std::string ShownPath(const std::string& path) {
  // Made printable first: one character then stands for one byte, and size() below counts columns.
  const std::string shown = ui::PrintableText(path);
  if (shown.size() <= kPathWidth) return shown;
  // With 60 characters, substr starts at 60 - 49 = 11, and "..." plus the last 49 make 52 again.
  // The end is kept because it names the device.
  return "..." + shown.substr(shown.size() - (kPathWidth - 3));
}

// A centred alert with one line per text and an "OK" button, as high as its lines.
Alert PortAlert(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "|";
  // Three rows more than the lines: three lines give 6 rows, so the box runs from row 6 to row 11.
  const int rows = static_cast<int>(lines.size()) + 3;
  return MakeAlert(text,
                   {kPortAlertTop, kPortAlertLeft, kPortAlertTop + rows - 1, kPortAlertRight});
}

}  // namespace

Alert NoPortAlert() {
  return MakeAlert("COM port is unavailable", kNoPortBox, "Cancel");
}

Alert ProgramPrompt(int radioModel) {
  // The "|" at the front makes an empty first line above the steps.
  Alert a = MakeAlert(std::string("|   1. Turn On the ") + ModelName(radioModel) +
                          " radio.|"
                          "   2. Press Enter to continue.|",
                      kProgramPromptBox, "OK", "Cancel");
  a.style = 1;
  return a;
}

Alert ReadPrompt(int radioModel) {
  Alert a = MakeAlert(std::string("|   1. Press the Monitor button while|"
                                  "      turning on the ") +
                          ModelName(radioModel) +
                          " radio.|"
                          "   2. Press Enter to continue.|",
                      kReadPromptBox, "OK", "Cancel");
  a.style = 1;
  return a;
}

Alert LedAlert() {
  return MakeAlert(
      "If the LED is blinking, programming was successful.|"
      "If the LED is not blinking, programming has failed.|",
      kLedBox);
}

Alert CommunicationFailedAlert() {
  return MakeAlert("Communication failed", kCommunicationBox, "Retry", "Cancel");
}

Alert PortOpenAlert(int port, const std::string& path, const DeviceOpenError& error) {
  const std::string name = PortName(port);
  const std::string shown = ShownPath(path);
  switch (error.kind) {
    case kDeviceInUse:
      return PortAlert(
          {name + " is in use by another program:", shown, "Close that program and try again."});
    case kDeviceNoPermission: {
      std::vector<std::string> lines = {"No permission to use " + name + ":", shown};
      // The advice varies in length and PortAlert grows with it: two lines of advice make four in
      // all, 7 rows.
      for (std::string& line : PermissionAdviceLines(error)) lines.push_back(std::move(line));
      return PortAlert(lines);
    }
    case kDeviceGone:
      // An empty path would leave a blank line in the alert, so "no device" takes its place.
      return PortAlert({name + " is not there:", shown.empty() ? "no device" : shown,
                        "Check that the cable or adapter is plugged in."});
    case kDeviceNotSerial:
      return PortAlert({name + " is not a serial device:", shown,
                        "Name a serial port (ls -l /dev/serial/by-id/)."});
    default:
      // The system's error text can hold bytes outside ASCII in some locales, hence PrintableText.
      return PortAlert(
          {name + " could not be opened:", shown, ui::PrintableText(std::strerror(error.error))});
  }
}

// Nothing here counts the calls; keeping to once a run is up to the caller. A long reason is
// shortened like a path and keeps its last 49 characters.
Alert ImageNotKeptAlert(const std::string& why) {
  return PortAlert({"The image of this transfer was not kept:", ShownPath(why),
                    "Transfers go on; this is said once a run."});
}

Alert HistoryNotKeptAlert(const std::string& why) {
  return PortAlert({"The record of this transfer:", ShownPath(why),
                    "Transfers go on; this is said once a run."});
}

Alert LinkLostAlert(int port, const std::string& path) {
  return PortAlert({std::string("The connection to ") + PortName(port) + " was lost:",
                    ShownPath(path), "The device hung up or was unplugged."});
}

}  // namespace veldaru
