// Data files on the disk: a whole file read and checked, and the data written through a
// replacing file, group of lines by group of lines, so that Save can stop at Esc.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "files/data_file.h"
#include "platform/files.h"

namespace veldaru {

// Far beyond the largest file the layout allows; a larger file is damaged.
constexpr std::size_t kDataFileBytesMax = 1 << 20;

struct DataFileRead {
  FileResult file;        // why the file did not read; kFileTooLarge counts as damage
  DataFileResult parsed;  // when file is ok
};

DataFileRead ReadDataFileAt(const std::string& path);
// The same for a file already read (at most kDataFileBytesMax bytes of it).
DataFileRead DataFileReadOf(const FileContents& contents);

constexpr int kSaved = 0;
constexpr int kSaveAborted = 1;  // Esc: the earlier file, or none, is as it was
constexpr int kSaveFailed = 2;   // see file; the earlier file, or none, is as it was

struct DataFileSave {
  int status = kSaveFailed;
  FileResult file;
};

// Writes the data to path. escPressed is asked before every group of lines (before the
// first one too); when it answers true, nothing is written.
DataFileSave SaveDataFileTo(const std::string& path, const ProgrammingData& data,
                            const std::function<bool()>& escPressed,
                            FileCalls& calls = SystemFileCalls());

}  // namespace veldaru
