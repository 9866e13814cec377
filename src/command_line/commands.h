// The program's commands: each stands once in the table of commands.cpp, with its name,
// usage, files, options and the function that runs it.
#pragma once

#include <span>
#include <string>

#include "command_line/command_line.h"

namespace veldaru {

std::span<const Command> Commands();
std::span<const Option> Options();

// What --help prints.
std::string HelpText();

extern const char kVersionText[];

// Runs what the command line asks for and returns the process's exit status: 2 for a bad
// command line, with its reason on standard error.
int RunCommandLine(const CommandLine& line);

}  // namespace veldaru
