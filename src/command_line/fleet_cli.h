// The transfers of the command line with many radios at once: `veldaru program DATAFILE
// --port A --port B ...` programs every radio with the one sender, and `veldaru verify
// DATAFILE [--port P]...` reads each radio and compares what it holds with the data
// file. A status row a port while they run (redrawn in place on a terminal, else a line
// a port and pass), then a summary line a port. Every image sent or read is kept, one
// a port (image_backups.h).
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "radio_link/serial_link.h"

namespace veldaru {

struct FleetRequest {
  std::string dataFile;
  std::vector<std::string> ports;  // --port, in order; none: the port start-up would select
  bool yes = false;                // program: no question before the passes are sent
  bool showRows = false;           // the status rows are redrawn in place
  SerialPorts found;               // COM1 and COM2 as start-up would find them
};

// Programs every radio at once: one question before (unless yes), each port on its own
// schedule; a port that does not open or fails does not stop the others. 0 when every
// radio was programmed, 1 when any was not, 130 after a stop (every port ends on a frame
// boundary).
int FleetProgramCommand(const FleetRequest& request, std::istream& answers, std::ostream& err,
                        const StopRequest& stop);

// Waits for every radio at once (switched on with its Monitor button held), reads one
// pass from each and compares what it holds with what programming the data file would
// send. The verdict and the differences of each port on out. 0 when every radio holds
// exactly that image, 1 when any differs or was not read, 130 after a stop.
int VerifyCommand(const FleetRequest& request, std::ostream& out, std::ostream& err,
                  const StopRequest& stop);

}  // namespace veldaru
