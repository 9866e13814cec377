/*
 * Builds the units of a fleet, from CSV text or by counting ANI codes up over a list of ports, and
 * passes both through the same UnitProblems check. UnitData puts a unit's codes into the fleet's
 * data, and SentCodes tells which codes a radio with given data sends. OtherUnitsCode joins the
 * two to find a radio that holds another unit's code. RosterText writes units back under the
 * column names that ReadRoster looks for.
 */
#include "command_line/roster.h"

#include <array>
#include <map>

#include "channel_lists/csv_table.h"
#include "platform/files.h"
#include "programming/channel_rules.h"
#include "radio_image/image_blocks.h"

namespace veldaru {

namespace {

// The values index kColumnNames and the column positions in ReadRoster, and kRosterColumns is
// their count. A new column goes before it, with its name at the same place in kColumnNames.
enum RosterColumn { kPortColumn, kAniColumn, kEmergencyColumn, kLabelColumn, kRosterColumns };
constexpr std::array<const char*, kRosterColumns> kColumnNames = {"Port", "ANI", "Emergency",
                                                                  "Label"};
// A roster without these is refused; the others may be left out.
constexpr RosterColumn kNeededColumns[] = {kPortColumn, kAniColumn};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Where a unit stands, for its refusals: its row, or its port when it is not from a file.
std::string Where(const Unit& unit) {
  return unit.row > 0 ? "row " + std::to_string(unit.row) : "--port " + unit.port;
}

// A code as a cell gives it: blanks around it left off, small letters taken as capitals
// (as the code fields of the screens take them).
std::string CodeOfCell(std::string_view cell) {
  std::string code = TrimBlanks(cell);
  for (char& c : code) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return code;
}

// Why a code is refused, "" when it passes.
std::string CodeProblem(const std::string& code) {
  // CodeHasBadChar counts from 1, with 0 for no bad character, hence bad - 1: a result of 3 picks
  // out code[2].
  if (const int bad = CodeHasBadChar(code); bad != 0) {
    return Quoted(code) + " holds " + Quoted(code.substr(bad - 1, 1)) +
           ", which a DTMF code refuses (0-9, A-D, *, #)";
  }
  if (code.size() > kUnitCodeLength) {
    return Quoted(code) + " is longer than " + std::to_string(kUnitCodeLength) + " characters";
  }
  return "";
}

// The refusals of the units, a line each, in their order: no port, a port named before,
// a code refused.
std::vector<std::string> UnitProblems(const std::vector<Unit>& units) {
  std::vector<std::string> problems;
  // Points into units, which does not change while the map lives.
  std::map<std::string, const Unit*> portOwners;
  for (const Unit& unit : units) {
    const std::string where = Where(unit) + ": ";
    if (unit.port.empty()) {
      problems.push_back(where + "Port: no device named");
      continue;
    }
    // emplace leaves an entry that is already there alone, so owner stays the first unit with this
    // port, and a third one is reported against the first too. Ports are compared as exact text.
    const auto [owner, first] = portOwners.emplace(unit.port, &unit);
    if (!first) {
      problems.push_back(where + (unit.row > 0 ? "Port: " + unit.port + " is named twice (" +
                                                     Where(*owner->second) + " names it too)"
                                               : "given twice"));
      continue;
    }
    for (const auto& [column, code] :
         {std::pair{kAniColumn, &unit.ani}, std::pair{kEmergencyColumn, &unit.emergency}}) {
      const std::string problem = CodeProblem(*code);
      if (!problem.empty()) {
        problems.push_back(where + kColumnNames[column] + ": " + problem);
        // One refusal a unit: a bad Emergency code shows up only once the ANI code of that row
        // passes.
        break;
      }
    }
  }
  return problems;
}

}  // namespace

Roster ReadRoster(std::string_view csvText) {
  Roster roster;
  const CsvTable table = ReadCsvTable(csvText);
  if (!table.problem.empty()) {
    roster.problems.push_back(table.problem);
    return roster;
  }
  // The position of each column in the file, -1 when it has none: a header "Label,Port,ANI" gives
  // 1, 2, -1, 0. When a name stands twice in the header, the first one counts.
  std::array<int, kRosterColumns> at;
  at.fill(-1);
  const std::vector<std::string>& header = table.rows.front().fields;
  for (int i = 0; i < static_cast<int>(header.size()); ++i) {
    for (int c = 0; c < kRosterColumns; ++c) {
      if (at[c] < 0 && SameNameIgnoringCase(TrimBlanks(header[i]), kColumnNames[c])) at[c] = i;
    }
  }
  for (const RosterColumn c : kNeededColumns) {
    if (at[c] < 0) {
      roster.problems.push_back(std::string("row 1: has no ") + kColumnNames[c] +
                                " column (its header line names Port,ANI,Emergency,Label)");
    }
  }
  if (!roster.problems.empty()) return roster;
  if (table.rows.size() == 1) {
    roster.problems.push_back("holds no unit: only a header line");
    return roster;
  }
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    // A column left out, or a row shorter than the header, gives an empty cell. An empty Port is
    // then refused by UnitProblems, while an empty code means the fleet file's own.
    const auto cell = [&](RosterColumn c) {
      return at[c] >= 0 && at[c] < static_cast<int>(row.fields.size()) ? row.fields[at[c]]
                                                                       : std::string();
    };
    roster.units.push_back({row.row, TrimBlanks(cell(kPortColumn)), CodeOfCell(cell(kAniColumn)),
                            CodeOfCell(cell(kEmergencyColumn)), TrimBlanks(cell(kLabelColumn))});
  }
  // The units are kept even when some are refused, so a caller has to look at problems before
  // using them.
  roster.problems = UnitProblems(roster.units);
  return roster;
}

std::string CountFromProblem(const std::string& first) {
  const std::string code = CodeOfCell(first);
  std::string problem = CodeProblem(code);
  // The empty test has to come first, as back() on an empty string is undefined. "A12" ends in a
  // digit and can be counted from; "12A" cannot.
  if (problem.empty() && (code.empty() || !IsDigit(code.back()))) {
    problem = Quoted(code) + " does not end in a digit to count up";
  }
  return problem;
}

std::string NextAniCode(std::string_view code) {
  std::string next(code);
  std::size_t i = next.size();
  // Adds one from the right with carry: in "A199" both nines turn to 0 and the 1 becomes 2, giving
  // "A200".
  while (i > 0 && IsDigit(next[i - 1])) {
    --i;
    if (next[i] != '9') {
      ++next[i];
      return next;
    }
    next[i] = '0';
  }
  // Reached when no digit could take the carry. i stands at the start of the digit run, so "A9",
  // by now "A0", becomes "A10". A code without a digit at its end would get a 1 appended, which is
  // why CountFromProblem refuses such a start.
  next.insert(i, 1, '1');
  return next;
}

Roster CountedRoster(const std::vector<std::string>& ports, const std::string& first) {
  Roster roster;
  std::string code = CodeOfCell(first);
  for (const std::string& port : ports) {
    // Row 0 makes the refusals name the unit by its --port. A code that grows too long while
    // counting is caught by UnitProblems below.
    roster.units.push_back({0, port, code, "", ""});
    code = NextAniCode(code);
  }
  roster.problems = UnitProblems(roster.units);
  return roster;
}

std::vector<std::string> UnsentCodeProblems(const std::vector<Unit>& units,
                                            const ProgrammingData& fleet) {
  // Both reasons depend on the fleet's data alone, so they are worked out once; an empty reason
  // means that codes of that kind are sent.
  std::string aniUnsent;
  if (fleet.common.dtmf != kOn) {
    aniUnsent = "ANI: the fleet file sends no ANI code: DTMF is OFF";
  } else if (fleet.common.aniTiming == kAniOff) {
    aniUnsent = "ANI: the fleet file sends no ANI code: ANI timing is OFF";
  }
  const std::string emergencyUnsent =
      EmergencyRecord(fleet) == 0
          ? "Emergency: the fleet file sends no emergency code: it has no emergency channel"
          : "";
  std::vector<std::string> problems;
  for (const Unit& unit : units) {
    // A unit gets one line at most: its emergency code is looked at only when there is nothing to
    // say of its ANI code.
    if (!unit.ani.empty() && !aniUnsent.empty()) {
      problems.push_back(Where(unit) + ": " + aniUnsent);
    } else if (!unit.emergency.empty() && !emergencyUnsent.empty()) {
      problems.push_back(Where(unit) + ": " + emergencyUnsent);
    }
  }
  return problems;
}

ProgrammingData UnitData(const ProgrammingData& fleet, const Unit& unit) {
  ProgrammingData data = fleet;
  if (!unit.ani.empty()) data.common.aniCode = unit.ani;
  // EmergencyRecord gives 0 when there is no emergency channel. The unit's emergency code is then
  // left out without a word here; UnsentCodeProblems is what reports it.
  const int record = EmergencyRecord(data);
  if (!unit.emergency.empty() && record != 0) data.channel[record].emergencyCode = unit.emergency;
  return data;
}

UnitCodes SentCodes(const ProgrammingData& data) {
  UnitCodes codes;
  if (data.common.dtmf == kOn && data.common.aniTiming != kAniOff) {
    codes.ani = TrimBlanks(data.common.aniCode);
  }
  if (const int record = EmergencyRecord(data); record != 0) {
    codes.emergency = TrimBlanks(data.channel[record].emergencyCode.str());
  }
  return codes;
}

// Built from what is sent, not from what is stored: with DTMF OFF the unit has no ANI code even if
// the data holds one.
Unit HeldUnit(const std::string& port, const ProgrammingData& data) {
  const UnitCodes codes = SentCodes(data);
  return {0, port, codes.ani, codes.emergency, ""};
}

std::string OtherUnitsCode(const std::vector<Unit>& units, std::size_t self,
                           const ProgrammingData& fleet, const UnitCodes& held) {
  // Codes are compared as the radios would send them, not as the roster gives them, so a unit
  // without a code of its own counts as having the fleet file's.
  const UnitCodes own = SentCodes(UnitData(fleet, units[self]));
  const UnitCodes file = SentCodes(fleet);
  std::string said;
  const auto name = [](const Unit& u) {
    return (u.label.empty() ? u.port : u.label) +
           (u.row > 0 ? " (row " + std::to_string(u.row) + ")" : "");
  };
  // A code held that is not the unit's own but another's: the data file's own (which
  // every unit without one of its own holds), else the first unit's that has it.
  const auto note = [&](const char* what, const std::string& heldCode, const std::string& its,
                        const std::string& mine, const std::string& whose, const std::string& of) {
    // Nothing is said when the code held is the unit's own or is not the one compared with, or
    // when this kind of code already has a finding. That last test makes the order of the calls
    // decide whose code is named.
    if (heldCode == mine || heldCode != its || said.find(what) != std::string::npos) return;
    said += std::string(said.empty() ? "holds " : " and ") + whose + what + " " + heldCode + of +
            ", not its own " + (mine.empty() ? "(none)" : mine);
  };
  // These come before the loop, or a code from the data file would be put down to the first unit
  // that merely inherits it.
  note("ANI code", held.ani, file.ani, own.ani, "the data file's ", "");
  note("emergency code", held.emergency, file.emergency, own.emergency, "the data file's ", "");
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (i == self) continue;
    const UnitCodes other = SentCodes(UnitData(fleet, units[i]));
    note("ANI code", held.ani, other.ani, own.ani, "the ", " of " + name(units[i]));
    note("emergency code", held.emergency, other.emergency, own.emergency, "the ",
         " of " + name(units[i]));
  }
  return said;
}

std::string UnitName(const Unit& unit) {
  return unit.label.empty() ? unit.port : unit.port + " (" + unit.label + ")";
}

std::string RosterText(const std::vector<Unit>& units) {
  std::string text = CsvLine({kColumnNames.begin(), kColumnNames.end()});
  // The fields must stay in the order of kColumnNames, which gives the header line above.
  for (const Unit& unit : units) text += CsvLine({unit.port, unit.ani, unit.emergency, unit.label});
  return text;
}

std::string PortDataFileName(const std::string& port) {
  constexpr std::string_view kDevices = "/dev/";
  const std::size_t slash = port.find_last_of('/');
  std::string name = port.substr(slash == std::string::npos ? 0 : slash + 1);
  // usb-VENDOR_MODEL_SERIAL-ifNN-portM (the port part only with some drivers).
  const std::size_t interface = name.rfind("-if");
  // The length test makes sure that both digits after "-if" exist before they are read.
  const bool byId = interface != std::string::npos && interface + 5 <= name.size() &&
                    IsDigit(name[interface + 3]) && IsDigit(name[interface + 4]);
  const std::size_t serial = byId ? name.rfind('_', interface) : std::string::npos;
  // An empty serial part, with the underscore right before "-if", does not count, and the name is
  // then made from the path below /dev.
  if (serial != std::string::npos && serial + 1 < interface) {
    std::string where = name.substr(interface);
    // The order matters: "-if00" ends the text only once "-port0" is gone. So "-if00-port0"
    // vanishes, "-if01-port0" leaves "-if01", and "-if00-port1" stays whole.
    for (const std::string_view first : {"-port0", "-if00"}) {
      if (where.ends_with(first)) where.erase(where.size() - first.size());
    }
    name = name.substr(serial + 1, interface - serial - 1) + where;
  } else if (port.starts_with(kDevices)) {
    name = port.substr(kDevices.size());
  }
  // A path outside /dev arrives here as its last part alone, so /tmp/radio.1 gives RADIO_1.DAT. A
  // slash is left only in names taken from below /dev.
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const bool kept = (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' || c == '_';
    if (!kept) c = c == '/' ? '-' : '_';
  }
  return name + ".DAT";
}

}  // namespace veldaru
