#include "files/unsaved_data.h"

#include <cstdlib>

#include "files/command_files.h"
#include "files/data_file.h"
#include "files/data_file_io.h"
#include "platform/files.h"
#include "platform/state_files.h"

namespace veldaru {

namespace {

std::string& Kept() {
  static std::string bytes = WriteDataFile(ProgrammingData{});
  return bytes;
}

}  // namespace

void NoteDataKept(const ProgrammingData& data) {
  Kept() = WriteDataFile(data);
}

bool DataDiffersFromKept(const ProgrammingData& data) {
  return WriteDataFile(data) != Kept();
}

std::string UnsavedDirectory() {
  return StateDirectory("unsaved");
}

KeptData KeepUnsavedData(const ProgrammingData& data, const std::string& directory,
                         std::time_t when) {
  KeptData result;
  if (directory.empty()) {
    result.why = "no state directory (neither XDG_STATE_HOME nor HOME is set)";
    return result;
  }
  if (!MakeDirectories(directory, result.why)) return result;
  // The first name of the second that is free: ...T10-01-05.DAT, then -2, -3; taken
  // without replacing, as the kept images are.
  const std::string stem = directory + "/" + TimeStamp(when);
  const auto nameOf = [&stem](int n) {
    return stem + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(kUnsavedDataExtension);
  };
  std::string path = nameOf(1);
  const FileResult written = WriteNewFile(nameOf, 10000, WriteDataFile(data), path);
  if (!written.ok()) {
    result.why = path + ": " + FileProblem(written);
    return result;
  }
  result.kept = true;
  result.path = path;
  return result;
}

std::string KeepDataOnLeaving(const ProgrammingData& data) {
  if (!DataDiffersFromKept(data)) return "";
  const KeptData kept = KeepUnsavedData(data, UnsavedDirectory(), std::time(nullptr));
  if (!kept.kept) return "Unsaved changes could not be kept: " + kept.why;
  return "Unsaved changes kept in " + WithHomeAsTilde(kept.path, std::getenv("HOME"));
}

}  // namespace veldaru
