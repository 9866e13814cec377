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

void ChooseDataFile() {
  const FileList list = DataFiles();
  CloseWaitWindow();
  working.fileName.clear();
  if (list.names.empty()) {
    // A directory that cannot be read says so, or what the disk's trouble is; otherwise
    // it holds no data file the program can use.
    const Alert diskError = ListErrorAlert(list.result.kind);
    if (!diskError.text.empty()) {
      ShowAlert(diskError);
      return;
    }
    working.fileName = kNoFile;
    return;
  }
  const int count = static_cast<int>(list.names.size());
  const int chosen = ui::PickFromList(list.names, count, kListWidth);
  if (chosen >= 1 && chosen <= count) working.fileName = list.names[chosen - 1];
}

void DeleteDataFile() {
  ShowWaitWindow("....Loading file names....", "Please Wait", "");
  ChooseDataFile();
  if (working.fileName == kNoFile) {
    ShowAlert(NoDataFileAlert());
    return;
  }
  if (working.fileName.empty()) return;
  if (ShowAlert(DeleteQuestionAlert(working.fileName)) != 1) return;
  const FileResult deleted = DeleteFile(working.fileName);
  if (!deleted.ok()) ShowAlert(DeleteErrorAlert(deleted.kind, working.fileName));
}

}  // namespace veldaru
