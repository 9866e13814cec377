/*
 * Turns --roster, --ani-from and --roster-out into the units and ports of a TransferRequest, and
 * reads several radios at once into a directory. TakeUnits fills the request, DataOfPorts then
 * derives one checked data set a port from it, and RosterWritten saves the units at the end.
 * ReadEveryRadio is the receiving step shared by ReadFleetCommand and VerifyCommand. Units, ports,
 * data, passes and files are parallel lists: index i means the same radio in each, so an entry may
 * not be dropped or moved in one alone.
 */
#include "command_line/roster_cli.h"

#include <filesystem>
#include <map>
#include <memory>

#include "command_line/transfer_cli.h"
#include "command_line/transfer_records.h"
#include "files/command_files.h"
#include "files/data_file.h"
#include "files/image_backups.h"
#include "platform/files.h"
#include "radio_image/frames.h"
#include "radio_image/image_decoder.h"

namespace veldaru {

namespace {

// 1 << 20 is 1,048,576 bytes. A file that ReadWholeFile reports as kFileTooLarge for this limit is
// refused before a row is parsed.
constexpr std::size_t kRosterBytesMax = 1 << 20;

// The ports of a transfer as OpenFleet takes them: those named, else the one start-up
// selects.
std::vector<std::string> PortsOf(const TransferRequest& request) {
  if (!request.ports.empty()) return request.ports;
  // One entry even when no port was named, so callers may take front(); that entry is an empty
  // string when start-up found neither COM1 nor COM2.
  return {TransferDevice("", request.found)};
}

// The roster of --roster or --ani-from, said on err when refused; nothing when neither
// was given or no port was found to count on.
Outcome<Roster> RosterOfLine(const CommandLine& line, const TransferRequest& request,
                             std::ostream& err) {
  if (line.Has("--roster")) {
    const std::string path = line.Value("--roster");
    const FileContents text = ReadWholeFile(path, kRosterBytesMax);
    if (!text.result.ok()) {
      return Outcome<Roster>::Refused(text.result.kind == kFileTooLarge
                                          ? "is too large for a roster"
                                          : "cannot be read: " + FileProblem(text.result));
    }
    Roster roster = ReadRoster(text.bytes);
    // Bad rows do not make the outcome Refused: the roster goes back with its problems, already
    // said, so that TakeUnits can answer 2 for them and 1 for a file that cannot be read.
    for (const std::string& problem : roster.problems) Say(err, path, problem);
    return roster;
  }
  const std::vector<std::string> ports = PortsOf(request);
  // An empty Roster is no error here: TakeUnits then returns 0 and leaves request.ports as they
  // were, so a missing port is not reported at this point.
  if (!line.Has("--ani-from") || ports.front().empty()) return Roster{};
  Roster roster = CountedRoster(ports, line.Value("--ani-from"));
  for (const std::string& problem : roster.problems) Say(err, problem);
  return roster;
}

}  // namespace

bool RosterOutRefused(const TransferRequest& request, std::ostream& err) {
  const std::string& path = request.rosterOut;
  // The order matters: without a name nothing is checked or said, and Writable is asked only once
  // MayWrite has let the file pass.
  return !path.empty() &&
         (SayIfRefused(err, path,
                       MayWrite(path, {request.roster, request.dataFile}, request.force)) ||
          SayIfRefused(err, path, Writable(path)));
}

std::vector<FramedPass> ReadEveryRadio(const TransferRequest& request,
                                       std::vector<FleetPort>& ports, ProgressNoted& noted,
                                       std::ostream& err, const StopRequest& stop) {
  ports = OpenFleet(request, err);
  // One entry a port, opened or not, so that passes[i] belongs to ports[i]. An entry is fit to
  // decode only when its port is Done(), which callers check first.
  std::vector<FramedPass> passes(ports.size());
  if (OpenedCount(ports) > 0) {
    Say(err, "waiting: turn each radio on with its Monitor button held (Ctrl-C stops)");
    // progress has to outlive the receive, because noted hands each update on to it through a
    // pointer.
    const std::unique_ptr<FleetProgress> progress =
        ProgressShown(request, false, false, ports, err);
    ReceiveOnOpenedPorts(ports, passes, noted.Showing(*progress), stop);
  }
  return passes;
}

int TakeUnits(const CommandLine& line, TransferRequest& request, std::ostream& err) {
  const std::string command(line.Name());
  request.rosterOut = line.Value("--roster-out");
  if (request.rosterOut == kStandardOutputName) {
    return BadCommandLine(err, command + ": --roster-out names a file (not standard output)");
  }
  if (line.Has("--roster") && line.Has("--ani-from")) {
    return BadCommandLine(err, command + ": --roster or --ani-from, not both (a roster names " +
                                   "each unit's codes)");
  }
  if (line.Has("--roster") && line.Has("--port")) {
    return BadCommandLine(err, command + ": --roster names the ports; no --port with it");
  }
  if (line.Has("--ani-from")) {
    const std::string problem = CountFromProblem(line.Value("--ani-from"));
    if (!problem.empty()) return BadCommandLine(err, command + ": --ani-from: " + problem);
  }
  // Conflicting options are refused above, before the roster file is opened. The units and ports
  // of request change only once the roster is known to be whole; the returns before that leave
  // them as given.
  const Outcome<Roster> roster = RosterOfLine(line, request, err);
  // The value of --roster is the right label, since RosterOfLine returns Refused in its --roster
  // branch alone.
  if (SayIfRefused(err, line.Value("--roster"), roster)) return 1;
  if (!roster->problems.empty()) return 2;
  if (roster->units.empty()) return 0;
  request.roster = line.Value("--roster");
  request.units = roster->units;
  // The ports are rebuilt from the units one for one, so that port i is the port of units[i]. A
  // roster file brings its own ports; for --ani-from the units were made from PortsOf.
  request.ports.clear();
  for (const Unit& unit : request.units) request.ports.push_back(unit.port);
  return 0;
}

PortsData DataOfPorts(const CheckedData& fleet, const TransferRequest& request, std::ostream& err) {
  PortsData each;
  each.units = request.units;
  // Without units each port gets a placeholder with no codes, so the loop further down still makes
  // one data set a port: two ports and no roster give two units.
  if (each.units.empty()) {
    for (const std::string& port : PortsOf(request)) each.units.push_back({0, port, "", "", ""});
  }
  // Looks at request.units, not each.units, as placeholders have no codes to check. Every problem
  // is said before the return with 2.
  const std::vector<std::string> unsent = UnsentCodeProblems(request.units, fleet.data);
  for (const std::string& problem : unsent) {
    if (request.roster.empty()) {
      Say(err, problem);
    } else {
      Say(err, request.roster, problem);
    }
  }
  if (!unsent.empty()) {
    each.refused = 2;
    return each;
  }
  for (const Unit& unit : each.units) {
    const Outcome<CheckedData> checked = CheckedDataOf(UnitData(fleet.data, unit));
    if (SayIfRefused(err, request.dataFile + ": " + UnitName(unit), checked)) {
      each.refused = 1;
      return each;
    }
    // Appended in unit order, which keeps data[i] with units[i]. An early return leaves data
    // short, so refused must be looked at before data is used.
    each.data.push_back(checked->data);
  }
  if (RosterOutRefused(request, err)) each.refused = 1;
  return each;
}

int RosterWritten(const TransferRequest& request, const std::vector<Unit>& units, int status,
                  std::ostream& err) {
  if (request.rosterOut.empty()) return status;
  const FileResult written = ReplaceFile(request.rosterOut, RosterText(units));
  if (!written.ok()) {
    Say(err, request.rosterOut, NotWrittenReason(written));
    // Only success changes: 0 becomes 1, while 1 or 130 stays, so a stop is still reported as a
    // stop.
    return status == 0 ? 1 : status;
  }
  Say(err, request.rosterOut,
      "the roster of " + std::to_string(units.size()) + " unit" + (units.size() == 1 ? "" : "s") +
          " written");
  return status;
}

bool IsFleetRead(const TransferRequest& request) {
  std::error_code ignored;
  // The error_code form does not throw; a path that cannot be examined counts as no directory.
  return request.ports.size() > 1 || std::filesystem::is_directory(request.dataFile, ignored);
}

int ReadFleetCommand(const TransferRequest& request, std::ostream& err, const StopRequest& stop) {
  const Outcome<> once = EachPortOnce(request.ports);
  if (!once) return BadCommandLine(err, once.Why());
  const std::string& directory = request.dataFile;
  std::error_code ignored;
  if (!std::filesystem::is_directory(directory, ignored)) {
    const std::string what = std::filesystem::exists(directory, ignored)
                                 ? directory + " is no directory"
                                 : "no such directory " + directory;
    return BadCommandLine(
        err, "read: " + what + " (several radios are read into one, a data file a port)");
  }
  const std::vector<std::string> named = PortsOf(request);
  std::vector<std::string> files;
  // Two port names may give the same file name, and the second radio's data would then replace the
  // first's. emplace keeps the first port under a name, so taken->second is the earlier port for
  // the message.
  std::map<std::string, std::string> portOfFile;
  for (const std::string& port : named) {
    const std::string name = PortDataFileName(port);
    const auto [taken, first] = portOfFile.emplace(name, port);
    if (!first) {
      return BadCommandLine(err, "read: --port " + taken->second + " and --port " + port +
                                     " would both be read into " + name);
    }
    files.push_back(directory + "/" + name);
  }
  if (RosterOutRefused(request, err)) return 1;
  // Where the data goes is known before the radios are waited for.
  for (const std::string& file : files) {
    if (SayIfRefused(err, file, MayReplace(file, request.force)) ||
        SayIfRefused(err, file, Writable(file))) {
      return 1;
    }
  }
  std::vector<FleetPort> ports;
  ProgressNoted noted(named.size());
  const std::vector<FramedPass> passes = ReadEveryRadio(request, ports, noted, err, stop);
  std::vector<bool> good;
  std::vector<Unit> held;
  TransferRecords records(kByRead, "");
  for (std::size_t i = 0; i < ports.size(); ++i) {
    FleetPort& p = ports[i];
    // Starts as false, so that each continue below leaves the port counted as not read.
    good.push_back(false);
    records.ForFile(files[i]);
    if (!p.Done()) {
      records.WriteUndone(p, noted.Where(i), err);
      Say(err, p.name,
          (p.failure.empty() ? Failure(p.result) : "failed: " + p.failure) + "; nothing written");
      continue;
    }
    const DecodedImage decoded = DecodePass(passes[i]);
    const RadioImage image = ImageOfPass(passes[i]);
    // The image is kept before the data file is replaced, so what the radio sent does not depend
    // on that write, and p.kept and p.keptPath are set before the message and the record use them.
    NoteKept(p, KeepTransferImage(image, kImageReceived, decoded.data.radioModel,
                                  decoded.data.freqBand));
    const FileResult written = ReplaceFile(files[i], WriteDataFile(decoded.data));
    // Must follow ReplaceFile: the record takes the digest of files[i] when it is made, which is
    // then that of the data just read.
    records.WriteRead(p, image, decoded.data, written, err);
    if (!written.ok()) {
      Say(err, files[i], NotWrittenReason(written));
      continue;
    }
    good.back() = true;
    Say(err, p.name,
        std::string(ModelName(decoded.data.radioModel)) + " read into " + files[i] + "; " + p.kept);
    held.push_back(HeldUnit(named[i], decoded.data));
  }
  const int status = FleetStatus(ports, good);
  // A roster of no unit would be of no use, and would replace one that is.
  if (held.empty() && !request.rosterOut.empty()) {
    Say(err, request.rosterOut, "not written: no radio was read");
    return status;
  }
  return RosterWritten(request, held, status, err);
}

}  // namespace veldaru
