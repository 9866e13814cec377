// What the program was asked to do on its command line.
#pragma once

#include <string>
#include <vector>

namespace veldaru {

constexpr int kRunProgram = 0;
constexpr int kShowHelp = 1;
constexpr int kShowVersion = 2;
constexpr int kWriteImage = 3;   // image DATAFILE IMAGEFILE
constexpr int kDecodeImage = 4;  // decode IMAGEFILE DATAFILE [--force]
constexpr int kBadCommandLine = 5;
constexpr int kWriteReport = 6;  // report DATAFILE

struct CommandLine {
  int action = kRunProgram;
  std::string input;
  std::string output;
  bool force = false;
  std::string printer;  // --printer NAME of the program run: a queue, or file:PATH
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char kUsageText[];
extern const char kVersionText[];

}  // namespace veldaru
