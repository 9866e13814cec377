// The process entry: the command line, then the program on the terminal.
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "printing/report_command.h"
#include "shell/command_line.h"
#include "shell/start_up.h"
#include "ui/printable.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/toolkit.h"
#include "wriread/compare.h"
#include "wriread/image_backups.h"
#include "wriread/image_commands.h"
#include "wriread/serial_link.h"
#include "wriread/transfer_cli.h"

namespace {

// A transfer from the command line stops on Ctrl-C (or a stop signal) at the next frame
// boundary, so that the port's settings are given back.
volatile std::sig_atomic_t transferStopSignal = 0;

void NoteStopSignal(int signal) {
  transferStopSignal = signal;
}

void StopTransfersOnSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int RunTransfer(const veldaru::CommandLine& line) {
  using namespace veldaru;
  Com1Named = PortDeviceNamed(line.com1, "VELDARU_COM1");
  Com2Named = PortDeviceNamed(line.com2, "VELDARU_COM2");
  TransferRequest request;
  request.dataFile = line.input;
  request.port = line.port;
  request.yes = line.yes;
  request.force = line.force;
  request.showBar = isatty(STDERR_FILENO) != 0;
  StopTransfersOnSignals();
  const StopRequest stop = [] { return transferStopSignal != 0; };
  const int status = line.action == kProgramRadio
                         ? ProgramCommand(request, std::cin, std::cerr, stop)
                         : ReadCommand(request, std::cerr, stop);
  if (status == kExitInterrupted && transferStopSignal != SIGINT) return 128 + transferStopSignal;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace veldaru;
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case kShowHelp:
      std::fputs(kUsageText, stdout);
      return 0;
    case kShowVersion:
      std::puts(kVersionText);
      return 0;
    case kWriteImage:
      return WriteImageCommand(line.input, line.output, std::cerr);
    case kDecodeImage:
      return DecodeImageCommand(line.input, line.output, line.force, std::cerr);
    case kWriteReport:
      return ReportCommand(line.input, std::cout, std::cerr);
    case kCheckData:
      return CheckCommand(line.input, std::cout, std::cerr);
    case kCompareData:
      return CompareCommand(line.input, line.output, std::cout, std::cerr);
    case kListBackups:
      return BackupsCommand(std::cout, std::cerr);
    case kProgramRadio:
    case kReadRadio:
      return RunTransfer(line);
    case kBadCommandLine:
      std::fprintf(stderr, "veldaru: %s\nTry 'veldaru --help'.\n",
                   ui::PrintableText(line.error).c_str());
      return 2;
    default:
      break;
  }
  SelectPrinter(line.printer);
  Com1Named = PortDeviceNamed(line.com1, "VELDARU_COM1");
  Com2Named = PortDeviceNamed(line.com2, "VELDARU_COM2");
  // A port named for a device that is not there would be no port for the whole run.
  for (const std::string* named : {&Com1Named, &Com2Named}) {
    if (!named->empty() && ProbeComDevice(kCom1, *named).empty()) {
      std::fprintf(stderr, "veldaru: %s: no such serial device (ls -l /dev/serial/by-id/)\n",
                   ui::PrintableText(*named).c_str());
      return 1;
    }
  }
  std::string error;
  auto terminal = ui::StartTerminal(&error);
  if (!terminal) {
    std::fprintf(stderr, "veldaru: %s\n", ui::PrintableText(error).c_str());
    return 1;
  }
  // A stop signal, a closed terminal or the choice to leave at the too-small notice end
  // the program wherever it waits for input; the terminal back end gives the terminal
  // back on the way out.
  ui::SetStopHandler([] { std::exit(ui::TerminalStopStatus()); });
  const int status = Main(*terminal, [] { return ui::TerminalStopRequested(); });
  terminal->Stop();
  return status == kExitStopped ? ui::TerminalStopStatus() : status;
}
