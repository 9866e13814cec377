// The ports of a transfer from the command line, one or many: each opened from the
// request, its progress shown while the transfer runs (one status line for a port alone;
// a row a port for a fleet, redrawn in place on a terminal, else a line a port and
// pass), how it ended, and the exit status of them all. program, read and verify run on
// these, so that one port is a fleet of one.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "command_line/roster.h"
#include "programming/outcome.h"
#include "programming/programming_data.h"
#include "radio_image/frames.h"
#include "radio_link/radio_transfer.h"
#include "radio_link/serial_link.h"

namespace veldaru {

struct TransferRequest {
  std::string dataFile;
  std::vector<std::string> ports;  // --port, in order; none: the port start-up would select
  bool yes = false;                // program: no question before the passes are sent
  bool force = false;              // read: an existing data file is replaced
  bool showProgress = false;       // the status line or rows are redrawn in place
  bool json = false;               // verify: a JSON object a port on standard output
  SerialPorts found;               // COM1 and COM2 as start-up would find them
  // A roster's units (--roster, --ani-from), one a port of ports, each radio programmed
  // with its unit's codes; none: every radio takes the data file's own.
  std::vector<Unit> units;
  std::string roster;     // --roster: the file the units came from
  std::string rosterOut;  // --roster-out: the roster used or read is written there
};

// One port of a transfer: its device, and how it ended.
struct FleetPort {
  std::string name;  // the path as given, in printable characters
  OpenedPort opened;
  int result = kTransferDone;
  std::string failure;       // why it did not open
  std::string kept;          // where its image was kept, or why not
  std::string keptPath;      // where its image was kept; "" when it was not
  TransferProgress reached;  // the progress last reported

  bool Opened() const { return opened.device != nullptr; }
  // It opened and its transfer completed.
  bool Done() const { return failure.empty() && result == kTransferDone; }
};

// Refused, naming the second, when two of the ports given are the same device (a by-id
// link and the device it leads to, or one path twice): "given twice (the same device as
// A)".
Outcome<> EachPortOnce(const std::vector<std::string>& ports);

// The ports of the request opened, in order (the port start-up would select when none
// is named). A port that does not open says why on err at once, as does a device that
// does not keep the radio's framing; the port's failure keeps the reason.
std::vector<FleetPort> OpenFleet(const TransferRequest& request, std::ostream& err);

std::size_t OpenedCount(const std::vector<FleetPort>& ports);

// Why a transfer that did not complete ended, in a few words, in a fleet's summary.
std::string Failure(int result);

// How a port's programming ended early: why, where the radio got to, and that it may
// hold part of an image ("failed: the device hung up or was unplugged; pass 2, frame 36
// reached: the radio may now hold part of an image", the frames of the pass that went
// whole).
std::string ProgrammingEndText(const FleetPort& port);

// 130 when a port was stopped, else 0 when every port is good, else 1.
int FleetStatus(const std::vector<FleetPort>& ports, const std::vector<bool>& good);

// The progress of the ports while they run, from the ports' threads too.
class FleetProgress {
 public:
  virtual ~FleetProgress() = default;
  virtual void operator()(std::size_t port, const TransferProgress& progress) = 0;
};

// The status line of a port alone, or the rows of a fleet; redrawn in place as the
// request asks. A port of a fleet that ends early is marked so in its row at once (its
// line said at once, when not in place); sending: the transfer is a programming.
std::unique_ptr<FleetProgress> ProgressShown(const TransferRequest& request, bool alone,
                                             bool sending, const std::vector<FleetPort>& ports,
                                             std::ostream& err);

// Sends passes passes of each port's data's image (data[i] for ports[i]) over every
// opened port at once, each port's result in its result and its last progress in
// reached.
void ProgramOpenedPorts(std::vector<FleetPort>& ports, std::span<const ProgrammingData> data,
                        double referenceStep, int passes, FleetProgress& progress,
                        const StopRequest& stop);

// Receives one pass from every opened port at once, each in its own time, into passes
// (one a port); each port's result in its result. The devices are closed after.
void ReceiveOnOpenedPorts(std::vector<FleetPort>& ports, std::vector<FramedPass>& passes,
                          FleetProgress& progress, const StopRequest& stop);

}  // namespace veldaru
