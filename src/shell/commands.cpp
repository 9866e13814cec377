/*
 * Holds the tables of commands and options, and runs the command that the parsed line points to. A
 * command's function gathers files and options from the line, calls the code that does the work
 * and hands back its exit status. Transfers and verify share one signal flag: the handler sets it,
 * a stop request polls it, and TransferStatus reads it once the work has ended. The help text is
 * built from the same tables, so a row added there shows up in it.
 */
#include "shell/commands.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/printer.h"
#include "printing/report_command.h"
#include "shell/start_up.h"
#include "ui/printable.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/toolkit.h"
#include "wriread/compare.h"
#include "wriread/fleet_cli.h"
#include "wriread/image_backups.h"
#include "wriread/image_commands.h"
#include "wriread/ports_command.h"
#include "wriread/serial_link.h"
#include "wriread/transfer_cli.h"

namespace veldaru {

const char kVersionText[] = "VELDARU/V 1.9";

namespace {

// The devices named for COM1 and COM2, on the command line or in the environment.
SerialPorts NamedPorts(const CommandLine& line) {
  // Only the two names are filled in here; the devices stay empty until ProbePorts is given these
  // names.
  SerialPorts named;
  named.com1Named = PortDeviceNamed(line.Value("--com1"), "VELDARU_COM1");
  named.com2Named = PortDeviceNamed(line.Value("--com2"), "VELDARU_COM2");
  return named;
}

// The program on the terminal.
int RunProgram(const CommandLine& line) {
  SelectPrinter(line.Value("--printer"));
  const SerialPorts named = NamedPorts(line);
  // A port named for a device that is not there would be no port for the whole run.
  for (const std::string* device : {&named.com1Named, &named.com2Named}) {
    // Both names are probed as kCom1, the one for COM2 included: all that counts here is whether a
    // device comes back. An empty name is left to the later probe.
    if (!device->empty() && ProbeComDevice(kCom1, *device).empty()) {
      std::fprintf(stderr, "veldaru: %s: no such serial device (ls -l /dev/serial/by-id/)\n",
                   ui::PrintableText(*device).c_str());
      return 1;
    }
  }
  std::string error;
  // Started only after the port names have passed, so that their error message is printed on the
  // plain terminal.
  auto terminal = ui::StartTerminal(&error);
  if (!terminal) {
    std::fprintf(stderr, "veldaru: %s\n", ui::PrintableText(error).c_str());
    return 1;
  }
  // A stop signal, a closed terminal or the choice to leave at the too-small notice end
  // the program wherever it waits for input; the terminal back end gives the terminal
  // back on the way out.
  ui::SetStopHandler([] { std::exit(ui::TerminalStopStatus()); });
  const int status = Main(
      *terminal, [] { return ui::TerminalStopRequested(); }, named);
  terminal->Stop();
  // A stop that Main reports ends with the same status as one caught by the stop handler above, so
  // the exit status doesn't depend on where the program was waiting.
  return status == kExitStopped ? ui::TerminalStopStatus() : status;
}

// A transfer from the command line stops on Ctrl-C (or a stop signal) at the next frame
// boundary, so that the port's settings are given back.
volatile std::sig_atomic_t transferStopSignal = 0;

// A handler may interrupt the program at any point, so it does no more than store into a volatile
// sig_atomic_t. A second signal overwrites the first, and the exit status then follows the later
// one.
void NoteStopSignal(int signal) {
  transferStopSignal = signal;
}

void StopTransfersOnSignals() {
  // The braces zero sa_flags, so SA_RESTART is not set: a blocking read cut off by one of these
  // signals fails with EINTR instead of going on waiting, and the stop flag can be looked at.
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// The exit status of a transfer: after a stop by another signal than Ctrl-C, 128 + the
// signal.
int TransferStatus(int status) {
  // SIGTERM is 15 and so gives 143, SIGHUP is 1 and gives 129; Ctrl-C keeps kExitInterrupted. A
  // transfer that came to its own end before the stop took effect keeps its own status.
  if (status == kExitInterrupted && transferStopSignal != SIGINT) return 128 + transferStopSignal;
  return status;
}

// Used for program with several ports and for verify. It carries both the ports named with --port
// and those the probe found.
FleetRequest FleetRequestOf(const CommandLine& line) {
  const SerialPorts named = NamedPorts(line);
  FleetRequest request;
  request.dataFile = line.File(0);
  request.ports = line.Values("--port");
  request.yes = line.Has("--yes");
  // Rows are asked for only when standard error is a terminal, not when it goes to a file or a
  // pipe.
  request.showRows = isatty(STDERR_FILENO) != 0;
  request.found = ProbePorts(named.com1Named, named.com2Named);
  return request;
}

int RunTransfer(const CommandLine& line) {
  const StopRequest stop = [] { return transferStopSignal != 0; };
  // Only program with two or more --port options goes to the fleet. With one or none it takes the
  // single-radio path below, as read does.
  if (line.Name() == "program" && line.Values("--port").size() > 1) {
    StopTransfersOnSignals();
    return TransferStatus(FleetProgramCommand(FleetRequestOf(line), std::cin, std::cerr, stop));
  }
  const SerialPorts named = NamedPorts(line);
  TransferRequest request;
  request.ports = ProbePorts(named.com1Named, named.com2Named);
  request.dataFile = line.File(0);
  request.port = line.Value("--port");
  request.yes = line.Has("--yes");
  request.force = line.Has("--force");
  request.showBar = isatty(STDERR_FILENO) != 0;
  // On this path the ports have been probed by now. Until here Ctrl-C has its default effect and
  // ends the process at once; from here on it only sets the flag, which the transfer has to ask
  // for through stop.
  StopTransfersOnSignals();
  // Two rows of the table lead to this function, so the name decides again here. ReadCommand gets
  // no input stream, as its row has no question to answer and no --yes.
  const int status = line.Name() == "program" ? ProgramCommand(request, std::cin, std::cerr, stop)
                                              : ReadCommand(request, std::cerr, stop);
  return TransferStatus(status);
}

int RunVerify(const CommandLine& line) {
  // Installed before the request is built, so a signal during the probe is noted too and seen once
  // stop is asked.
  StopTransfersOnSignals();
  const StopRequest stop = [] { return transferStopSignal != 0; };
  return TransferStatus(VerifyCommand(FleetRequestOf(line), std::cout, std::cerr, stop));
}

int RunPorts(const CommandLine& line) {
  const SerialPorts named = NamedPorts(line);
  return PortsCommand(ProbePorts(named.com1Named, named.com2Named), std::cout);
}

int RunCheck(const CommandLine& line) {
  return CheckCommand(line.File(0), std::cout, std::cerr);
}

int RunCompare(const CommandLine& line) {
  return CompareCommand(line.File(0), line.File(1), std::cout, std::cerr);
}

int RunBackups(const CommandLine&) {
  return BackupsCommand(std::cout, std::cerr);
}

int RunImage(const CommandLine& line) {
  return WriteImageCommand(line.File(0), line.File(1), std::cerr);
}

int RunDecode(const CommandLine& line) {
  return DecodeImageCommand(line.File(0), line.File(1), line.Has("--force"), std::cerr);
}

int RunReport(const CommandLine& line) {
  return ReportCommand(line.File(0), std::cout, std::cerr);
}

int RunHelp(const CommandLine&) {
  std::fputs(HelpText().c_str(), stdout);
  return 0;
}

int RunVersion(const CommandLine&) {
  // puts adds the line end that kVersionText lacks.
  std::puts(kVersionText);
  return 0;
}

// Every way of running the program, in the order --help shows them.
constexpr Command kCommands[] = {
    {"", "", 0, 0, "--com1 --com2 --printer", "start the program in the current directory",
     RunProgram},
    {"program", "DATAFILE", 1, 1, "--port --yes --com1 --com2",
     "program a radio with a data file (--yes: no question); --port again for each radio of a "
     "fleet, all at once",
     RunTransfer},
    {"read", "DATAFILE", 1, 1, "--port --force --com1 --com2",
     "read a radio into a data file (--force replaces it)", RunTransfer},
    {"verify", "DATAFILE", 1, 1, "--port --com1 --com2",
     "read each radio (--port again for each) and compare it with what programming the data "
     "file sends (exit 0 every radio the same, 1 not)",
     RunVerify},
    {"ports", "", 0, 0, "--com1 --com2",
     "list the serial devices: driver, by-id name, whether they may be opened, COM1 and COM2",
     RunPorts},
    {"check", "DATAFILE", 1, 1, "", "the data check of program, and the reference step found",
     RunCheck},
    {"compare", "A B", 2, 2, "",
     "what differs between two data files or memory images (exit 0 the same, 1 different, 2 "
     "trouble)",
     RunCompare, "", "two files, A B"},
    {"backups", "", 0, 0, "", "list the images kept from every transfer, newest first", RunBackups},
    {"image", "DATAFILE IMAGEFILE", 2, 2, "", "write the radio memory image of a data file",
     RunImage},
    {"decode", "IMAGEFILE DATAFILE", 2, 2, "--force",
     "decode a memory image into a data file (--force replaces it)", RunDecode},
    {"report", "DATAFILE", 1, 1, "", "the printed report of a data file, on standard output",
     RunReport},
    {"--help", "", 0, 0, "", "show this text", RunHelp, "-h"},
    {"--version", "", 0, 0, "", "show the program's version", RunVersion},
};

// An empty second field marks an option without a value. An option has its help here once, but is
// also named in the option string of each kCommands row that takes it: --port stands in program,
// read and verify. A change of name has to be made in both tables.
constexpr Option kOptions[] = {
    {"--com1", "PATH",
     "the serial device used as COM1 (or set VELDARU_COM1); program and read use COM1, else "
     "COM2, unless --port names the device. A USB serial adapter is listed, while plugged "
     "in, in /dev/serial/by-id/ (ls -l /dev/serial/by-id/), for example --com1 "
     "/dev/serial/by-id/usb-...-port0. The user must be in the device's group (dialout)."},
    {"--com2", "PATH", "the serial device used as COM2 (or set VELDARU_COM2)"},
    {"--port", "PATH",
     "the serial device of the radio, in place of COM1 or COM2; given again, one more radio"},
    {"--printer", "NAME",
     "print on queue NAME, or into the file file:PATH, in place of the default printer"},
    {"--yes", "", "program without asking to turn the radio on first"},
    {"--force", "", "replace the data file if it exists"},
};

// The statuses promised here come from several places: 2 from RunCommandLine, 128 + the signal
// from TransferStatus. They have to be changed together.
constexpr char kHelpTrailer[] =
    "A -- ends the options: what follows it is a file, whatever its name.\n"
    "\n"
    "Exit status: 0 done, 1 refused or failed, 2 a bad command line, 130 after Ctrl-C\n"
    "(128 + the signal after another signal that ends the program).\n";

}  // namespace

// The table has static storage, so the span and pointers to its rows, such as the command of a
// CommandLine, stay good for the whole run.
std::span<const Command> Commands() {
  return kCommands;
}

std::span<const Option> Options() {
  return kOptions;
}

std::string HelpText() {
  return UsageText(kCommands, kOptions, kHelpTrailer);
}

int RunCommandLine(const CommandLine& line) {
  // A null command marks a line that could not be parsed, with the reason in error. This must be
  // tested before the call below, which goes through the pointer.
  if (line.command == nullptr) {
    std::fprintf(stderr, "veldaru: %s\nTry 'veldaru --help'.\n",
                 ui::PrintableText(line.error).c_str());
    return 2;
  }
  return line.command->run(line);
}

}  // namespace veldaru
