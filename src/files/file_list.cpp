// The list of data files from which Load and Delete pick one, and the Delete command.
#include <string>

#include "dialogs/alerts.h"
#include "dialogs/dialog_helpers.h"
#include "files/file_alerts.h"
#include "files/file_commands.h"
#include "platform/files.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr const char* kDataExtension = ".dat";
constexpr int kListWidth = 14;

FileList DataFiles() {
  return ListFilesByExtension(kCurrentDirectory, kDataExtension, kDataFileListMax);
}

}  // namespace

int CountDataFiles() {
  working.fileName.clear();
  return static_cast<int>(DataFiles().names.size());
}

std::string ChooseDataFile() {
  const FileList list = DataFiles();
  CloseWaitWindow();
  if (list.names.empty()) {
    // A directory that cannot be read says so, or what the disk's trouble is; otherwise
    // it holds no data file the program can use.
    const Alert diskError = ListErrorAlert(list.result.kind);
    ShowAlert(diskError.text.empty() ? NoDataFileAlert() : diskError);
    return "";
  }
  const int count = static_cast<int>(list.names.size());
  const int chosen = ui::PickFromList(list.names, count, kListWidth);
  return chosen >= 1 && chosen <= count ? list.names[chosen - 1] : "";
}

void DeleteDataFile() {
  ShowWaitWindow("....Loading file names....", "Please Wait", "");
  const std::string name = ChooseDataFile();
  if (name.empty()) return;
  if (ShowAlert(DeleteQuestionAlert(name)) != 1) return;
  const FileResult deleted = DeleteFile(name);
  if (!deleted.ok()) ShowAlert(DeleteErrorAlert(deleted.kind, name));
}

}  // namespace veldaru
