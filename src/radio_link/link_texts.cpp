/*
 * Words what a user reads about a transfer or a device that may not be opened. The functions keep
 * no state: each text follows from its arguments alone, and the shares and frame numbers are
 * worked out from the byte count of the pass under way.
 */
#include "radio_link/link_texts.h"

#include <string>
#include <vector>

#include "platform/tick_clock.h"
#include "radio_image/frames.h"

namespace veldaru {

std::vector<std::string> PermissionAdviceLines(const DeviceOpenError& e) {
  // Joining a group helps only where the group may read and write the device.
  if (!e.group.empty() && e.groupMayUse) {
    // The order matters: a process that already has the group gains nothing by joining or logging
    // in again, and a user already listed only needs a new login for the group to take effect.
    if (e.processHasGroup) return {"The device does not let its group " + e.group + " use it."};
    if (e.userListedInGroup) return {"You are in the group " + e.group + ": log in again."};
    return {"Join its group: sudo usermod -aG " + e.group + " $USER", "then log in again."};
  }
  if (e.group.empty() && e.owner.empty()) {
    return {"The device does not let this user read and write it."};
  }
  return {
      "Only its owner" + (e.owner.empty() ? "" : " (" + e.owner + ")") + " may read and write it.",
      "An administrator gives access by a udev rule",
      "(GROUP= and MODE=) or the device's group and mode."};
}

std::string PermissionAdvice(const DeviceOpenError& e) {
  std::string text;
  for (const std::string& line : PermissionAdviceLines(e)) text += (text.empty() ? "" : " ") + line;
  return text;
}

std::string ProgressText(const TransferProgress& progress, int width) {
  // Rounded down, so 100% shows only when the whole pass is through.
  const int percent = progress.bytes * 100 / kPassBytes;
  std::string head;
  if (progress.passes > 1) {
    head = "Pass " + std::to_string(progress.pass) + " of " + std::to_string(progress.passes) + " ";
  }
  std::string tail = std::to_string(percent) + "%";
  // Five places keep the bar from shifting as the digits grow; "100%" still has a space before it.
  // A percentage above 999 would make the count wrap.
  tail.insert(0, 5 - tail.size(), ' ');
  if (progress.nsLeft >= 0) tail += " " + TimeLeftText(progress.nsLeft);
  // The 2 is for the brackets. At width 40, "Pass 2 of 7 " takes 12 and "  50% 3:12 left" 15,
  // which leaves a bar of 11; half a pass fills 5 of them.
  const int barWidth = width - static_cast<int>(head.size() + tail.size()) - 2;
  // With no room for a bar, the time left is dropped too.
  if (barWidth < 1) return head + std::to_string(percent) + "%";
  const int filled = progress.bytes * barWidth / kPassBytes;
  return head + "[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(barWidth - filled), '.') + "]" + tail;
}

std::string TimeLeftText(std::int64_t ns) {
  // Rounded up, so 0:00 appears only when nothing is left: 191.2 s gives 192, shown as 3:12.
  const std::int64_t seconds = (ns + kNsPerSecond - 1) / kNsPerSecond;
  const std::int64_t s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s) + " left";
}

std::string TransferPlaceText(const TransferProgress& progress) {
  return "pass " + std::to_string(progress.pass) + ", frame " +
         std::to_string(progress.bytes / kFrameBytes);
}

std::string TransferEndText(int result) {
  switch (result) {
    case kTransferStopped:
      return "stopped";
    case kTransferLinkLost:
      return "the device hung up or was unplugged";
    case kTransferStoppedTaking:
      return "stopped taking data (is the radio on and in its programming state?)";
    case kTransferNoStart:
      return "no radio answered (turn it on with the Monitor button held)";
    case kTransferCutShort:
      return "the radio stopped sending before the whole image came";
    // Any result without a case above ends here, kTransferDone too, so ask only about a transfer
    // that did not finish.
    default:
      return "the image came garbled";
  }
}

}  // namespace veldaru
