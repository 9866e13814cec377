// The transfers from the command line, for a fleet or a bench: the same transfer code as
// the screens, with one line of status on standard error (a progress bar redrawn in
// place when standard error is a terminal) and an exit status. Every image sent or
// received is kept (image_backups.h).
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "files/image_backups.h"
#include "radio_link/serial_link.h"

namespace veldaru {

// Exit statuses of the transfer commands besides 0 (done) and 1 (refused or failed).
constexpr int kExitInterrupted = 130;  // Ctrl-C: stopped on a frame boundary

struct TransferRequest {
  std::string dataFile;
  std::string port;      // --port PATH; empty: the port that start-up would select
  bool yes = false;      // program: no question before the passes are sent
  bool force = false;    // read: an existing data file is replaced
  bool showBar = false;  // the status line is a progress bar redrawn in place
  SerialPorts ports;     // COM1 and COM2 as start-up would find them
};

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

// Why a transfer (a result of radio_transfer.h other than done) ended, in a few words:
// "stopped", "the device hung up or was unplugged", ...
std::string TransferEndText(int result);

// What became of a transfer's image: "image kept in PATH", or "the image was not kept:
// WHY".
std::string KeptImageText(const KeptImage& kept);

// Unless yes, asks on err to turn on radios ("the ZQ118 radio") and waits for Enter on
// answers. False, with the reason said, when no answer came or stop said to stop.
bool RadiosTurnedOn(bool yes, const std::string& radios, const std::string& dataFile,
                    std::istream& answers, std::ostream& err, const StopRequest& stop);

// `veldaru program DATAFILE`: loads and checks the data, asks on answers to turn the
// radio on (unless yes), and sends the seven passes.
int ProgramCommand(const TransferRequest& request, std::istream& answers, std::ostream& err,
                   const StopRequest& stop);

// `veldaru read DATAFILE`: waits for the radio, receives one pass, and saves it decoded,
// replacing an existing file only when forced. A pass that is short or garbled writes
// nothing.
int ReadCommand(const TransferRequest& request, std::ostream& err, const StopRequest& stop);

}  // namespace veldaru
