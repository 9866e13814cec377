// The roster of a fleet: a CSV file of its units, a row a radio, with the columns Port
// (the device of the unit's cable), ANI (the unit's ANI code), Emergency (the emergency
// code of the emergency channel, when the units send their own) and Label (free text for
// the technician), read by their names in any order. Every radio of a fleet takes the
// fleet file's data with its own unit's codes; a roster of what the radios hold is
// written after a fleet read. Also the data file a port of a fleet read is read into.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "programming/programming_data.h"

namespace veldaru {

// The longest ANI or emergency code.
constexpr std::size_t kUnitCodeLength = EmergencyCodeText::size() - 1;

struct Unit {
  int row = 0;            // its row of the roster file (the header is row 1); 0: not from a file
  std::string port;       // the device
  std::string ani;        // "": the fleet file's own ANI code
  std::string emergency;  // "": the fleet file's own emergency code
  std::string label;
  bool operator==(const Unit&) const = default;
};

struct Roster {
  std::vector<Unit> units;
  // Why the roster cannot be used, a line a refusal, each naming its row ("row 3: ANI:
  // ..."); empty when every unit is fit.
  std::vector<std::string> problems;
};

// The roster of a CSV text (a byte order mark, CR LF and quoted fields as the channel
// lists take them), checked whole: the Port and ANI columns are there, every unit names
// a port, and no port twice, and each code keeps the DTMF code rule (0-9, A-D, *, #,
// blanks; small letters taken as capitals) and is at most kUnitCodeLength long. Blanks
// around a value are left off.
Roster ReadRoster(std::string_view csvText);

// The units of ports in order, the first with the ANI code first, each next with the
// code after (NextAniCode), checked as a roster read is.
Roster CountedRoster(const std::vector<std::string>& ports, const std::string& first);

// Why first cannot be counted from: a code refused by the code rule, or one that does not
// end in a digit; "" when it can.
std::string CountFromProblem(const std::string& first);

// The code after code: its last run of digits one up, keeping its width (0099, 0100),
// one digit wider when every digit was 9 (99, 100); what stands before it stays.
std::string NextAniCode(std::string_view code);

// The lines of the units whose codes the fleet's data would not send: an ANI code when
// DTMF is OFF or the ANI timing is ANI OFF, an emergency code without an emergency
// channel. Empty when every code would be sent.
std::vector<std::string> UnsentCodeProblems(const std::vector<Unit>& units,
                                            const ProgrammingData& fleet);

// The fleet's data with the unit's codes in place of its own where the unit has them.
ProgrammingData UnitData(const ProgrammingData& fleet, const Unit& unit);

// The codes a radio programmed with data sends, blanks left off; "" for a code it does
// not send.
struct UnitCodes {
  std::string ani;
  std::string emergency;
  bool operator==(const UnitCodes&) const = default;
};
UnitCodes SentCodes(const ProgrammingData& data);

// The unit of a radio read on port: the codes its data sends, no label.
Unit HeldUnit(const std::string& port, const ProgrammingData& data);

// How the radio of units[self], which sends the codes held, holds another unit's code in
// place of its own: "holds the ANI code 0101 of Van 13 (row 4), not its own 0100"; ""
// when neither code it sends is another unit's.
std::string OtherUnitsCode(const std::vector<Unit>& units, std::size_t self,
                           const ProgrammingData& fleet, const UnitCodes& held);

// The unit as the status rows and summary lines name it: its port, then its label when
// it has one ("/dev/ttyUSB0 (Van 12)"; a row that shows a long name by its end keeps the
// label).
std::string UnitName(const Unit& unit);

// The roster as CSV text: the header line, then a row a unit.
std::string RosterText(const std::vector<Unit>& units);

// The data file that a fleet read writes the radio on port into: the serial part of a
// /dev/serial/by-id/ name (with its interface and port when they are not the first), else
// the device's name below /dev, in capitals with ".DAT": usb-FTDI_FT232R_A1B2C3-if00-port0
// gives A1B2C3.DAT, /dev/ttyUSB0 TTYUSB0.DAT, /dev/pts/7 PTS-7.DAT.
std::string PortDataFileName(const std::string& port);

}  // namespace veldaru
