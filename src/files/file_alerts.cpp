#include "files/file_alerts.h"

#include <algorithm>
#include <string>

#include "platform/files.h"

namespace veldaru {

namespace {

Alert Make(std::string text, Rect box, std::string label1, std::string label2 = "") {
  Alert alert;
  alert.style = 4;
  alert.text = std::move(text);
  alert.box = box;
  alert.label1 = std::move(label1);
  alert.label2 = std::move(label2);
  return alert;
}

// A one-line box round a text whose length depends on a file name, centred on the screen.
Rect CentredBox(int top, std::size_t textLength) {
  const int width = static_cast<int>(std::clamp<std::size_t>(textLength + 4, 25, 76));
  const int left = (80 - width) / 2 + 1;
  return {top, left, top + 3, left + width - 1};
}

}  // namespace

Alert DiskErrorAlert(int kind) {
  switch (kind) {
    case kDiskFull:
      return Make("Disk is full|", {6, 35, 9, 59}, "Cancel");
    case kDiskWriteProtected:
      return Make("Disk is write-protected|", {6, 35, 9, 62}, "Cancel");
    case kDiskNotReady:
      return Make("Disk is not ready|", {6, 35, 9, 55}, "Cancel");
    default:
      return Make("", {}, "Cancel");
  }
}

Alert NotWrittenAlert() {
  return Make("The file was not written.|Any earlier file of that name is kept.|", {6, 19, 10, 61},
              "Cancel");
}

Alert SaveErrorAlert(int kind) {
  Alert alert = DiskErrorAlert(kind);
  return alert.text.empty() ? NotWrittenAlert() : alert;
}

Alert DeleteErrorAlert(int kind, std::string_view name) {
  Alert alert = DiskErrorAlert(kind);
  if (!alert.text.empty()) return alert;
  const std::string text = "File " + std::string(name) + " was not deleted.|";
  return Make(text, CentredBox(6, text.size() - 1), "Cancel");
}

Alert NoDataFileAlert() {
  return Make("No data file exist", {6, 18, 9, 62}, "Cancel");
}

Alert NotThisRadioAlert() {
  return Make("This is not data file of ZQ118 radio", {6, 15, 9, 65}, "Cancel");
}

Alert DamagedFileAlert() {
  return Make("Data file is damaged|", {6, 28, 9, 52}, "Cancel");
}

Alert DeleteQuestionAlert(std::string_view name) {
  return Make("Do you really want to delete " + std::string(name) + " ?|", {6, 15, 9, 65}, "OK",
              "Cancel");
}

}  // namespace veldaru
