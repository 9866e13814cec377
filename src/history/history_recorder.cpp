/*
 * Sends each transfer record to a PostgreSQL server or a local SQLite file, and words what went
 * wrong. Record fills in the missing fields, then tries the server, then the file; a store is
 * opened at its first use and dropped on failure. After one server failure this recorder goes
 * straight to the file. A file failure is told once, but the file is tried again for later
 * records.
 */
#include "history/history_recorder.h"

#include <climits>
#include <cstdlib>
#include <ctime>

#include "history/postgres_history.h"
#include "history/sqlite_history.h"
#include "platform/serial_device.h"

namespace veldaru {

namespace {

std::string selectedHistory;

constexpr std::string_view kById = "/dev/serial/by-id/";

}  // namespace

void SelectHistory(const std::string& named) {
  selectedHistory = named;
}

std::string SelectedHistory() {
  if (!selectedHistory.empty()) return selectedHistory;
  const char* named = std::getenv("VELDARU_HISTORY");
  return named != nullptr ? named : "";
}

std::string RecordedPortName(const std::string& path,
                             const std::vector<SerialDeviceEntry>& devices) {
  if (path.starts_with(kById)) return path;
  char resolved[PATH_MAX];
  // Devices are compared by their real path, so a link to one finds its entry too; a path that
  // does not resolve is recorded as given.
  if (realpath(path.c_str(), resolved) == nullptr) return path;
  for (const SerialDeviceEntry& e : devices) {
    if (e.device == resolved && !e.byId.empty()) return e.byId;
  }
  return path;
}

HistoryRecorder::HistoryRecorder(std::string url, std::string path)
    : url_(std::move(url)), path_(path.empty() ? HistoryFilePath() : std::move(path)) {}

// Defined here because the header only declares the two store classes, and unique_ptr needs them
// complete to delete them.
HistoryRecorder::~HistoryRecorder() = default;

bool HistoryRecorder::ToServer(const TransferRecord& record, std::string& said) {
  std::string why;
  if (!server_) server_ = PostgresHistory::Connect(url_, why);
  if (server_ && server_->Add(record, why)) return true;
  server_.reset();
  serverFailed_ = true;
  said = "the history server " + UrlShown(url_) + " did not take the record (" + why + ")";
  return false;
}

bool HistoryRecorder::ToFile(const TransferRecord& record, bool unsent, std::string& said) {
  std::string why;
  if (path_.empty()) {
    why = "no state directory (neither XDG_STATE_HOME nor HOME is set)";
  } else {
    if (!file_) file_ = SqliteHistory::Open(path_, why);
    if (file_ && (unsent ? file_->AddUnsent(record, why) : file_->Add(record, why))) return true;
    file_.reset();
  }
  if (fileFailed_) return false;
  fileFailed_ = true;
  said += std::string(said.empty() ? "" : "; ") +
          "the record of the transfer was not kept: " + (path_.empty() ? "" : path_ + ": ") + why;
  return false;
}

std::string HistoryRecorder::Record(TransferRecord record) {
  // Filled in before either store is tried, so both would get the same uid, which the transfers
  // table holds unique.
  if (record.uid.empty()) record.uid = NewRecordUid();
  if (record.time.empty()) record.time = UtcTimeText(std::time(nullptr));
  if (record.host.empty()) record.host = HostName();
  std::string said;
  if (!url_.empty() && !serverFailed_) {
    if (!IsPostgresUrl(url_)) {
      serverFailed_ = true;
      said = "the history " + UrlShown(url_) + " is no postgresql:// URL";
    } else if (ToServer(record, said)) {
      return "";
    }
    if (ToFile(record, true, said)) {
      said += "; the record is kept in " + path_ + " (veldaru history --push sends it)";
    }
    return said;
  }
  // Reached with no server named or after it has failed; in the second case the record is still
  // noted as unsent.
  ToFile(record, !url_.empty(), said);
  return said;
}

}  // namespace veldaru
