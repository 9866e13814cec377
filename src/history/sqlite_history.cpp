/*
 * Keeps the transfer records in a local SQLite file that several processes may write to. Open sets
 * the connection up in a fixed order (busy time-out, WAL, foreign keys, Migrate) and gives out a
 * store only when all of it worked. Add and AddUnsent share Insert, which writes a record and its
 * note in one transaction; the reading calls and MarkSent share Query. Unsent lists what has yet
 * to reach the server, and MarkSent takes a record off that list.
 */
#include "history/sqlite_history.h"

#include <sqlite3.h>

#include "history/history_sql.h"
#include "platform/state_files.h"

namespace veldaru {

namespace {

// How long a writer waits for another process's transaction to end: sixteen transfers
// ending at once each write one small record.
constexpr int kBusyTimeoutMs = 10000;

// SQLite keeps only the message of the latest call on a connection, so it has to be fetched before
// a ROLLBACK or another statement runs.
std::string Problem(sqlite3* db) {
  return sqlite3_errmsg(db);
}

// A prepared statement, finalized when it goes.
class Statement {
 public:
  // A text that does not compile leaves get() null; callers test that before they bind or step.
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &s_, nullptr) !=
        SQLITE_OK) {
      s_ = nullptr;
    }
  }
  // Finalizing a null statement does nothing, so a failed prepare needs no case of its own.
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return s_; }
  bool Bind(const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      // Parameters count from 1, so values[0] goes to ?1. SQLITE_TRANSIENT makes SQLite copy the
      // text, which lets Insert pass a temporary vector. An empty string is bound as empty text,
      // not as NULL.
      if (sqlite3_bind_text(s_, static_cast<int>(i + 1), values[i].data(),
                            static_cast<int>(values[i].size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        return false;
      }
    }
    return true;
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

// One statement without parameters nor rows.
bool Run(sqlite3* db, const std::string& sql, std::string& why) {
  Statement s(db, sql);
  // Only SQLITE_DONE passes, so a statement that returns a row counts as failed here.
  if (s.get() == nullptr || sqlite3_step(s.get()) != SQLITE_DONE) {
    why = Problem(db);
    return false;
  }
  return true;
}

// A new file has user_version 0; -1 tells that the version could not be read.
int UserVersion(sqlite3* db) {
  Statement s(db, "PRAGMA user_version");
  if (s.get() == nullptr || sqlite3_step(s.get()) != SQLITE_ROW) return -1;
  return sqlite3_column_int(s.get(), 0);
}

// The schema brought to this program's version, step by step, in one transaction taken
// for writing at once (so that two processes opening a new file do not both make it).
bool Migrate(sqlite3* db, std::string& why) {
  // A file that is up to date needs no write lock. Any other answer, -1 included, is looked at
  // again under the lock.
  if (UserVersion(db) == kHistorySchemaVersion) return true;
  if (!Run(db, "BEGIN IMMEDIATE", why)) return false;
  // Another process may have migrated the file while this one waited for the lock; the fresh
  // version then leaves no step to run.
  const int version = UserVersion(db);
  bool ok = version >= 0;
  if (!ok) why = Problem(db);
  if (ok && version > kHistorySchemaVersion) {
    why = "holds a history of a later version (" + std::to_string(version) +
          ") than this program writes";
    ok = false;
  }
  for (const SchemaStep& step : SchemaSteps()) {
    if (!ok || step.version <= version) continue;
    for (const std::string& sql : step.sqlite) ok = ok && Run(db, sql, why);
    ok = ok && Run(db, "PRAGMA user_version = " + std::to_string(step.version), why);
  }
  std::string ignored;
  if (!ok) {
    // The rollback's own message goes to ignored, so why keeps the cause.
    Run(db, "ROLLBACK", ignored);
    return false;
  }
  return Run(db, "COMMIT", why);
}

}  // namespace

std::string HistoryFilePath() {
  const std::string directory = StateDirectory("");
  return directory.empty() ? "" : directory + "history.sqlite3";
}

std::unique_ptr<SqliteHistory> SqliteHistory::Open(const std::string& path, std::string& why) {
  const std::size_t slash = path.rfind('/');
  // A bare file name needs no directory, and in "/x.sqlite3" the slash at 0 is the root; for
  // "/a/b/x.sqlite3" the directory "/a/b" is made.
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash), why)) {
    return nullptr;
  }
  sqlite3* db = nullptr;
  const int opened =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // A failed open usually still returns a handle, which holds the message and has to be closed, so
  // the store takes it before the result is tested.
  std::unique_ptr<SqliteHistory> store(db != nullptr ? new SqliteHistory(db) : nullptr);
  if (opened != SQLITE_OK) {
    why = db != nullptr ? Problem(db) : "out of memory";
    return nullptr;
  }
  // Set before the first statement, since the switch to WAL and the migration can already meet
  // another process's lock.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db, 1);
  {
    Statement s(db, "PRAGMA journal_mode = WAL");
    if (s.get() == nullptr || sqlite3_step(s.get()) != SQLITE_ROW) {
      why = Problem(db);
      return nullptr;
    }
  }
  // foreign_keys holds for this connection only and has no effect inside a transaction, so it is
  // set at each opening and ahead of Migrate.
  if (!Run(db, "PRAGMA foreign_keys = ON", why) || !Migrate(db, why)) return nullptr;
  return store;
}

SqliteHistory::~SqliteHistory() {
  sqlite3_close_v2(db_);
}

int SqliteHistory::SchemaVersion() {
  return UserVersion(db_);
}

bool SqliteHistory::Insert(const TransferRecord& record, bool unsent, std::string& why) {
  if (!Run(db_, "BEGIN IMMEDIATE", why)) return false;
  Statement insert(db_, InsertSql(SqlDialect::kSqlite));
  bool ok = insert.get() != nullptr && insert.Bind(RecordValues(record)) &&
            sqlite3_step(insert.get()) == SQLITE_DONE;
  // No row changes when the uid was there already. last_insert_rowid would then not name this
  // record, and the note could land on another one.
  if (ok && unsent && sqlite3_changes(db_) > 0) {
    Statement note(db_, "INSERT INTO unsent (id) VALUES (last_insert_rowid())");
    ok = note.get() != nullptr && sqlite3_step(note.get()) == SQLITE_DONE;
  }
  if (!ok) {
    why = Problem(db_);
    std::string ignored;
    Run(db_, "ROLLBACK", ignored);
    return false;
  }
  return Run(db_, "COMMIT", why);
}

bool SqliteHistory::Add(const TransferRecord& record, std::string& why) {
  return Insert(record, false, why);
}

bool SqliteHistory::AddUnsent(const TransferRecord& record, std::string& why) {
  return Insert(record, true, why);
}

bool SqliteHistory::Query(const std::string& sql, const std::vector<std::string>& values,
                          std::vector<std::vector<std::string>>& rows, std::string& why) {
  Statement s(db_, sql);
  if (s.get() == nullptr || !s.Bind(values)) {
    why = Problem(db_);
    return false;
  }
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(s.get())) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(s.get()); ++c) {
      // The text is fetched first because that may convert the value, an integer id for one;
      // sqlite3_column_bytes then gives the length of the converted text. NULL becomes an empty
      // string.
      const unsigned char* text = sqlite3_column_text(s.get(), c);
      row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                       static_cast<std::size_t>(sqlite3_column_bytes(s.get(), c)));
    }
    rows.push_back(std::move(row));
  }
  // The loop ends after the last row and on an error alike; only SQLITE_DONE means that the rows
  // are complete.
  if (step != SQLITE_DONE) {
    why = Problem(db_);
    return false;
  }
  return true;
}

bool SqliteHistory::Find(const HistoryFilter& filter, std::vector<TransferRecord>& found,
                         std::string& why) {
  const SqlQuery query = SelectSql(filter, SqlDialect::kSqlite);
  std::vector<std::vector<std::string>> rows;
  if (!Query(query.text, query.values, rows, why)) return false;
  for (const auto& row : rows) found.push_back(RecordOfRow(row));
  return true;
}

long long SqliteHistory::Count(const HistoryFilter& filter, std::string& why) {
  const SqlQuery query = CountSql(filter, SqlDialect::kSqlite);
  std::vector<std::vector<std::string>> rows;
  if (!Query(query.text, query.values, rows, why) || rows.size() != 1) return -1;
  return std::stoll(rows[0][0]);
}

bool SqliteHistory::Unsent(std::vector<TransferRecord>& found, std::string& why) {
  std::vector<std::vector<std::string>> rows;
  const std::string sql = std::string("SELECT ") + kRecordColumns +
                          " FROM transfers WHERE id IN (SELECT id FROM unsent) ORDER BY id";
  if (!Query(sql, {}, rows, why)) return false;
  for (const auto& row : rows) found.push_back(RecordOfRow(row));
  return true;
}

// Only the note goes, the record stays. A uid without a note deletes nothing and still returns
// true, so the call can be repeated.
bool SqliteHistory::MarkSent(const std::string& uid, std::string& why) {
  std::vector<std::vector<std::string>> rows;
  return Query("DELETE FROM unsent WHERE id IN (SELECT id FROM transfers WHERE uid = ?1)", {uid},
               rows, why);
}

}  // namespace veldaru
