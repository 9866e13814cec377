/*
 * Checks the texts of a transfer as plain values, with no screen or device: the alert for a port
 * that does not open, the progress line, and the time left. Tables pair an input with its exact
 * text, where "|" ends a line of an alert. The permission cases also hold the alert to the advice
 * given on the command line, so the two cannot drift apart.
 */
#include "transfer_screens/transfer_messages.h"
#include "radio_link/link_texts.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/tick_clock.h"

namespace veldaru {
namespace {

// For a refused permission the answer depends on the group: not listed in it, join; listed but the
// process lacks it, log in again; both, the device does not let the group use it. Where the group
// may not use the device, membership no longer counts and the advice is about the owner.
TEST(PortOpenAlert, SaysWhyAndWhatToDo) {
  // The group may read and write the device unless told.
  const auto error = [](int kind, const char* group = "", bool listed = false, bool has = false,
                        bool groupMayUse = true, const char* owner = "root") {
    DeviceOpenError e;
    e.kind = kind;
    // Only the "other" case carries a system error, whose message, "Input/output error", is the
    // last line of its text.
    e.error = kind == kDeviceFailed ? EIO : 0;
    e.owner = owner;
    e.group = group;
    e.groupMayUse = groupMayUse;
    e.userListedInGroup = listed;
    e.processHasGroup = has;
    return e;
  };
  const std::string ownerOnly =
      "Only its owner (root) may read and write it.|"
      "An administrator gives access by a udev rule|"
      "(GROUP= and MODE=) or the device's group and mode.|";
  const struct {
    const char* name;
    DeviceOpenError error;
    std::string text;
  } cases[] = {
      {"in use", error(kDeviceInUse),
       "COM1 is in use by another program:|/dev/ttyUSB0|Close that program and try again.|"},
      {"not in the group", error(kDeviceNoPermission, "dialout"),
       "No permission to use COM1:|/dev/ttyUSB0|Join its group: sudo usermod -aG dialout $USER|"
       "then log in again.|"},
      {"joined, not logged in again", error(kDeviceNoPermission, "dialout", true),
       "No permission to use COM1:|/dev/ttyUSB0|You are in the group dialout: log in again.|"},
      {"in the group, which may not use it", error(kDeviceNoPermission, "dialout", true, true),
       "No permission to use COM1:|/dev/ttyUSB0|The device does not let its group dialout use "
       "it.|"},
      {"0600 root:root", error(kDeviceNoPermission, "root", false, false, false),
       "No permission to use COM1:|/dev/ttyUSB0|" + ownerOnly},
      {"0640 root:dialout", error(kDeviceNoPermission, "dialout", false, false, false),
       "No permission to use COM1:|/dev/ttyUSB0|" + ownerOnly},
      {"0600, in the group already", error(kDeviceNoPermission, "root", true, true, false),
       "No permission to use COM1:|/dev/ttyUSB0|" + ownerOnly},
      {"owner and group unknown", error(kDeviceNoPermission, "", false, false, false, ""),
       "No permission to use COM1:|/dev/ttyUSB0|"
       "The device does not let this user read and write it.|"},
      {"gone", error(kDeviceGone),
       "COM1 is not there:|/dev/ttyUSB0|Check that the cable or adapter is plugged in.|"},
      {"not a serial device", error(kDeviceNotSerial),
       "COM1 is not a serial device:|/dev/ttyUSB0|Name a serial port (ls -l /dev/serial/by-id/).|"},
      {"other", error(kDeviceFailed), "COM1 could not be opened:|/dev/ttyUSB0|Input/output error|"},
  };
  for (const auto& c : cases) {
    const Alert a = PortOpenAlert(kCom1, "/dev/ttyUSB0", c.error);
    EXPECT_EQ(a.text, c.text) << c.name;
    EXPECT_EQ(a.label1, "OK");
    // The command line's advice is the same lines as one, and never to join root.
    if (c.error.kind == kDeviceNoPermission) {
      std::string lines;
      for (const std::string& line : PermissionAdviceLines(c.error)) lines += line + "|";
      // The advice lines, joined as the alert joins them, must stand in its text unbroken and in
      // order.
      EXPECT_NE(c.text.find(lines), std::string::npos) << c.name;
      EXPECT_EQ(PermissionAdvice(c.error).find("usermod -aG root"), std::string::npos) << c.name;
    }
  }
}

// The path is too long for the alert, so its front gives way to "..." and the end, which tells
// devices apart, stays. The escape byte \x1b is shown as "?", so it cannot act on a terminal.
TEST(PortOpenAlert, ALongOrStrangePathIsShownByItsEndInPrintableCharacters) {
  const std::string path = "/dev/serial/by-id/usb-Acme_USB_SerialCable_A50285BI\x1b[2J-if00-port0";
  DeviceOpenError inUse;
  inUse.kind = kDeviceInUse;
  const Alert a = PortOpenAlert(kCom2, path, inUse);
  EXPECT_EQ(a.text,
            "COM2 is in use by another program:|"
            ".../usb-Acme_USB_SerialCable_A50285BI?[2J-if00-port0|"
            "Close that program and try again.|");
}

// The bar takes the width left over. At 39, "Pass 2 of 7 " (12), the brackets (2) and the share
// (5) leave 20 cells, 10 of them filled at 50%. A single pass drops its label and has 32 cells.
// Filled cells round down: a quarter of 22 is 5. At 12 there is no room for a bar, and the short
// form stands even though it is wider.
TEST(ProgressText, PassBarAndShare) {
  const struct {
    TransferProgress progress;
    int width;
    const char* text;
  } cases[] = {
      {{1, 7, 0}, 39, "Pass 1 of 7 [....................]   0%"},
      {{2, 7, kPassBytes / 2}, 39, "Pass 2 of 7 [##########..........]  50%"},
      {{7, 7, kPassBytes}, 39, "Pass 7 of 7 [####################] 100%"},
      {{1, 1, 3}, 39, "[................................]   0%"},
      {{1, 1, kPassBytes * 3 / 4}, 39, "[########################........]  75%"},
      {{3, 7, 0}, 12, "Pass 3 of 7 0%"},
      {{2, 7, kPassBytes / 2, 192 * kNsPerSecond},
       45,
       "Pass 2 of 7 [########........]  50% 3:12 left"},
      {{1, 1, kPassBytes / 4, 45 * kNsPerSecond}, 39, "[#####.................]  25% 0:45 left"},
      {{3, 7, 0, 61 * kNsPerSecond}, 12, "Pass 3 of 7 0%"},  // no room for the time left
  };
  for (const auto& c : cases) EXPECT_EQ(ProgressText(c.progress, c.width), c.text);
}

// A single nanosecond already counts as a second, and 61.5 s becomes 62 s, "1:02", so "0:00"
// stands only for nothing left. Minutes are not padded; seconds have two digits.
TEST(ProgressText, TheTimeLeftIsRoundedUpToTheSecond) {
  EXPECT_EQ(TimeLeftText(0), "0:00 left");
  EXPECT_EQ(TimeLeftText(1), "0:01 left");
  EXPECT_EQ(TimeLeftText(61 * kNsPerSecond + kNsPerSecond / 2), "1:02 left");
  EXPECT_EQ(TimeLeftText(11 * 60 * kNsPerSecond), "11:00 left");
}

}  // namespace
}  // namespace veldaru
