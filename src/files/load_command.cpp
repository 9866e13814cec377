// Load (F4): a data file chosen from the list replaces the programming data in memory.
// The whole file is read and checked first; the data changes only when all of it was
// read well.
#include "dialogs/alerts.h"
#include "dialogs/dialog_helpers.h"
#include "files/data_file_io.h"
#include "files/file_alerts.h"
#include "files/file_commands.h"
#include "files/unsaved_data.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr const char* kLoading = "....Loading....";
constexpr const char* kPleaseWait = "Please Wait";

// What a file that could not be read shows: that it may not be read, or the disk's
// alert; a file gone since the list was made shows nothing; any other failure (a file
// too large to be a data file, a read that broke off) leaves the file unread like a
// damaged one.
void ShowReadFailure(const FileResult& file) {
  if (file.kind == kFileNotFound) return;
  const Alert diskError = ReadErrorAlert(file.kind, working.fileName);
  if (diskError.text.empty()) {
    ShowAlert(DamagedFileAlert());
    return;
  }
  ShowAlert(diskError);
}

}  // namespace

void LoadDataFile() {
  ShowWaitWindow(kLoading, kPleaseWait, "");
  // The name stays the data's own once loaded, and empty when none was chosen.
  working.fileName = ChooseDataFile();
  if (working.fileName.empty()) return;

  ShowWaitWindow(kLoading, kPleaseWait, "");
  const DataFileRead read = ReadDataFileAt(working.fileName);
  CloseWaitWindow();

  if (!read.file.ok()) {
    ShowReadFailure(read.file);
    return;
  }
  switch (read.parsed.status) {
    case kDataFileLoaded:
      TakeNewData(read.parsed.data);
      return;
    case kDataFileNotThisRadio:
      ShowAlert(NotThisRadioAlert());
      return;
    default:
      ShowAlert(DamagedFileAlert());
      return;
  }
}

}  // namespace veldaru
