#include "files/unsaved_data.h"

#include <cstdlib>

#include "files/command_files.h"
#include "files/data_file.h"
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
  // ...T10-01-05.DAT, then -2, -3 in the same second.
  return KeepNewFile(directory, TimeStamp(when), kUnsavedDataExtension, WriteDataFile(data));
}

std::string KeepDataOnLeaving(const ProgrammingData& data) {
  if (!DataDiffersFromKept(data)) return "";
  const KeptData kept = KeepUnsavedData(data, UnsavedDirectory(), std::time(nullptr));
  if (!kept.kept) return "Unsaved changes could not be kept: " + kept.why;
  return "Unsaved changes kept in " + WithHomeAsTilde(kept.path, std::getenv("HOME"));
}

}  // namespace veldaru
