// A fleet's units on the command line: the roster of --roster FILE or the codes counted
// by --ani-from CODE, the data each port is sent or compared with (the data file's with
// its unit's codes), the roster written by --roster-out, and the fleet read: `veldaru
// read DIR --port A --port B ...`, a data file a port into DIR.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/command_support.h"
#include "command_line/fleet_cli.h"
#include "command_line/roster.h"
#include "programming/programming_data.h"

namespace veldaru {

class ProgressNoted;  // transfer_records.h

// The units of --roster or --ani-from into request, its ports then the units' own; and
// --roster-out. 0 when they are fit (or there are none), else the exit status after
// saying why: 2 for a bad command line or a roster refused (a line a bad row), 1 when the
// roster file cannot be read.
int TakeUnits(const CommandLine& line, TransferRequest& request, std::ostream& err);

// The data each port of request is sent or compared with, one a port in the order of
// request.ports (or the one port start-up selects): the fleet's own, or each unit's with
// its codes; and the units (without a roster, the ports with no codes of their own).
struct PortsData {
  std::vector<Unit> units;
  std::vector<ProgrammingData> data;
  int refused = 0;  // the exit status when nothing may be sent
};

// PortsData of the fleet file's checked data, refused before anything is sent, after
// saying why: 2 when a unit's code would not be sent by the fleet's data (a line a
// unit), 1 when a unit's data fails the data check or the --roster-out file may not be
// written.
PortsData DataOfPorts(const CheckedData& fleet, const TransferRequest& request, std::ostream& err);

// True after saying why, when the --roster-out file may not be written: it exists (and
// --force was not given), or its directory takes no file.
bool RosterOutRefused(const TransferRequest& request, std::ostream& err);

// The ports of request opened into ports, then, after asking to turn each radio on with
// its Monitor button held, a pass received from every one at once with a status row a
// port, the progress noted (verify, a fleet read): the passes, one a port.
std::vector<FramedPass> ReadEveryRadio(const TransferRequest& request,
                                       std::vector<FleetPort>& ports, ProgressNoted& noted,
                                       std::ostream& err, const StopRequest& stop);

// status, after the roster of units is written into request.rosterOut when it names a
// file; 1 in place of 0 when it could not be written.
int RosterWritten(const TransferRequest& request, const std::vector<Unit>& units, int status,
                  std::ostream& err);

// Whether read is a fleet read: more than one port, or a directory named.
bool IsFleetRead(const TransferRequest& request);

// `veldaru read DIR --port A --port B ...`: every radio read at once (each switched on
// with its Monitor button held), each into its data file in the directory DIR
// (PortDataFileName), each image kept, and the roster of the codes of those read into
// request.rosterOut (none written when no radio was read). An existing data file is replaced only
// when forced; every file is known writable before the radios are waited for. 0 when every radio
// was read, 1 when any was not, 130 after a stop.
int ReadFleetCommand(const TransferRequest& request, std::ostream& err, const StopRequest& stop);

}  // namespace veldaru
