/*
 * Feeds argument lists, without the program's name, to ParseCommandLine together with the real
 * Commands() and Options() tables, and checks the CommandLine that comes back. A refused line has
 * a null command and a reason in error; starting the program is a command of its own with an empty
 * name. The help tests build their text from the same tables, so an entry added there is covered
 * by the loops over them. No command is carried out.
 */
#include "command_line/command_line.h"

#include "command_line/commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

namespace veldaru {
namespace {

// What a command line was read as: the command's name, "" the program run, kBad a bad
// command line.
constexpr std::string_view kRun = "";
// The brackets keep it apart from the command names in the tables below.
constexpr std::string_view kBad = "(bad)";

CommandLine Parse(const std::vector<std::string>& args) {
  return ParseCommandLine(args, Commands(), Options());
}

// The null check comes first because a refused line has no command to take a name from. An empty
// result therefore means the program run, not a failure.
std::string_view ActionOf(const CommandLine& line) {
  return line.command == nullptr ? kBad : line.Name();
}

TEST(CommandLine, ReadsEachFormAndRefusesTheRest) {
  // --force is accepted before and after the files. The bad lines expect empty files, so a refused
  // line must not hand out the names it had read.
  const struct {
    std::vector<std::string> args;
    std::string_view action;
    const char* input;
    const char* output;
    bool force;
  } cases[] = {
      {{}, kRun, "", "", false},
      {{"--help"}, "--help", "", "", false},
      {{"--version"}, "--version", "", "", false},
      {{"image", "A.DAT", "a.img"}, "image", "A.DAT", "a.img", false},
      {{"decode", "a.img", "B.DAT"}, "decode", "a.img", "B.DAT", false},
      {{"decode", "--force", "a.img", "B.DAT"}, "decode", "a.img", "B.DAT", true},
      {{"decode", "a.img", "B.DAT", "--force"}, "decode", "a.img", "B.DAT", true},
      {{"decode", "a.img", "B.DAT", "x"}, kBad, "", "", false},
      {{"image", "A.DAT"}, kBad, "", "", false},
      {{"--help", "x"}, kBad, "", "", false},
      {{"-v"}, kBad, "", "", false},
      {{"TEST.DAT"}, kBad, "", "", false},
      {{"report", "A.DAT"}, "report", "A.DAT", "", false},
      {{"report"}, kBad, "", "", false},
      {{"report", "A.DAT", "x"}, kBad, "", "", false},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(ActionOf(line), c.action) << testing::PrintToString(c.args);
    EXPECT_EQ(line.File(0), c.input);
    EXPECT_EQ(line.File(1), c.output);
    EXPECT_EQ(line.Has("--force"), c.force);
  }
}

TEST(CommandLine, ThePrinterOfTheProgramRun) {
  // When --printer is repeated the last value counts. An empty value is refused just like a
  // missing one.
  const struct {
    std::vector<std::string> args;
    std::string_view action;
    const char* printer;
  } cases[] = {
      {{"--printer", "office"}, kRun, "office"},
      {{"--printer", "file:/tmp/report.prn"}, kRun, "file:/tmp/report.prn"},
      {{"--printer", "a", "--printer", "b"}, kRun, "b"},
      {{"--printer"}, kBad, ""},
      {{"--printer", ""}, kBad, ""},
      {{"--printer", "a", "x"}, kBad, ""},
      {{"--bogus"}, kBad, ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(ActionOf(line), c.action) << testing::PrintToString(c.args);
    if (line.command == nullptr) {
      EXPECT_FALSE(line.error.empty());
      continue;
    }
    EXPECT_EQ(line.Value("--printer"), c.printer);
  }
}

TEST(CommandLine, PortDevicesOfTheProgramRun) {
  // The two ports may come in either order and beside --printer. They belong to the program run,
  // so image refuses --com1. A port not given reads as an empty string.
  const struct {
    std::vector<std::string> args;
    std::string_view action;
    const char* com1;
    const char* com2;
  } cases[] = {
      {{"--com1", "/dev/ttyUSB0"}, kRun, "/dev/ttyUSB0", ""},
      {{"--com2", "/dev/pts/3", "--com1", "/dev/ttyS0", "--printer", "a"},
       kRun,
       "/dev/ttyS0",
       "/dev/pts/3"},
      {{"--com1"}, kBad, "", ""},
      {{"--com1", ""}, kBad, "", ""},
      {{"image", "A.DAT", "a.img", "--com1", "/dev/ttyS0"}, kBad, "", ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(ActionOf(line), c.action) << testing::PrintToString(c.args);
    if (line.command == nullptr) continue;
    EXPECT_EQ(line.Value("--com1"), c.com1) << testing::PrintToString(c.args);
    EXPECT_EQ(line.Value("--com2"), c.com2) << testing::PrintToString(c.args);
  }
}

TEST(CommandLine, TheCommandLineNamesAPortBeforeTheEnvironment) {
  // The last argument, 1, replaces a value the variable may already have.
  setenv("VELDARU_TEST_COM", "/dev/ttyUSB1", 1);
  EXPECT_EQ(PortDeviceNamed("/dev/ttyUSB0", "VELDARU_TEST_COM"), "/dev/ttyUSB0");
  EXPECT_EQ(PortDeviceNamed("", "VELDARU_TEST_COM"), "/dev/ttyUSB1");
  // Unset before the last check, which needs both sources empty; it also keeps the variable from
  // the tests that follow.
  unsetenv("VELDARU_TEST_COM");
  EXPECT_EQ(PortDeviceNamed("", "VELDARU_TEST_COM"), "");
}

// The transfer and data commands, and the one-line reason of a bad one.
TEST(CommandLine, TransfersAndDataCommands) {
  // The error texts fix which complaint wins. "program A.DAT --model" lacks a value too, but is
  // told that the option does not go with the command. An unknown option such as -x is answered
  // with the files the command takes.
  const struct {
    std::vector<std::string> args;
    std::string_view action;
    const char* input;
    const char* output;
    const char* port;
    bool yes;
    bool force;
    const char* error;
  } cases[] = {
      {{"program", "A.DAT"}, "program", "A.DAT", "", "", false, false, ""},
      {{"program", "--yes", "A.DAT", "--port", "/dev/ttyUSB0"},
       "program",
       "A.DAT",
       "",
       "/dev/ttyUSB0",
       true,
       false,
       ""},
      {{"read", "B.DAT", "--force", "--com2", "/dev/ttyS1"},
       "read",
       "B.DAT",
       "",
       "",
       false,
       true,
       ""},
      {{"check", "A.DAT"}, "check", "A.DAT", "", "", false, false, ""},
      {{"compare", "A.DAT", "b.img"}, "compare", "A.DAT", "b.img", "", false, false, ""},
      {{"backups"}, "backups", "", "", "", false, false, ""},
      {{"program"}, kBad, "", "", "", false, false, "program: takes DATAFILE"},
      {{"program", "A.DAT", "--model"},
       kBad,
       "",
       "",
       "",
       false,
       false,
       "program: --model does not go with program"},
      {{"read", "A.DAT", "--yes"},
       kBad,
       "",
       "",
       "",
       false,
       false,
       "read: --yes does not go with read"},
      {{"read", "A.DAT", "--port"}, kBad, "", "", "", false, false, "read: --port needs a value"},
      {{"compare", "A.DAT"}, kBad, "", "", "", false, false, "compare: takes two files, A B"},
      {{"check", "A.DAT", "-x"}, kBad, "", "", "", false, false, "check: takes DATAFILE"},
      {{"backups", "x"}, kBad, "", "", "", false, false, "backups: takes no file"},
      {{"flash", "A.DAT"}, kBad, "", "", "", false, false, "unknown command flash"},
      {{"--port", "/dev/ttyS0"},
       kBad,
       "",
       "",
       "",
       false,
       false,
       "--port does not go with starting the program"},
  };
  for (const auto& c : cases) {
    // Names the arguments in the message of every check in this round, so a failure shows which
    // case it was.
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(ActionOf(line), c.action);
    // Compared before bad lines are skipped, so an accepted line must also have an empty error.
    EXPECT_EQ(line.error, c.error);
    if (line.command == nullptr) continue;
    EXPECT_EQ(line.File(0), c.input);
    EXPECT_EQ(line.File(1), c.output);
    EXPECT_EQ(line.Value("--port"), c.port);
    EXPECT_EQ(line.Has("--yes"), c.yes);
    EXPECT_EQ(line.Has("--force"), c.force);
  }
}

// -h is --help; -- ends the options, so that a file may be named like one; a repeated
// option keeps every value.
TEST(CommandLine, HelpAliasEndOfOptionsAndRepeatedOptions) {
  EXPECT_EQ(ActionOf(Parse({"-h"})), "--help");
  EXPECT_EQ(ActionOf(Parse({"-h", "x"})), kBad);

  // The -- itself is not counted as a file, and the options before it still hold.
  const CommandLine dashes = Parse({"decode", "--force", "--", "--.img", "--.DAT"});
  EXPECT_EQ(ActionOf(dashes), "decode");
  EXPECT_TRUE(dashes.Has("--force"));
  EXPECT_EQ(dashes.files, (std::vector<std::string>{"--.img", "--.DAT"}));
  // Behind -- the word --force is a third file, and decode takes two.
  EXPECT_EQ(ActionOf(Parse({"decode", "--", "a.img", "B.DAT", "--force"})), kBad);
  // A single dash counts as a file name, not as an option.
  EXPECT_EQ(ActionOf(Parse({"image", "A.DAT", "-"})), "image");

  const CommandLine ports = Parse({"program", "A.DAT", "--port", "/dev/a", "--port", "/dev/b"});
  EXPECT_EQ(ports.Values("--port"), (std::vector<std::string>{"/dev/a", "/dev/b"}));
  // Value gives the last of the repeated values, and an empty string for an option not given, as
  // the next line shows.
  EXPECT_EQ(ports.Value("--port"), "/dev/b");
  EXPECT_EQ(ports.Value("--yes"), "");
}

// The help is made from the tables: every command's usage line and every option, each
// line within 80 columns.
TEST(CommandLine, TheHelpShowsEveryCommandAndOptionOfTheTable) {
  const std::string help = HelpText();
  for (const Command& command : Commands()) {
    // Comparing the first 30 characters leaves the rest of a long summary free to wrap onto
    // another line.
    EXPECT_NE(help.find(std::string(command.summary.substr(0, 30))), std::string::npos)
        << command.name;
    // The entry for the program run has no name to look for.
    if (!command.name.empty()) {
      EXPECT_NE(help.find("veldaru " + std::string(command.name)), std::string::npos);
    }
  }
  for (const Option& option : Options())
    EXPECT_NE(help.find("  " + std::string(option.name)), std::string::npos) << option.name;
  std::size_t start = 0;
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    // The length is that of the text between two line ends, so a line of exactly 80 passes.
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    start = end + 1;
  }
}

// COMMAND --help and -h give that command's usage line, what it does and its options,
// whatever else the line holds, for every command; after -- they are files.
TEST(CommandLine, EachCommandHasItsOwnHelp) {
  for (const Command& command : Commands()) {
    if (command.name.empty()) continue;
    for (const char* asked : {"--help", "-h"}) {
      // The extra file and the unknown option would count against a command line, but a request
      // for help outweighs them.
      const CommandLine line = Parse({std::string(command.name), "x", asked, "--no-such"});
      ASSERT_EQ(ActionOf(line), command.name) << asked << " " << line.error;
      EXPECT_TRUE(line.helpAsked) << command.name;
    }
  }
  // export takes a second file, so -h is a valid name there and the line is accepted without
  // showing help.
  EXPECT_FALSE(Parse({"export", "A.DAT", "--", "-h"}).helpAsked);
  EXPECT_EQ(Parse({"export", "A.DAT", "--", "-h"}).File(1), "-h");
  // Here --help is the command itself, not a question about another one.
  EXPECT_FALSE(Parse({"--help"}).helpAsked);

  // The CommandLine is gone after this statement, so command has to point at an entry that
  // outlives it.
  const Command& exportCommand = *Parse({"export", "--help"}).command;
  const std::string usage = CommandUsageText(exportCommand, Options());
  // Only the beginning is compared, up to the first word of the option's help. A file that may be
  // left out stands in square brackets, and the description is wrapped.
  EXPECT_TRUE(
      usage.starts_with("Usage: veldaru export DATAFILE [CSVFILE] [--force]\n"
                        "\n"
                        "The channels of a data file as a CSV channel list, on standard "
                        "output without\n"
                        "CSVFILE (--force replaces CSVFILE).\n"
                        "\n"
                        "Options:\n"
                        "  --force                 replace "))
      << usage;
  // A command made up for this check, with no files and no options. Its summary gets a capital and
  // a full stop, and the Options heading is left out. The null last member does not matter, since
  // only text is made from it.
  const Command bare{"bare", "", 0, 0, "", "do nothing", nullptr};
  EXPECT_EQ(CommandUsageText(bare, Options()), "Usage: veldaru bare\n\nDo nothing.\n");
}

// An option a command gives its own help (history's --port) keeps the others' help as it
// is: each command's help shows its own row alone.
TEST(CommandLine, ACommandsOwnRowOfASharedOptionIsItsAlone) {
  constexpr const char* kTransfer = "the serial device of the radio";
  constexpr const char* kHistory = "history: only the records of this port";
  // Each command is listed with the --port help it must show and the one it must not. Both texts
  // belong to the same option name, so the choice has to depend on the command.
  for (const auto& [command, shown, hidden] :
       {std::tuple{"program", kTransfer, kHistory}, std::tuple{"read", kTransfer, kHistory},
        std::tuple{"verify", kTransfer, kHistory}, std::tuple{"history", kHistory, kTransfer}}) {
    const CommandLine line = Parse({command, "--port", "/dev/ttyUSB0", "--help"});
    ASSERT_NE(line.command, nullptr) << line.error;
    const std::string usage = CommandUsageText(*line.command, Options());
    // The run of blanks is part of the comparison, so the column where the help text begins is
    // checked as well.
    EXPECT_NE(usage.find("  --port PATH             " + std::string(shown)), std::string::npos)
        << usage;
    EXPECT_EQ(usage.find(hidden), std::string::npos) << usage;
  }
  // For history the value selects records, and a bare port name without a directory is accepted.
  EXPECT_EQ(Parse({"history", "--port", "ttyUSB0"}).Value("--port"), "ttyUSB0");
}

// Every command has its line in the help.
TEST(CommandLine, TheHelpNamesEveryCommand) {
  // Written out by hand and not taken from the tables: the loops over Commands() and Options()
  // would not notice an entry that had been dropped, but this list does.
  for (const char* command :
       {"program DATAFILE", "read DATAFILE", "check DATAFILE", "compare A B", "backups",
        "image DATAFILE IMAGEFILE", "decode IMAGEFILE DATAFILE", "report DATAFILE", "--help",
        "--version", "--com1 PATH", "--printer NAME"}) {
    EXPECT_NE(HelpText().find(command), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace veldaru
