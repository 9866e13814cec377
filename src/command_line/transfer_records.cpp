/*
 * Builds a TransferRecord for a port's outcome, hands it to the history recorder and, when a
 * report stream is set, prints it there as a line of JSON. Of fills in the common fields,
 * RecordEnd rewrites result and detail for an unfinished transfer, and Write completes and stores
 * the record. ProgressNoted remembers each port's last progress, so that a stopped transfer can
 * say where it was. NoteKept must run before Of, which copies keptPath.
 */
#include "command_line/transfer_records.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "command_line/compare_command.h"
#include "command_line/transfer_cli.h"
#include "files/command_files.h"
#include "files/data_file_io.h"
#include "history/history_forms.h"
#include "history/history_recorder.h"
#include "platform/files.h"
#include "radio_image/frames.h"
#include "radio_link/link_texts.h"

namespace veldaru {

void ProgressNoted::operator()(std::size_t port, const TransferProgress& progress) {
  // A port beyond the slots is shown but not noted, and Where() would throw for it, so the size
  // must cover every port.
  if (port < last_.size()) last_[port] = progress;
  if (shown_ != nullptr) (*shown_)(port, progress);
}

void NoteKept(FleetPort& port, const KeptImage& kept) {
  port.kept = KeptImageText(kept);
  // An empty path marks an image that was not kept; the reason is then in port.kept alone.
  port.keptPath = kept.kept ? kept.path : "";
}

std::string ProgressNoted::Where(std::size_t port) const {
  return TransferPlaceText(last_.at(port));
}

std::string LabelOf(const PortsData& each, std::size_t i) {
  return i < each.units.size() ? each.units[i].label : "";
}

void RecordEnd(TransferRecord& record, const FleetPort& port, const std::string& where) {
  // failure is tested before result, so the reason a port did not open is what gets recorded. Only
  // a stop uses where.
  if (!port.failure.empty()) {
    record.result = kResultFailed;
    record.detail = port.failure;
  } else if (port.result == kTransferStopped) {
    record.result = kResultStopped;
    record.detail = where;
  } else {
    record.result = kResultFailed;
    record.detail = TransferEndText(port.result);
  }
}

TransferRecords::TransferRecords(const char* command, std::string dataFile)
    : command_(command), dataFile_(std::move(dataFile)) {}

TransferRecord TransferRecords::Of(const FleetPort& port, const RadioImage* image,
                                   const ProgrammingData* holds, const char* result,
                                   std::string detail, std::string label) {
  if (!hashed_) {
    // Set before the read, so one file is read once for all its ports even when reading fails; the
    // digest then stays empty.
    hashed_ = true;
    const FileContents contents = ReadWholeFile(dataFile_, kDataFileBytesMax);
    if (contents.result.ok()) dataFileSha256_ = Sha256Hex(contents.bytes);
  }
  TransferRecord r;
  r.command = command_;
  r.port = RecordedPortName(port.opened.path.empty() ? port.name : port.opened.path);
  r.dataFile = dataFile_;
  r.dataFileSha256 = dataFileSha256_;
  if (image != nullptr) {
    r.imageSha256 = Sha256Hex(*image);
  }
  if (holds != nullptr) DescribeRadio(r, *holds);
  r.label = std::move(label);
  r.result = result;
  r.detail = std::move(detail);
  r.keptImage = port.keptPath;
  return r;
}

void TransferRecords::WriteProgrammed(const std::vector<FleetPort>& ports, const PortsData& each,
                                      double referenceStep, const ProgressNoted& noted,
                                      std::ostream& err) {
  for (std::size_t i = 0; i < ports.size(); ++i) {
    const FleetPort& p = ports[i];
    // A port that did not open was sent nothing.
    const bool opened = p.failure.empty() && i < each.data.size();
    const RadioImage image = opened ? EncodeImage(each.data[i], referenceStep) : RadioImage{};
    // Made as programmed, then corrected by RecordEnd when the port is not Done(). A stopped
    // port's record still has the digest of the whole image meant for it, not of the part sent.
    TransferRecord r = Of(p, opened ? &image : nullptr, opened ? &each.data[i] : nullptr,
                          kResultProgrammed, "", LabelOf(each, i));
    if (!p.Done()) RecordEnd(r, p, noted.Where(i));
    Write(r, err);
  }
}

void TransferRecords::WriteRead(const FleetPort& port, const RadioImage& image,
                                const ProgrammingData& holds, const FileResult& written,
                                std::ostream& err) {
  Write(Of(port, &image, &holds, written.ok() ? kResultRead : kResultFailed,
           written.ok() ? "" : dataFile_ + " " + NotWrittenReason(written)),
        err);
}

void TransferRecords::ForFile(std::string dataFile) {
  dataFile_ = std::move(dataFile);
  // Both are reset: hashed_ makes Of read the new file, and clearing the digest keeps the last
  // file's out of the record if that read fails.
  dataFileSha256_.clear();
  hashed_ = false;
}

void TransferRecords::WriteUndone(const FleetPort& port, const std::string& where,
                                  std::ostream& err, std::string label) {
  TransferRecord r = Of(port, nullptr, nullptr, kResultFailed, "", std::move(label));
  RecordEnd(r, port, where);
  Write(r, err);
}

void TransferRecords::Write(const TransferRecord& record, std::ostream& err,
                            const std::vector<Difference>& differences) {
  TransferRecord r = record;
  // Filled in only when empty, so a record that brings its own uid, time or host keeps it.
  if (r.uid.empty()) r.uid = NewRecordUid();
  if (r.time.empty()) r.time = UtcTimeText(std::time(nullptr));
  if (r.host.empty()) r.host = HostName();
  const std::string said = recorder_.Record(r);
  // What the recorder has to say is passed on and does not hold back the report line.
  if (!said.empty()) Say(err, said);
  if (report_ == nullptr) return;
  nlohmann::ordered_json object = RecordJson(r);
  object.erase("id");
  // Set even when there are no differences, so each report line has the key, then as [].
  object["differences"] = nlohmann::ordered_json::array();
  for (const Difference& d : differences) object["differences"].push_back(DifferenceJson(d));
  *report_ << object.dump() << "\n";
}

}  // namespace veldaru
