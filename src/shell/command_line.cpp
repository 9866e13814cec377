#include "shell/command_line.h"

namespace veldaru {

const char kUsageText[] =
    "Usage: veldaru                      start the program in the current directory\n"
    "       veldaru --printer NAME       print on queue NAME, or on file:PATH, in place\n"
    "                                    of the default printer\n"
    "       veldaru image DATAFILE IMAGEFILE\n"
    "                                    write the radio memory image of a data file\n"
    "       veldaru decode IMAGEFILE DATAFILE [--force]\n"
    "                                    decode a memory image into a data file\n"
    "                                    (--force replaces an existing DATAFILE)\n"
    "       veldaru report DATAFILE      write the printed report of a data file to\n"
    "                                    standard output\n"
    "       veldaru --help               show this text\n"
    "       veldaru --version            show the program's version\n";

const char kVersionText[] = "VELDARU/V 1.9";

namespace {

// The options of the program run; a bad one makes the line a bad command line.
CommandLine ProgramOptions(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--printer" && i + 1 < args.size() && !args[i + 1].empty()) {
      line.printer = args[++i];
    } else {
      line.action = kBadCommandLine;
      return line;
    }
  }
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  if (args.empty()) return line;
  const std::string& verb = args[0];
  if (verb.starts_with("--") && verb != "--help" && verb != "--version") {
    line = ProgramOptions(args);
  } else if (args.size() == 1 && verb == "--help") {
    line.action = kShowHelp;
  } else if (args.size() == 1 && verb == "--version") {
    line.action = kShowVersion;
  } else if (verb == "image" && args.size() == 3) {
    line = {kWriteImage, args[1], args[2], false, ""};
  } else if (verb == "report" && args.size() == 2) {
    line.action = kWriteReport;
    line.input = args[1];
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
      line = {kDecodeImage, files[0], files[1], force, ""};
    }
  } else {
    line.action = kBadCommandLine;
  }
  return line;
}

}  // namespace veldaru
