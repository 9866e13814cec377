#include "command_line/command_support.h"

#include "files/command_files.h"
#include "programming/alert.h"
#include "radio_image/data_check.h"

namespace veldaru {

Outcome<CheckedData> CheckedDataOf(ProgrammingData data) {
  const DataCheck check = CheckProgrammingData(data, 0.0);
  if (check.result != kDataValid) {
    return Outcome<CheckedData>::Refused(AlertAsLine(check.alert.text) + " (group " +
                                         std::to_string(check.currentGroup) + ", channel " +
                                         std::to_string(check.currentGroupChannel) + ", record " +
                                         std::to_string(check.currentChannel) + ")");
  }
  return CheckedData{std::move(data), check.referenceStep};
}

Outcome<CheckedData> LoadCheckedData(const std::string& path) {
  Outcome<ProgrammingData> data = LoadedData(path);
  if (!data) return Outcome<CheckedData>::Refused(data.Why());
  return CheckedDataOf(std::move(*data));
}

}  // namespace veldaru
