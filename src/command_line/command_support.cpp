#include "command_line/command_support.h"

#include "files/command_files.h"
#include "programming/alert.h"

namespace veldaru {

DataCheck CheckDataOrSay(const ProgrammingData& data, const std::string& path, std::ostream& err) {
  const DataCheck check = CheckProgrammingData(data, 0.0);
  if (check.result != kDataValid) {
    Say(err, path,
        AlertAsLine(check.alert.text) + " (group " + std::to_string(check.currentGroup) +
            ", channel " + std::to_string(check.currentGroupChannel) + ", record " +
            std::to_string(check.currentChannel) + ")");
  }
  return check;
}

std::optional<CheckedData> LoadCheckedDataOrSay(const std::string& path, std::ostream& err) {
  std::optional<ProgrammingData> data = LoadDataFileOrSay(path, err);
  if (!data) return std::nullopt;
  const DataCheck check = CheckDataOrSay(*data, path, err);
  if (check.result != kDataValid) return std::nullopt;
  return CheckedData{std::move(*data), check.referenceStep};
}

}  // namespace veldaru
