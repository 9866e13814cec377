/*
 * Finds unsaved edits by turning the program's data into data-file bytes and comparing them with a
 * remembered copy, and on leaving writes bytes that differ to a new file named by the time.
 */
#include "files/unsaved_data.h"

#include <cstdlib>

#include "files/command_files.h"
#include "files/data_file.h"
#include "platform/state_files.h"

namespace veldaru {

namespace {

// Until something is noted, this holds the bytes of a default ProgrammingData, so data still at
// its defaults counts as unchanged.
std::string& Kept() {
  static std::string bytes = WriteDataFile(ProgrammingData{});
  return bytes;
}

KeptFile KeepUnsavedBytes(const std::string& bytes, const std::string& directory,
                          std::time_t when) {
  // ...T10-01-05.DAT, then -2, -3 in the same second.
  return KeepNewFile(directory, TimeStamp(when), kUnsavedDataExtension, bytes);
}

}  // namespace

void NoteDataKept(const ProgrammingData& data) {
  Kept() = WriteDataFile(data);
}

void TakeNewData(const ProgrammingData& data) {
  programmingData = data;
  // Uses the layout just assigned, so the position has to be set after the copy.
  working.SetPosition(programmingData.layout, 1, 1);
  NoteDataKept(programmingData);
}

bool DataDiffersFromKept(const ProgrammingData& data) {
  return WriteDataFile(data) != Kept();
}

std::string UnsavedDirectory() {
  return StateDirectory("unsaved");
}

KeptFile KeepUnsavedData(const ProgrammingData& data, const std::string& directory,
                         std::time_t when) {
  return KeepUnsavedBytes(WriteDataFile(data), directory, when);
}

std::string KeepDataOnLeaving(const ProgrammingData& data) {
  // Built once, so the bytes compared are the very bytes written.
  const std::string bytes = WriteDataFile(data);
  if (bytes == Kept()) return "";
  const KeptFile kept = KeepUnsavedBytes(bytes, UnsavedDirectory(), std::time(nullptr));
  if (!kept.kept) return "Unsaved changes could not be kept: " + kept.why;
  return "Unsaved changes kept in " + WithHomeAsTilde(kept.path, std::getenv("HOME"));
}

}  // namespace veldaru
