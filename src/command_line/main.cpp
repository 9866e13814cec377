// The process entry: the command line read against the table of commands, and the one
// it names run.
#include <string>
#include <vector>

#include "command_line/commands.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  using namespace veldaru;
  WritesFailBeyondTheFileSizeLimit();
  const CommandLine line =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), Commands(), Options());
  return RunCommandLine(line);
}
