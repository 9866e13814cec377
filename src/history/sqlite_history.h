// The history in a local SQLite file: write-ahead logging and a busy time-out, so that
// the transfers of a fleet that end at once all keep their records; the schema made or
// brought up to date when the file is opened.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "history/history_store.h"

struct sqlite3;

namespace veldaru {

// $XDG_STATE_HOME/veldaru/history.sqlite3, else ~/.local/state/veldaru/history.sqlite3;
// "" when neither is known.
std::string HistoryFilePath();

class SqliteHistory final : public HistoryStore {
 public:
  // The file at path, made (with its directory) when missing; nothing, with why, when it
  // cannot be opened, is no database, or holds a later schema than this program's.
  static std::unique_ptr<SqliteHistory> Open(const std::string& path, std::string& why);
  ~SqliteHistory() override;
  SqliteHistory(const SqliteHistory&) = delete;
  SqliteHistory& operator=(const SqliteHistory&) = delete;

  bool Add(const TransferRecord& record, std::string& why) override;
  bool Find(const HistoryFilter& filter, std::vector<TransferRecord>& found,
            std::string& why) override;
  long long Count(const HistoryFilter& filter, std::string& why) override;

  // Adds the record noted as not yet on the shop's server.
  bool AddUnsent(const TransferRecord& record, std::string& why);
  // The records noted so, oldest first.
  bool Unsent(std::vector<TransferRecord>& found, std::string& why);
  // The note taken off the record of this uid, once the server has it.
  bool MarkSent(const std::string& uid, std::string& why);

  // The schema version of the file.
  int SchemaVersion();

 private:
  explicit SqliteHistory(sqlite3* db) : db_(db) {}
  bool Insert(const TransferRecord& record, bool unsent, std::string& why);
  bool Query(const std::string& sql, const std::vector<std::string>& values,
             std::vector<std::vector<std::string>>& rows, std::string& why);

  sqlite3* db_;
};

}  // namespace veldaru
