// What the program was asked to do on its command line, read against a table of the ways
// of running it (commands.h holds the program's own table).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veldaru {

// One option: --NAME, followed by a value when `value` names one ("PATH"); "" is a flag.
// Given more than once, every value is kept in order (Value gives the last).
struct Option {
  std::string_view name;
  std::string_view value;
  std::string_view help;  // what --help says of it
  // The one command this row is for, in place of the row of the same name that the others
  // share (its own help); "" a row for every command that lists it.
  std::string_view only = "";
};

struct CommandLine;
using CommandRun = int (*)(const CommandLine&);

// One way of running the program: a command, or the program run itself (name "").
struct Command {
  std::string_view name;
  std::string_view files;  // the files it takes, as its usage line shows them
  int leastFiles;
  int mostFiles;
  std::string_view options;  // the options it takes, separated by blanks
  std::string_view summary;  // what --help says it does
  CommandRun run;
  std::string_view alias = "";      // another name for it ("-h")
  std::string_view filesSaid = "";  // the files as a bad command line says them, if not `files`
};

struct CommandLine {
  const Command* command = nullptr;  // nullptr: a bad command line, error says why
  std::vector<std::string> files;
  std::vector<std::pair<std::string, std::string>> options;  // name and value, as given
  std::string error;
  bool helpAsked = false;  // COMMAND --help or -h: its usage is asked for, nothing else read

  bool Has(std::string_view option) const;
  // The value of the last time option was given; "" when it was not.
  std::string Value(std::string_view option) const;
  std::vector<std::string> Values(std::string_view option) const;
  // The i-th file named; "" when there are fewer.
  std::string File(std::size_t i) const;
  std::string_view Name() const { return command != nullptr ? command->name : ""; }
};

// Reads args (without the program's name) against the commands and options. The first
// argument names the command; arguments that begin with "--" are options up to a "--"
// alone, after which everything is a file; --help or -h after a command's name asks for
// its usage. Without arguments, or when the first is an option, it is the program run
// (the command named "").
CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             std::span<const Command> commands, std::span<const Option> options);

// --help: the usage line of each command with what it does, then the options, then
// trailer.
std::string UsageText(std::span<const Command> commands, std::span<const Option> options,
                      std::string_view trailer);

// COMMAND --help: its usage line, what it does, then the options it takes.
std::string CommandUsageText(const Command& command, std::span<const Option> options);

// The device named for a port: the one on the command line, else the environment
// variable's (VELDARU_COM1, VELDARU_COM2) when it is set, else "".
std::string PortDeviceNamed(const std::string& onCommandLine, const char* environmentVariable);

}  // namespace veldaru
