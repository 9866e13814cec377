// Where this process keeps the records of its transfers, and the writing of each: to the
// shop's server when one is named, else (or when it does not answer) to the local file.
// A history that cannot be written is said once and stops no transfer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "history/transfer_record.h"
#include "platform/serial_device.h"

namespace veldaru {

class PostgresHistory;
class SqliteHistory;

// The history named on the command line (--history URL) for this process; "" leaves it
// to VELDARU_HISTORY.
void SelectHistory(const std::string& named);

// The server's URL the records go to (--history, else VELDARU_HISTORY); "" for the local
// file alone.
std::string SelectedHistory();

// The name a record gives the port at path (the device, or a link to it): its
// /dev/serial/by-id/ name where it has one among devices, else the path.
std::string RecordedPortName(const std::string& path,
                             const std::vector<SerialDeviceEntry>& devices = ListSerialDevices());

class HistoryRecorder {
 public:
  // url: a server's, or "" for the local file (path: "" for HistoryFilePath()).
  explicit HistoryRecorder(std::string url = SelectedHistory(), std::string path = "");
  ~HistoryRecorder();
  HistoryRecorder(const HistoryRecorder&) = delete;
  HistoryRecorder& operator=(const HistoryRecorder&) = delete;

  // Writes the record, with its uid, time and host when it has none. What to say, the
  // first time the server does not answer (the record kept in the local file instead)
  // or the record cannot be kept at all; else "".
  std::string Record(TransferRecord record);

 private:
  bool ToServer(const TransferRecord& record, std::string& said);
  bool ToFile(const TransferRecord& record, bool unsent, std::string& said);

  std::string url_;
  std::string path_;
  std::unique_ptr<PostgresHistory> server_;
  std::unique_ptr<SqliteHistory> file_;
  bool serverFailed_ = false;  // said once; the rest of the records go to the file
  bool fileFailed_ = false;
};

}  // namespace veldaru
