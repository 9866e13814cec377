// The history on a shop's PostgreSQL server, so that every bench writes to one history:
// the same table as the local file, the schema made or brought up to date on first use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "history/history_store.h"

typedef struct pg_conn PGconn;

namespace veldaru {

// How long a server has to answer before the record goes to the local file instead.
constexpr int kServerAnswerSeconds = 4;

// True when text names a PostgreSQL server: "postgresql://..." or "postgres://...".
bool IsPostgresUrl(const std::string& text);

// The URL as it may be shown: a password in it (user:PASSWORD@, password=...) written
// "***".
std::string UrlShown(const std::string& url);

class PostgresHistory final : public HistoryStore {
 public:
  // Connected to the server of url within kServerAnswerSeconds, the schema brought up to
  // date; nothing, with why (never holding the password), when it does not answer or
  // refuses.
  static std::unique_ptr<PostgresHistory> Connect(const std::string& url, std::string& why);
  ~PostgresHistory() override;
  PostgresHistory(const PostgresHistory&) = delete;
  PostgresHistory& operator=(const PostgresHistory&) = delete;

  bool Add(const TransferRecord& record, std::string& why) override;
  bool Find(const HistoryFilter& filter, std::vector<TransferRecord>& found,
            std::string& why) override;
  long long Count(const HistoryFilter& filter, std::string& why) override;

 private:
  PostgresHistory(PGconn* connection, std::string password)
      : connection_(connection), password_(std::move(password)) {}
  bool Query(const std::string& sql, const std::vector<std::string>& values,
             std::vector<std::vector<std::string>>& rows, std::string& why);
  std::string Problem() const;

  PGconn* connection_;
  std::string password_;  // only to keep it out of what is said
};

}  // namespace veldaru
