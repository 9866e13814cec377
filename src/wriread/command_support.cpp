#include "wriread/command_support.h"

#include <cstring>

#include "files/data_file.h"
#include "files/data_file_io.h"
#include "ui/printable.h"

namespace veldaru {

std::ostream& Say(std::ostream& err, const std::string& path, const std::string& what) {
  return err << "veldaru: " << ui::PrintableText(path) << ": " << ui::PrintableText(what) << "\n";
}

std::string FileProblem(const FileResult& result) {
  switch (result.kind) {
    case kFileNotFound:
      return "no such file";
    case kDiskFull:
      return "the disk is full";
    case kDiskWriteProtected:
      return "permission denied or read-only";
    case kDiskNotReady:
      return "the device is not ready";
    case kFileTooLarge:
      return "the file is too large";
    default:
      return result.error != 0 ? std::strerror(result.error) : "it could not be done";
  }
}

std::string AlertAsLine(std::string_view text) {
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    if (!part.empty()) {
      if (!line.empty()) line += " ";
      line += part;
    }
    start = end + 1;
  }
  return line;
}

std::optional<ProgrammingData> LoadDataFileOrSay(const std::string& path, std::ostream& err) {
  const DataFileRead read = ReadDataFileAt(path);
  if (!read.file.ok() && read.file.kind != kFileTooLarge) {
    Say(err, path, "cannot be read: " + FileProblem(read.file));
    return std::nullopt;
  }
  if (!read.file.ok() || read.parsed.status == kDataFileDamaged) {
    Say(err, path,
        "Data file is damaged" +
            (read.parsed.reason.empty() ? std::string() : ": " + read.parsed.reason));
    return std::nullopt;
  }
  if (read.parsed.status != kDataFileLoaded) {
    Say(err, path, "This is not data file of ZQ118 radio");
    return std::nullopt;
  }
  return read.parsed.data;
}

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

}  // namespace veldaru
