/*
 * Joins the data file format to the disk. Reading fetches a whole file under a size limit and
 * parses it only if that went well. Saving writes section by section into a replacing file, asks
 * about Esc before each, and commits after the last.
 */
#include "files/data_file_io.h"

namespace veldaru {

DataFileRead ReadDataFileAt(const std::string& path) {
  return DataFileReadOf(ReadWholeFile(path, kDataFileBytesMax));
}

DataFileRead DataFileReadOf(const FileContents& contents) {
  DataFileRead read;
  read.file = contents.result;
  if (read.file.kind == kFileTooLarge) {
    read.parsed.status = kDataFileDamaged;
    read.parsed.reason = "the file is larger than any data file";
  } else if (read.file.ok()) {
    read.parsed = ParseDataFile(contents.bytes);
  }
  return read;
}

DataFileSave SaveDataFileTo(const std::string& path, const ProgrammingData& data,
                            const std::function<bool()>& escPressed, FileCalls& calls) {
  DataFileSave save;
  ReplacingFile file(calls);
  save.file = file.Open(path);
  // Early returns on a file error rely on the default status, kSaveFailed.
  if (!save.file.ok()) return save;
  for (const std::string& section : DataFileSections(data)) {
    if (escPressed && escPressed()) {
      file.Abort();
      save.status = kSaveAborted;
      return save;
    }
    save.file = file.Write(section);
    if (!save.file.ok()) return save;
  }
  save.file = file.Commit();
  save.status = save.file.ok() ? kSaved : kSaveFailed;
  return save;
}

}  // namespace veldaru
