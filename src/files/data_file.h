// The programming data file: one value per line, the model marker first, lines ended
// by CR LF. Writing gives the file's exact bytes; reading checks the whole text before
// anything in memory is replaced.
#pragma once

#include <string>
#include <string_view>

#include "programming/programming_data.h"

namespace veldaru {

// The file's bytes for the data: 33 lines, then 14 lines for each channel in use.
std::string WriteDataFile(const ProgrammingData& data);

constexpr int kDataFileLoaded = 0;
constexpr int kDataFileNotThisRadio = 1;  // the first line is neither "ZQ118" nor "WM5270"
constexpr int kDataFileDamaged = 2;       // ends early, a value that does not read, a
                                          // layout the program cannot hold

struct DataFileResult {
  int status = kDataFileDamaged;
  ProgrammingData data;  // the whole data set read, when status is kDataFileLoaded
  std::string reason;    // what was wrong, for messages outside the screens
};

// Reads a data file's text (CR LF or LF line ends, a trailing 1Ah allowed). Records
// beyond the channels in use hold their defaults.
DataFileResult ParseDataFile(std::string_view text);

}  // namespace veldaru
