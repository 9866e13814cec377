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
constexpr int kWriteReport = 6;   // report DATAFILE
constexpr int kProgramRadio = 7;  // program DATAFILE [--port PATH] [--yes]
constexpr int kReadRadio = 8;     // read DATAFILE [--port PATH] [--force]
constexpr int kCheckData = 9;     // check DATAFILE
constexpr int kCompareData = 10;  // compare A B
constexpr int kListBackups = 11;  // backups

struct CommandLine {
  int action = kRunProgram;
  std::string input;   // the first file named
  std::string output;  // the second
  bool force = false;
  std::string printer;  // --printer NAME of the program run: a queue, or file:PATH
  // The serial devices named for COM1 and COM2 (--com1 PATH, --com2 PATH); "" when not
  // named.
  std::string com1;
  std::string com2;
  std::string port;   // --port PATH of program and read
  bool yes = false;   // --yes of program
  std::string error;  // with kBadCommandLine: what is wrong, on one line
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The device named for a port: the one on the command line, else the environment
// variable's (VELDARU_COM1, VELDARU_COM2) when it is set, else "".
std::string PortDeviceNamed(const std::string& onCommandLine, const char* environmentVariable);

extern const char kUsageText[];
extern const char kVersionText[];

}  // namespace veldaru
