// The record of every radio of a command line transfer, written when the transfer ends
// (history/): one record a port, with the image sent or read, what it holds, and how the
// port ended. A record that cannot be written is said once and changes nothing else.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "command_line/fleet_cli.h"
#include "command_line/roster_cli.h"
#include "files/image_backups.h"
#include "history/history_recorder.h"
#include "history/transfer_record.h"
#include "platform/files.h"
#include "radio_image/image_compare.h"
#include "radio_image/radio_image.h"

namespace veldaru {

// The progress of a transfer passed on to the one shown, the last of each port noted:
// where a port that was stopped had got to.
class ProgressNoted final : public FleetProgress {
 public:
  explicit ProgressNoted(std::size_t ports) : last_(ports) {}
  // This, passing the progress on to shown, for the transfer it is given to.
  FleetProgress& Showing(FleetProgress& shown) {
    shown_ = &shown;
    return *this;
  }
  void operator()(std::size_t port, const TransferProgress& progress) override;
  // "pass 3, frame 12": the frames of the pass under way that were whole.
  std::string Where(std::size_t port) const;

 private:
  FleetProgress* shown_ = nullptr;
  std::vector<TransferProgress> last_;
};

// The port's image kept: the text of its summary, and the path of its record.
void NoteKept(FleetPort& port, const KeptImage& kept);

// The label of the unit of port i, "" when it has none.
std::string LabelOf(const PortsData& each, std::size_t i);

// How a port that did not complete ended, as a record's result and detail.
void RecordEnd(TransferRecord& record, const FleetPort& port, const std::string& where);

class TransferRecords {
 public:
  TransferRecords(const TransferRecords&) = delete;
  TransferRecords& operator=(const TransferRecords&) = delete;
  // command: kByProgram, kByRead, kByVerify; dataFile: the file sent, verified against or
  // written (its SHA-256 taken when the first record is written).
  TransferRecords(const char* command, std::string dataFile);

  // The record of a port: the image sent or read (nullptr: none), the data it holds, the
  // result and its detail. label: the unit's label, where a roster names one.
  TransferRecord Of(const FleetPort& port, const RadioImage* image, const ProgrammingData* holds,
                    const char* result, std::string detail = "", std::string label = "");

  // Writes the record; the first that cannot be written is said on err. With a report
  // (ReportTo), the record goes there too, with the differences of a verify.
  void Write(const TransferRecord& record, std::ostream& err,
             const std::vector<Difference>& differences = {});

  // Every record written from now on also on out, a JSON object a line: the fields of
  // a record of the history (but its number) and "differences", compare's objects.
  void ReportTo(std::ostream& out) { report_ = &out; }

  // program: the record of every port, the image of its data sent (each: a port's data
  // and unit); a port that did not complete as it ended (RecordEnd).
  void WriteProgrammed(const std::vector<FleetPort>& ports, const PortsData& each,
                       double referenceStep, const ProgressNoted& noted, std::ostream& err);
  // read: the record of a port whose image came, the data file written or not.
  void WriteRead(const FleetPort& port, const RadioImage& image, const ProgrammingData& holds,
                 const FileResult& written, std::ostream& err);

  // The data file of the records from now on (a fleet read has one a port).
  void ForFile(std::string dataFile);

  // The record of a port that received nothing, as it ended; where: where it stopped.
  void WriteUndone(const FleetPort& port, const std::string& where, std::ostream& err,
                   std::string label = "");

 private:
  const char* command_;
  std::string dataFile_;
  std::string dataFileSha256_;
  bool hashed_ = false;
  std::ostream* report_ = nullptr;
  // One for the command's every record, so that a history that cannot be written is said
  // once however many radios end.
  HistoryRecorder recorder_;
};

}  // namespace veldaru
