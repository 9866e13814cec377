/*
 * Pins the exact wording a user sees when a port cannot be opened and while a transfer runs. The
 * alert tests build a DeviceOpenError by hand and compare the whole text of the Alert, so no
 * device is touched. The progress tests do the same with a TransferProgress and a width in
 * characters. A change of wording, spacing or rounding has to be made here as well.
 */
#include "wriread/transfer_messages.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/tick_clock.h"

namespace veldaru {
namespace {

TEST(PortOpenAlert, SaysWhyAndWhatToDo) {
  // The error number is set only for kDeviceFailed: that alert ends with the system's own words
  // for it, here EIO's "Input/output error". The two flags tell apart the three permission cases,
  // which differ only in their advice.
  const auto error = [](int kind, const char* group = "", bool listed = false, bool has = false) {
    DeviceOpenError e;
    e.kind = kind;
    e.error = kind == kDeviceFailed ? EIO : 0;
    e.group = group;
    e.userListedInGroup = listed;
    e.processHasGroup = has;
    return e;
  };
  const struct {
    const char* name;
    DeviceOpenError error;
    const char* text;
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
      {"gone", error(kDeviceGone),
       "COM1 is not there:|/dev/ttyUSB0|Check that the cable or adapter is plugged in.|"},
      {"other", error(kDeviceFailed), "COM1 could not be opened:|/dev/ttyUSB0|Input/output error|"},
  };
  for (const auto& c : cases) {
    const Alert a = PortOpenAlert(kCom1, "/dev/ttyUSB0", c.error);
    EXPECT_EQ(a.text, c.text) << c.name;
    EXPECT_EQ(a.label1, "OK");
  }
}

TEST(PortOpenAlert, ALongOrStrangePathIsShownByItsEndInPrintableCharacters) {
  // The path holds an escape character, which would start a clear-screen sequence on a terminal;
  // it must come out as "?". Of the 66 characters the last 49 are kept, after "...".
  const std::string path = "/dev/serial/by-id/usb-Acme_USB_SerialCable_A50285BI\x1b[2J-if00-port0";
  DeviceOpenError inUse;
  inUse.kind = kDeviceInUse;
  const Alert a = PortOpenAlert(kCom2, path, inUse);
  EXPECT_EQ(a.text,
            "COM2 is in use by another program:|"
            ".../usb-Acme_USB_SerialCable_A50285BI?[2J-if00-port0|"
            "Close that program and try again.|");
}

TEST(ProgressText, PassBarAndShare) {
  const struct {
    TransferProgress progress;
    // The bar takes what the other parts leave: at 39, "Pass 1 of 7 " takes 12, the share 5 and
    // the brackets 2, so 20 cells remain. Cells filled are rounded down: a quarter of 22 gives 5.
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

TEST(ProgressText, TheTimeLeftIsRoundedUpToTheSecond) {
  EXPECT_EQ(TimeLeftText(0), "0:00 left");
  EXPECT_EQ(TimeLeftText(1), "0:01 left");
  // 61.5 seconds become 62, so 0:00 appears only when nothing is left.
  EXPECT_EQ(TimeLeftText(61 * kNsPerSecond + kNsPerSecond / 2), "1:02 left");
  EXPECT_EQ(TimeLeftText(11 * 60 * kNsPerSecond), "11:00 left");
}

}  // namespace
}  // namespace veldaru
