#include "command_line/commands.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "command_line/backups_command.h"
#include "command_line/channel_list_commands.h"
#include "command_line/compare_command.h"
#include "command_line/history_command.h"
#include "command_line/image_commands.h"
#include "command_line/ports_command.h"
#include "command_line/roster_cli.h"
#include "command_line/transfer_cli.h"
#include "command_line/transfer_signals.h"
#include "files/command_files.h"
#include "files/image_backups.h"
#include "files/unsaved_data.h"
#include "history/history_recorder.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/serial_device.h"
#include "printing/report_command.h"
#include "programming/programming_data.h"
#include "radio_image/image_compare.h"
#include "radio_link/serial_link.h"
#include "shell/start_up.h"
#include "ui/printable.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/terminal/terminal_signals.h"
#include "ui/toolkit.h"

namespace veldaru {

const char kVersionText[] = "VELDARU/V " VELDARU_VERSION;

namespace {

// The devices named for COM1 and COM2, on the command line or in the environment.
SerialPorts NamedPorts(const CommandLine& line) {
  SerialPorts named;
  named.com1Named = PortDeviceNamed(line.Value("--com1"), "VELDARU_COM1");
  named.com2Named = PortDeviceNamed(line.Value("--com2"), "VELDARU_COM2");
  return named;
}

// The ports as start-up would find them, with the devices named.
SerialPorts FoundPorts(const CommandLine& line) {
  const SerialPorts named = NamedPorts(line);
  return ProbePorts(named.com1Named, named.com2Named);
}

// The terminal of the program run while it runs.
ui::TerminalBackend* runningTerminal = nullptr;

// Leaving the program run, however it was left but by a crash: the terminal given back,
// then the data left unsaved kept, with one line that says where. A signal that comes
// from here on (a closed terminal's second hang-up) waits, and the process ends as the
// first one said.
void CloseTerminalKeepingData() {
  ui::HoldEndingSignals();
  runningTerminal->Stop();
  const std::string said = KeepDataOnLeaving(programmingData);
  if (!said.empty()) std::fprintf(stderr, "%s\n", ui::PrintableText(said).c_str());
}

// The program on the terminal.
int RunProgram(const CommandLine& line) {
  const std::string printer = line.Value("--printer");
  SelectPrinter(printer);
  SelectHistory(line.Value("--history"));
  // A printer that could never print is said now, as a missing port is, not found at the
  // first F5 as a printer fault.
  if (const std::string why = PrinterProblem(printer); !why.empty()) {
    Say(std::cerr, printer, why);
    return 1;
  }
  const SerialPorts named = NamedPorts(line);
  // A port named for a device that is not there would be no port for the whole run.
  for (const std::string* device : {&named.com1Named, &named.com2Named}) {
    if (!device->empty() && ProbeComDevice(kCom1, *device).empty()) {
      Say(std::cerr, *device,
          std::string(PathExists(*device) ? "is not a" : "no such") +
              " serial device (ls -l /dev/serial/by-id/)");
      return 1;
    }
  }
  std::string error;
  auto terminal = ui::StartTerminal(&error);
  if (!terminal) {
    Say(std::cerr, error);
    return 1;
  }
  // A stop signal, a closed terminal or the choice to leave at the too-small notice end
  // the program wherever it waits for input.
  runningTerminal = terminal.get();
  ui::SetStopHandler([] {
    CloseTerminalKeepingData();
    std::exit(ui::TerminalStopStatus());
  });
  const int status = Main(
      *terminal, [] { return ui::TerminalStopRequested(); }, named);
  CloseTerminalKeepingData();
  return status == kExitStopped ? ui::TerminalStopStatus() : status;
}

// A transfer from the command line stops on Ctrl-C (or another ending signal) at the next
// frame boundary, so that every port is given back. The exit status after a stop by
// another signal than Ctrl-C is 128 + the signal.
int TransferStatus(int status) {
  if (status == kExitInterrupted && TransferStopSignal() != SIGINT) {
    return 128 + TransferStopSignal();
  }
  return status;
}

bool TransferStopped() {
  return TransferStopSignal() != 0;
}

// What every transfer does first: standard streams that are closed opened on /dev/null
// (so that no port takes their place), and the ending signals turned into a stop.
void PrepareTransfer(const CommandLine& line) {
  KeepStandardStreamsOpen();
  StopTransfersOnSignals();
  SelectHistory(line.Value("--history"));
}

TransferRequest TransferRequestOf(const CommandLine& line) {
  TransferRequest request;
  request.found = FoundPorts(line);
  request.dataFile = line.File(0);
  request.ports = line.Values("--port");
  request.yes = line.Has("--yes");
  request.json = line.Has("--json");
  request.force = line.Has("--force");
  request.showProgress = isatty(STDERR_FILENO) != 0;
  return request;
}

int RunProgramRadio(const CommandLine& line) {
  TransferRequest request = TransferRequestOf(line);
  if (const int refused = TakeUnits(line, request, std::cerr); refused != 0) return refused;
  PrepareTransfer(line);
  return TransferStatus(ProgramCommand(request, std::cin, std::cerr, TransferStopped));
}

int RunReadRadio(const CommandLine& line) {
  TransferRequest request = TransferRequestOf(line);
  if (const int refused = TakeUnits(line, request, std::cerr); refused != 0) return refused;
  PrepareTransfer(line);
  if (IsFleetRead(request)) {
    return TransferStatus(ReadFleetCommand(request, std::cerr, TransferStopped));
  }
  return TransferStatus(ReadCommand(request, std::cerr, TransferStopped));
}

int RunVerify(const CommandLine& line) {
  TransferRequest request = TransferRequestOf(line);
  if (const int refused = TakeUnits(line, request, std::cerr); refused != 0) return refused;
  PrepareTransfer(line);
  return TransferStatus(VerifyCommand(request, std::cout, std::cerr, TransferStopped));
}

int RunPorts(const CommandLine& line) {
  return PortsCommand(FoundPorts(line), std::cout, ListSerialDevices(), line.Has("--json"));
}

int RunCheck(const CommandLine& line) {
  return CheckCommand(line.File(0), std::cout, std::cerr);
}

int RunCompare(const CommandLine& line) {
  return CompareCommand(line.File(0), line.File(1), std::cout, std::cerr, line.Has("--json"));
}

int RunBackups(const CommandLine& line) {
  return BackupsCommand(std::cout, std::cerr, line.Has("--json"));
}

int RunHistory(const CommandLine& line) {
  HistoryRequest request;
  std::string bad;
  if (!HistoryRequestOf(line, request, bad)) return BadCommandLine(std::cerr, bad);
  return HistoryCommand(request, std::cout, std::cerr);
}

int RunImage(const CommandLine& line) {
  return WriteImageCommand(line.File(0), line.File(1), line.Has("--force"), std::cout, std::cerr);
}

int RunDecode(const CommandLine& line) {
  return DecodeImageCommand(line.File(0), line.File(1), line.Has("--force"), std::cout, std::cerr);
}

int RunReport(const CommandLine& line) {
  return ReportCommand(line.File(0), std::cout, std::cerr);
}

int RunExport(const CommandLine& line) {
  return ExportCommand(line.File(0), line.File(1), line.Has("--force"), std::cout, std::cerr);
}

int RunImport(const CommandLine& line) {
  return ImportCommand(
      {line.File(0), line.File(1), line.Value("--model"), line.Value("--channels-per-group"),
       line.Has("--force"), line.Has("--renumber")},
      std::cin, std::cout, std::cerr);
}

int RunHelp(const CommandLine&) {
  std::fputs(HelpText().c_str(), stdout);
  return 0;
}

int RunVersion(const CommandLine&) {
  std::puts(kVersionText);
  return 0;
}

// Every way of running the program, in the order --help shows them.
constexpr Command kCommands[] = {
    {"", "", 0, 0, "--com1 --com2 --printer --history",
     "start the program in the current directory", RunProgram},
    {"program", "DATAFILE", 1, 1,
     "--port --yes --roster --ani-from --roster-out --force --com1 --com2 --history",
     "program a radio with a data file (--yes: no question); --port again for each radio of a "
     "fleet, all at once; --roster gives each unit its own codes",
     RunProgramRadio},
    {"read", "DATAFILE|DIR", 1, 1, "--port --force --roster-out --com1 --com2 --history",
     "read a radio into a data file (--force replaces it); --port again for each radio of a "
     "fleet, read at once into DIR, a data file a port named after it",
     RunReadRadio},
    {"verify", "DATAFILE", 1, 1, "--port --roster --ani-from --com1 --com2 --history --json",
     "read each radio (--port again for each) and compare it with what programming the data "
     "file sends, with each unit's codes of --roster (exit 0 every radio the same, 1 not)",
     RunVerify},
    {"ports", "", 0, 0, "--com1 --com2 --json",
     "list the serial devices: driver, by-id name, whether they may be opened, COM1 and COM2",
     RunPorts},
    {"check", "DATAFILE", 1, 1, "", "the data check of program, and the reference step found",
     RunCheck},
    {"compare", "A B", 2, 2, "--json",
     "what differs between two data files or memory images (exit 0 the same, 1 different, 2 "
     "trouble)",
     RunCompare, "", "two files, A B"},
    {"backups", "", 0, 0, "--json", "list the images kept from every transfer, newest first",
     RunBackups},
    {"history", "", 0, 0,
     "--port --ani --file --since --until --result --last --json --csv --show --push --history",
     "list the record of transfers, newest first (the newest 20 unless --last N): which radio "
     "got which data file, when, on which bench, and how it ended; --show N gives record N "
     "whole; --push sends the server the records it missed",
     RunHistory},
    {"image", "DATAFILE IMAGEFILE", 2, 2, "--force",
     "write the radio memory image of a data file (--force replaces IMAGEFILE); IMAGEFILE - "
     "is standard output",
     RunImage},
    {"decode", "IMAGEFILE DATAFILE", 2, 2, "--force",
     "decode a memory image into a data file (--force replaces it); DATAFILE - is "
     "standard output",
     RunDecode},
    {"report", "DATAFILE", 1, 1, "", "the printed report of a data file, on standard output",
     RunReport},
    {"export", "DATAFILE [CSVFILE]", 1, 2, "--force",
     "the channels of a data file as a CSV channel list, on standard output without CSVFILE "
     "(--force replaces CSVFILE)",
     RunExport},
    {"import", "CSVFILE DATAFILE", 2, 2, "--model --channels-per-group --renumber --force",
     "a CSV channel list into the groups and channels of a data file, each row into the record "
     "of its Location (--force replaces it, keeping its model, band and common data); "
     "CSVFILE - is standard input",
     RunImport},
    {"--help", "", 0, 0, "", "show this text", RunHelp, "-h"},
    {"--version", "", 0, 0, "", "show the program's version", RunVersion},
};

constexpr Option kOptions[] = {
    {"--com1", "PATH",
     "the serial device used as COM1 (or set VELDARU_COM1); program and read use COM1, else "
     "COM2, unless --port names the device. A USB serial adapter is listed, while plugged "
     "in, in /dev/serial/by-id/ (ls -l /dev/serial/by-id/), for example --com1 "
     "/dev/serial/by-id/usb-...-port0. The user must be in the device's group (dialout)."},
    {"--com2", "PATH", "the serial device used as COM2 (or set VELDARU_COM2)"},
    {"--port", "PATH",
     "the serial device of the radio, in place of COM1 or COM2; given again, one more radio"},
    {"--port", "PATH",
     "history: only the records of this port, by the name given or the by-id name records "
     "give its device (/dev/ttyUSB0 finds /dev/serial/by-id/usb-...), whole or its last part",
     "history"},
    {"--printer", "NAME",
     "print on queue NAME, or into the file file:PATH, in place of the default printer"},
    {"--yes", "", "program without asking to turn the radio on first"},
    {"--force", "",
     "replace the file written (the data file, the image, the --roster-out file) if it exists; "
     "never the command's own input"},
    {"--roster", "CSVFILE",
     "program, verify: the units of a fleet, a row a radio with the columns Port,ANI,"
     "Emergency,Label; each radio takes the data file with its unit's ANI and emergency "
     "codes (an empty one: the data file's)"},
    {"--ani-from", "CODE",
     "program, verify: the first --port's radio gets the ANI code CODE, each next one CODE + "
     "1 keeping its width (0099, 0100, 0101)"},
    {"--roster-out", "CSVFILE",
     "program: write the roster used; read: write the roster of the codes the radios hold "
     "(--force replaces it)"},
    {"--model", "MODEL", "import: the model of a new data file, ZQ118 (the default) or WM5270"},
    {"--history", "URL",
     "the records of transfers go to the PostgreSQL server postgresql://... (or set "
     "VELDARU_HISTORY) in place of the local file; a password is best kept in ~/.pgpass"},
    {"--ani", "CODE", "history: the records of the unit with this ANI code"},
    {"--file", "NAME", "history: the records of this data file"},
    {"--since", "DATE", "history: the records from DATE (UTC: 2027-01-02 or 2027-01-02T10:30) on"},
    {"--until", "DATE", "history: the records up to DATE, that day (or minute) included"},
    {"--result", "R",
     "history: the records that ended so: programmed, read, verified, different, failed, "
     "stopped"},
    {"--last", "N", "history: the newest N records"},
    {"--show", "N", "history: record N whole, with the decode line of its kept image"},
    {"--push", "", "history: send the server the records kept in the local file instead"},
    {"--json", "", "one JSON object a line: a record, a device, a kept file, a difference"},
    {"--csv", "", "history: the records as a CSV file"},
    {"--channels-per-group", "N",
     "import: groups of N channels (12 to 99) for a list whose Comments give no Groups="},
    {"--renumber", "",
     "import: the rows take records 1, 2, 3 ... in Location order (a list from a radio with "
     "more memories)"},
};

constexpr char kHelpTrailer[] =
    "A -- ends the options: what follows it is a file, whatever its name.\n"
    "\n"
    "Exit status: 0 done, 1 refused or failed, 2 a bad command line, 130 after Ctrl-C\n"
    "(128 + the signal after another signal that ends the program).\n";

}  // namespace

std::span<const Command> Commands() {
  return kCommands;
}

std::span<const Option> Options() {
  return kOptions;
}

std::string HelpText() {
  return UsageText(kCommands, kOptions, kHelpTrailer);
}

// The status of a command whose standard output did not all reach it (a full disk,
// /dev/full, a closed pipe), said in one line: 1, or compare's trouble. The screens'
// program draws on the terminal, not through it.
int StatusWithOutput(const CommandLine& line, int status) {
  if (line.command->name.empty()) return status;
  std::cout.flush();
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (written) return status;
  SayOutputNotWritten(std::cerr);
  if (line.command->run == RunCompare) return kCompareTrouble;
  return status == 0 ? 1 : status;
}

int RunCommandLine(const CommandLine& line) {
  if (line.command == nullptr) return BadCommandLine(std::cerr, line.error);
  if (line.helpAsked) {
    std::fputs(CommandUsageText(*line.command, kOptions).c_str(), stdout);
    return StatusWithOutput(line, 0);
  }
  return StatusWithOutput(line, line.command->run(line));
}

}  // namespace veldaru
