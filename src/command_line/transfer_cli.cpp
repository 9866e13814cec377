/*
 * Runs program, read and verify from the command line and turns their ends into exit statuses.
 * Program and verify share OpenTransfer, which settles each port's data before a port is opened;
 * read checks its output files instead. After a transfer the image is kept before the record is
 * written, because the record uses the path that NoteKept stores in the FleetPort. Each port's
 * outcome is held in its own FleetPort, so with a fleet the loops go on past a failed port and
 * FleetStatus joins the results.
 */
#include "command_line/transfer_cli.h"

#include <cstring>
#include <optional>
#include <sstream>

#include "command_line/command_support.h"
#include "command_line/compare_command.h"
#include "command_line/roster_cli.h"
#include "command_line/transfer_records.h"
#include "files/command_files.h"
#include "files/data_file.h"
#include "files/image_backups.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "radio_image/frames.h"
#include "radio_image/image_compare.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"
#include "radio_link/link_texts.h"
#include "radio_link/radio_transfer.h"
#include "ui/printable.h"

namespace veldaru {

std::string FramingProblem(bool hasUart, bool keptParity, bool keptStopBits) {
  const std::string advice = "; use another adapter";
  // Without a UART the other two flags are ignored and no problem is reported. The cases then run
  // from both lost to one lost: (true, false, true) gives the even parity text, (true, true,
  // false) the milder "may not take its bytes".
  if (!hasUart || (keptParity && keptStopBits)) return "";
  if (!keptParity && !keptStopBits) {
    return "keeps neither even parity nor two stop bits: the radio will not take its bytes" +
           advice;
  }
  if (!keptParity) return "does not keep even parity: the radio will not take its bytes" + advice;
  return "does not keep two stop bits: the radio may not take its bytes" + advice;
}

std::string FramingProblem(const SerialDevice& device) {
  // HasModemLines() stands for having a UART, so a device without those lines is not faulted for
  // its framing.
  return FramingProblem(device.HasModemLines(), device.KeptParity(), device.KeptStopBits());
}

std::string OpenProblem(const DeviceOpenError& error) {
  switch (error.kind) {
    case kDeviceInUse:
      return "in use by another program";
    case kDeviceNoPermission:
      return "no permission to use it. " + PermissionAdvice(error);
    case kDeviceGone:
      return "no such serial device (ls -l /dev/serial/by-id/)";
    case kDeviceNotSerial:
      return "is not a serial device (ls -l /dev/serial/by-id/)";
    default:
      // Other kinds fall back on the system's own text for the errno value in error.error.
      return std::strerror(error.error);
  }
}

namespace {

// The end of a read that did not complete, as an exit status.
int ReadFailed(int result, const std::string& path, std::ostream& err) {
  // Three results get the added words; the rest get TransferEndText alone. ReadCommand comes here
  // before ReplaceFile, so the data file is untouched in either case. A stop gives 130, other ends
  // 1.
  const bool nothingWritten = result == kTransferCutShort || result == kTransferNotWellFormed ||
                              result == kTransferLinkLost;
  Say(err, path, TransferEndText(result) + (nothingWritten ? "; nothing written" : ""));
  return result == kTransferStopped ? kExitInterrupted : 1;
}

// The radios of the question before programming: "the ZQ118 radio" for a port alone,
// "the 4 ZQ118 radios" for a fleet.
std::string RadiosText(std::size_t radios, int model, bool alone) {
  // alone is about the ports asked for, not those opened: a fleet of which one port opened is
  // called "the 1 ZQ118 radio".
  if (alone) return "the " + std::string(ModelName(model)) + " radio";
  return "the " + std::to_string(radios) + " " + ModelName(model) + " radio" +
         (radios == 1 ? "" : "s");
}

// The verify that reads back what was sent: the same ports, and each unit's codes as they
// were given.
std::string VerifyCommandText(const std::vector<FleetPort>& ports, const TransferRequest& request) {
  std::string line = "veldaru verify " + request.dataFile;
  // A roster names its own ports, and TakeUnits refuses --port beside it, so the command is
  // complete here.
  if (!request.roster.empty()) return line + " --roster " + request.roster;
  line += ports.size() == 1 ? " --port " + ports.front().name : " with the same ports";
  // Units with no roster file come from --ani-from, so the first unit's code is given as the one
  // to count from again.
  if (!request.units.empty()) line += " and --ani-from " + request.units.front().ani;
  return line;
}

// What programming that sent the whole image to sent of the ports may claim: nothing
// was read back, so the radio's LED says whether it took it, and verify reads it back.
std::string SentText(std::size_t sent, const std::vector<FleetPort>& ports,
                     const TransferRequest& request) {
  // ProgramEnded calls this for a single port only when it was sent, so this text needs no count
  // and no form for failure.
  if (ports.size() == 1) {
    return "if the radio's LED is blinking, programming was successful (" +
           VerifyCommandText(ports, request) + " reads it back)";
  }
  // With 4 ports and none sent this is "sent to 0 of 4 radios", with no word of LEDs or of verify.
  return "sent to " + std::to_string(sent) + " of " + std::to_string(ports.size()) + " radios" +
         (sent == 0 ? ""
                    : "; if a radio's LED is blinking, its programming was successful (" +
                          VerifyCommandText(ports, request) + " reads them back)");
}

// The end of programming: a line a port (sent, or why not and where the radio got to,
// and its kept image), then what was sent.
int ProgramEnded(const std::vector<FleetPort>& ports, const TransferRequest& request,
                 std::ostream& err) {
  std::vector<bool> good;
  std::size_t sent = 0;
  for (const FleetPort& p : ports) {
    good.push_back(p.Done());
    sent += p.Done() ? 1 : 0;
    // failure is tested first because such a port has no kept image to name. For the others
    // ProgramCommand has set kept, whether the image was sent whole or in part.
    const std::string what = !p.failure.empty() ? "failed: " + p.failure
                             : p.Done()         ? "sent; " + p.kept
                                                : ProgrammingEndText(p) + "; " + p.kept;
    Say(err, p.name, what);
  }
  // A single port that was not sent has said all there is in its own line; a fleet gets the count
  // even when it is 0.
  if (sent > 0 || ports.size() > 1) Say(err, SentText(sent, ports, request));
  return FleetStatus(ports, good);
}

}  // namespace

std::string KeptImageText(const KeptImage& kept) {
  return kept.kept ? "image kept in " + ui::PrintableText(kept.path)
                   : "the image was not kept: " + ui::PrintableText(kept.why);
}

bool RadiosTurnedOn(bool yes, const std::string& radios, const std::string& dataFile,
                    std::istream& answers, std::ostream& err, const StopRequest& stop) {
  if (yes) return true;
  // The question ends without a newline, so the flush is what brings it out before getline waits.
  err << "Turn on " << radios << ", then press Enter (Ctrl-C cancels): " << std::flush;
  std::string answer;
  // A line of whatever text counts as yes, an empty one too; end of input or a failed read does
  // not. stop is asked after the read, so an Enter that comes together with a stop does not start
  // programming. stop may be empty, hence the test before each call.
  const bool answered = static_cast<bool>(std::getline(answers, answer));
  if (answered && !(stop && stop())) return true;
  err << "\n";
  Say(err, dataFile,
      stop && stop() ? "stopped" : "not programmed (no answer; --yes goes ahead without asking)");
  return false;
}

std::string TransferDevice(const std::string& named, const SerialPorts& ports) {
  if (!named.empty()) return named;
  // Empty when start-up found neither port; RosterOfLine tests for that before it counts codes.
  return !ports.com1Device.empty() ? ports.com1Device : ports.com2Device;
}

namespace {

// What program and verify open with, before any port: each port once, the data file
// loaded and checked, and each port's data; or the exit status when nothing may be sent
// (the reason said).
struct TransferOpening {
  // When this is not 0, checked and each are left at their defaults and must not be used.
  int refused = 0;
  CheckedData checked;
  PortsData each;
};

TransferOpening OpenTransfer(const TransferRequest& request, std::ostream& err) {
  const Outcome<> once = EachPortOnce(request.ports);
  if (!once) return {BadCommandLine(err, once.Why())};
  const Outcome<CheckedData> checked = LoadCheckedData(request.dataFile);
  if (SayIfRefused(err, request.dataFile, checked)) return {1};
  // Needs the checked fleet data, from which each unit's own is derived. DataOfPorts has already
  // said its reason when refused is set, so only the status is passed on.
  PortsData each = DataOfPorts(*checked, request, err);
  if (each.refused != 0) return {each.refused};
  return {0, *checked, std::move(each)};
}

}  // namespace

int ProgramCommand(const TransferRequest& request, std::istream& answers, std::ostream& err,
                   const StopRequest& stop) {
  // Repeated ports, bad data, unfit codes or a refused roster output end the command here, before
  // a serial port is opened or the user is asked anything.
  const TransferOpening opening = OpenTransfer(request, err);
  if (opening.refused != 0) return opening.refused;
  const CheckedData& checked = opening.checked;
  const PortsData& each = opening.each;
  const ProgrammingData& data = checked.data;
  // No port named counts as alone too, since start-up then selects one.
  const bool alone = request.ports.size() <= 1;
  std::vector<FleetPort> ports = OpenFleet(request, err);
  const std::size_t opened = OpenedCount(ports);
  // A lone port that did not open ends the command with its record. A fleet with none opened goes
  // on: the question and the sending are skipped, and each port still gets its record and its
  // line.
  if (alone && opened == 0) {
    TransferRecords(kByProgram, request.dataFile).WriteUndone(ports.front(), "", err);
    return 1;
  }
  if (opened > 0 && !RadiosTurnedOn(request.yes, RadiosText(opened, data.radioModel, alone),
                                    request.dataFile, answers, err, stop)) {
    // RadiosTurnedOn returns false for two causes, and stop tells them apart: 130 for a stop, 1
    // for no answer. No record is written, as nothing was sent.
    return stop && stop() ? kExitInterrupted : 1;
  }
  ProgressNoted noted(ports.size());
  if (opened > 0) {
    Say(err, "programming " + std::string(ModelName(data.radioModel)) + " on " +
                 (alone ? ports.front().name
                        : std::to_string(opened) + " port" + (opened == 1 ? "" : "s")));
    const std::unique_ptr<FleetProgress> progress = ProgressShown(request, alone, true, ports, err);
    // each.data has one entry a port in the order of ports, so each radio gets its own codes; all
    // share the referenceStep of the fleet's file.
    ProgramOpenedPorts(ports, each.data, checked.referenceStep, kProgramPasses,
                       noted.Showing(*progress), stop);
  }
  // Each image kept as what its radio may now hold: all of it, or part.
  for (std::size_t i = 0; i < ports.size(); ++i) {
    FleetPort& p = ports[i];
    if (!p.failure.empty()) continue;
    // Encoded again from the same data and referenceStep that were given to ProgramOpenedPorts.
    // Changing either in one place alone would keep an image other than the one sent.
    const RadioImage image = EncodeImage(each.data[i], checked.referenceStep);
    NoteKept(p, KeepTransferImage(image, p.Done() ? kImageSent : kImagePartial, data.radioModel,
                                  data.freqBand));
  }
  TransferRecords(kByProgram, request.dataFile)
      .WriteProgrammed(ports, each, checked.referenceStep, noted, err);
  // ProgramEnded is an argument, so its lines are said before RosterWritten starts. The roster
  // lists each unit asked for, those not programmed too, and a status of 1 or 130 passes through
  // unchanged.
  return RosterWritten(request, each.units, ProgramEnded(ports, request, err), err);
}

int ReadCommand(const TransferRequest& request, std::ostream& err, const StopRequest& stop) {
  if (SayIfRefused(err, request.dataFile, MayReplace(request.dataFile, request.force))) return 1;
  // Where the data goes is known before the radio is waited for.
  if (SayIfRefused(err, request.dataFile, Writable(request.dataFile))) return 1;
  if (RosterOutRefused(request, err)) return 1;
  std::vector<FleetPort> ports = OpenFleet(request, err);
  // Only the first port is used; several ports are the case that IsFleetRead picks out for
  // ReadFleetCommand.
  FleetPort& port = ports.front();
  if (!port.Opened()) {
    TransferRecords(kByRead, request.dataFile).WriteUndone(port, "", err);
    return 1;
  }
  Say(err, "waiting on " + port.name,
      "turn the radio on with its Monitor button held (Ctrl-C stops)");
  std::vector<FramedPass> passes;
  ProgressNoted noted(ports.size());
  {
    // The block destroys progress before the lines below are said, as both use err. noted outlives
    // it and still has the last place reached for the record.
    const std::unique_ptr<FleetProgress> progress = ProgressShown(request, true, false, ports, err);
    ReceiveOnOpenedPorts(ports, passes, noted.Showing(*progress), stop);
  }
  TransferRecords records(kByRead, request.dataFile);
  if (port.result != kTransferDone) {
    records.WriteUndone(port, noted.Where(0), err);
    return ReadFailed(port.result, port.opened.path, err);
  }
  // passes started out empty, so front() may be taken only now that the result is known to be
  // kTransferDone.
  const FramedPass& pass = passes.front();
  const DecodedImage decoded = DecodePass(pass);
  const RadioImage image = ImageOfPass(pass);
  NoteKept(port, KeepTransferImage(image, kImageReceived, decoded.data.radioModel,
                                   decoded.data.freqBand));
  Say(err, port.kept);
  const FileResult written = ReplaceFile(request.dataFile, WriteDataFile(decoded.data));
  // The record takes the data file's digest as it is made, so it has to come after ReplaceFile to
  // describe the new contents. It is written for a failed replacement too, before the return with
  // 1.
  records.WriteRead(port, image, decoded.data, written, err);
  if (!written.ok()) {
    Say(err, request.dataFile, NotWrittenReason(written));
    return 1;
  }
  Say(err, std::string(ModelName(decoded.data.radioModel)) + " read into " + request.dataFile);
  return RosterWritten(request, {HeldUnit(port.opened.path, decoded.data)}, 0, err);
}

int VerifyCommand(const TransferRequest& request, std::ostream& out, std::ostream& err,
                  const StopRequest& stop) {
  const TransferOpening opening = OpenTransfer(request, err);
  if (opening.refused != 0) return opening.refused;
  const CheckedData& checked = opening.checked;
  const PortsData& each = opening.each;

  std::vector<FleetPort> ports;
  // DataOfPorts gives a unit even for a port without codes, so there is one slot a port and
  // noted.Where(i) finds it.
  ProgressNoted noted(each.units.size());
  const std::vector<FramedPass> passes = ReadEveryRadio(request, ports, noted, err, stop);
  TransferRecords records(kByVerify, request.dataFile);
  // With --json the records are the report, and the lines for people are left out.
  std::ostringstream leftOut;
  // Under --json the lines go to a stream that is never printed, so the loop writes them without
  // testing json again.
  std::ostream& lines = request.json ? leftOut : out;
  if (request.json) records.ReportTo(out);
  const std::string file = ui::PrintableText(request.dataFile);
  std::vector<bool> good;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    FleetPort& p = ports[i];
    good.push_back(false);
    if (!p.Done()) {
      records.WriteUndone(p, noted.Where(i), err, LabelOf(each, i));
      lines << p.name << ": " << (p.failure.empty() ? Failure(p.result) : "failed: " + p.failure)
            << "; nothing compared\n";
      continue;
    }
    const DecodedImage held = DecodePass(passes[i]);
    const RadioImage image = ImageOfPass(passes[i]);
    // Built the way ProgramCommand builds its image, from unit i's own data and the fleet's
    // referenceStep, so a radio that holds different codes from unit i's does not pass.
    const RadioImage expected = EncodeImage(each.data[i], checked.referenceStep);
    NoteKept(p, KeepTransferImage(image, kImageReceived, held.data.radioModel, held.data.freqBand));
    if (image == expected) {
      good.back() = true;
      records.Write(records.Of(p, &image, &held.data, kResultVerified, "", LabelOf(each, i)), err);
      lines << p.name << ": holds " << file << " exactly; " << p.kept << "\n";
      continue;
    }
    const std::vector<Difference> differences = CompareImages(expected, image);
    records.Write(records.Of(p, &image, &held.data, kResultDifferent, DifferencesText(differences),
                             LabelOf(each, i)),
                  err, differences);
    lines << p.name << ": differs from " << file << "; " << p.kept << "\n";
    // This hint goes to the lines alone and not into the record; empty means there is nothing to
    // add.
    const std::string other = OtherUnitsCode(each.units, i, checked.data, SentCodes(held.data));
    if (!other.empty()) lines << "  " << other << "\n";
    WriteDifferences(lines, differences, "  ");
  }
  return FleetStatus(ports, good);
}

}  // namespace veldaru
