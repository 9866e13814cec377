#include "shell/command_line.h"

#include <cstddef>
#include <cstdlib>

namespace veldaru {

const char kUsageText[] =
    "Usage: veldaru                      start the program in the current directory\n"
    "       veldaru image DATAFILE IMAGEFILE\n"
    "                                    write the radio memory image of a data file\n"
    "       veldaru decode IMAGEFILE DATAFILE [--force]\n"
    "                                    decode a memory image into a data file\n"
    "                                    (--force replaces an existing DATAFILE)\n"
    "       veldaru --com1 PATH --com2 PATH\n"
    "                                    start the program with these serial devices as\n"
    "                                    COM1 and COM2 (or set VELDARU_COM1, VELDARU_COM2);\n"
    "                                    a USB serial adapter is listed, while plugged in,\n"
    "                                    in /dev/serial/by-id/ (ls -l /dev/serial/by-id/):\n"
    "                                    --com1 /dev/serial/by-id/usb-...-port0\n"
    "                                    The user must be in the device's group (dialout).\n"
    "       veldaru --help               show this text\n"
    "       veldaru --version            show the program's version\n";

const char kVersionText[] = "VELDARU/V 1.9";

namespace {

// Takes --com1 PATH and --com2 PATH out of the arguments; false when one lacks its path.
bool TakePortOptions(std::vector<std::string>& args, CommandLine& line) {
  for (std::size_t i = 0; i < args.size();) {
    std::string* path = args[i] == "--com1"   ? &line.com1
                        : args[i] == "--com2" ? &line.com2
                                              : nullptr;
    if (path == nullptr) {
      ++i;
      continue;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) return false;
    *path = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
  }
  return true;
}

}  // namespace

std::string PortDeviceNamed(const std::string& onCommandLine, const char* environmentVariable) {
  if (!onCommandLine.empty()) return onCommandLine;
  const char* value = std::getenv(environmentVariable);
  return value != nullptr ? value : "";
}

CommandLine ParseCommandLine(const std::vector<std::string>& given) {
  CommandLine line;
  std::vector<std::string> args = given;
  if (!TakePortOptions(args, line)) {
    line.action = kBadCommandLine;
    return line;
  }
  // The ports are only for running the program.
  if (!args.empty() && (!line.com1.empty() || !line.com2.empty())) {
    line.action = kBadCommandLine;
    return line;
  }
  if (args.empty()) return line;
  const std::string& verb = args[0];
  if (args.size() == 1 && verb == "--help") {
    line.action = kShowHelp;
  } else if (args.size() == 1 && verb == "--version") {
    line.action = kShowVersion;
  } else if (verb == "image" && args.size() == 3) {
    line = {kWriteImage, args[1], args[2], false, "", ""};
  } else if (verb == "decode" && (args.size() == 3 || args.size() == 4)) {
    std::vector<std::string> files;
    bool force = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--force") {
        force = true;
      } else {
        files.push_back(args[i]);
      }
    }
    if (files.size() != 2 || (args.size() == 4 && !force)) {
      line.action = kBadCommandLine;
    } else {
      line = {kDecodeImage, files[0], files[1], force, "", ""};
    }
  } else {
    line.action = kBadCommandLine;
  }
  return line;
}

}  // namespace veldaru
