/*
 * Builds the alerts for disk trouble, unusable files and deletion. DiskErrorAlert is the base: it
 * words three kinds of error and answers any other with an empty text, which is the sign to choose
 * another alert. SaveErrorAlert and DeleteErrorAlert do so here; the read and list alerts pass the
 * empty text on to their callers.
 */
#include "files/file_alerts.h"

#include <algorithm>
#include <string>

#include "platform/files.h"

namespace veldaru {

namespace {

// A one-line box round a text whose length depends on a file name, centred on the screen.
Rect CentredBox(int top, std::size_t textLength) {
  // A text of 41 characters gives width 45, left 18 and right 62. At the upper limit of 76 the box
  // spans columns 3 to 78.
  const int width = static_cast<int>(std::clamp<std::size_t>(textLength + 4, 25, 76));
  const int left = (80 - width) / 2 + 1;
  return {top, left, top + 3, left + width - 1};
}

}  // namespace

Alert DiskErrorAlert(int kind) {
  switch (kind) {
    case kDiskFull:
      return MakeAlert("Disk is full|", {6, 35, 9, 59}, "Cancel");
    case kDiskWriteProtected:
      return MakeAlert("Disk is write-protected|", {6, 35, 9, 62}, "Cancel");
    case kDiskNotReady:
      return MakeAlert("Disk is not ready|", {6, 35, 9, 55}, "Cancel");
    default:
      return MakeAlert("", {}, "Cancel");
  }
}

Alert ReadErrorAlert(int kind, std::string_view name) {
  // When reading, this kind means permission was refused, so it gets its own words before the disk
  // alerts are tried.
  if (kind != kDiskWriteProtected) return DiskErrorAlert(kind);
  const std::string text = "File " + std::string(name) + " cannot be read: permission denied|";
  // The length leaves out the closing "|".
  return MakeAlert(text, CentredBox(6, text.size() - 1), "Cancel");
}

Alert ListErrorAlert(int kind) {
  if (kind != kDiskWriteProtected) return DiskErrorAlert(kind);
  constexpr std::string_view kText = "The current directory cannot be read: permission denied|";
  return MakeAlert(std::string(kText), CentredBox(6, kText.size() - 1), "Cancel");
}

Alert NotWrittenAlert() {
  return MakeAlert("The file was not written.|Any earlier file of that name is kept.|",
                   {6, 19, 10, 61}, "Cancel");
}

Alert SaveErrorAlert(int kind) {
  Alert alert = DiskErrorAlert(kind);
  // Keeps the alert from being blank for kinds that DiskErrorAlert does not word.
  return alert.text.empty() ? NotWrittenAlert() : alert;
}

Alert DeleteErrorAlert(int kind, std::string_view name) {
  Alert alert = DiskErrorAlert(kind);
  if (!alert.text.empty()) return alert;
  const std::string text = "File " + std::string(name) + " was not deleted.|";
  return MakeAlert(text, CentredBox(6, text.size() - 1), "Cancel");
}

Alert NoDataFileAlert() {
  return MakeAlert("No data file exist", {6, 18, 9, 62}, "Cancel");
}

Alert NotThisRadioAlert() {
  return MakeAlert("This is not data file of ZQ118 radio", {6, 15, 9, 65}, "Cancel");
}

Alert DamagedFileAlert() {
  return MakeAlert("Data file is damaged|", {6, 28, 9, 52}, "Cancel");
}

Alert DeleteQuestionAlert(std::string_view name) {
  return MakeAlert("Do you really want to delete " + std::string(name) + " ?|", {6, 15, 9, 65},
                   "OK", "Cancel");
}

}  // namespace veldaru
