// The transfers from the command line, for a fleet or a bench: `veldaru program DATAFILE
// [--port P]...`, `veldaru read DATAFILE [--port P]` and `veldaru verify DATAFILE
// [--port P]...`, on the ports of fleet_cli.h, with the same transfer code as the
// screens, status on standard error and an exit status. Every image sent or received is
// kept (image_backups.h).
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "command_line/fleet_cli.h"
#include "files/image_backups.h"
#include "radio_link/serial_link.h"

namespace veldaru {

// Exit statuses of the transfer commands besides 0 (done) and 1 (refused or failed).
constexpr int kExitInterrupted = 130;  // Ctrl-C: stopped on a frame boundary

// The device a command line transfer uses: the one named, else COM1 as start-up would
// find it (named by --com1 or VELDARU_COM1, else the machine's own), else COM2.
std::string TransferDevice(const std::string& named, const SerialPorts& ports);

// Why a device did not open, in a few words and what to do.
std::string OpenProblem(const DeviceOpenError& error);

// What an opened device does not keep of the radio's framing (even parity, two stop
// bits), as its driver took the settings, and what to do: "does not keep even parity:
// ..."; "" when it keeps both, or when there is no UART to ask (a pseudo-terminal).
std::string FramingProblem(bool hasUart, bool keptParity, bool keptStopBits);
std::string FramingProblem(const SerialDevice& device);

// What became of a transfer's image: "image kept in PATH", or "the image was not kept:
// WHY".
std::string KeptImageText(const KeptImage& kept);

// Unless yes, asks on err to turn on radios ("the ZQ118 radio") and waits for Enter on
// answers. False, with the reason said, when no answer came or stop said to stop.
bool RadiosTurnedOn(bool yes, const std::string& radios, const std::string& dataFile,
                    std::istream& answers, std::ostream& err, const StopRequest& stop);

// `veldaru program DATAFILE`: loads and checks the data, asks on answers to turn the
// radios on (unless yes), and sends the seven passes to every port at once, each on its
// own schedule; a port that does not open or fails does not stop the others. 0 when
// every radio was programmed, 1 when any was not, 130 after a stop (every port ends on a
// frame boundary).
int ProgramCommand(const TransferRequest& request, std::istream& answers, std::ostream& err,
                   const StopRequest& stop);

// `veldaru read DATAFILE`: waits for the radio, receives one pass, and saves it decoded,
// replacing an existing file only when forced. A pass that is short or garbled writes
// nothing.
int ReadCommand(const TransferRequest& request, std::ostream& err, const StopRequest& stop);

// `veldaru verify DATAFILE`: waits for every radio at once (switched on with its Monitor
// button held), reads one pass from each and compares what it holds with what
// programming the data file would send. The verdict and the differences of each port on
// out. 0 when every radio holds exactly that image, 1 when any differs or was not read,
// 130 after a stop.
int VerifyCommand(const TransferRequest& request, std::ostream& out, std::ostream& err,
                  const StopRequest& stop);

}  // namespace veldaru
