/*
 * Keeps the transfer records on a PostgreSQL server through libpq. Connect opens the connection,
 * runs Migrate and hands out a store only when both succeeded, so Add, Find and Count can rely on
 * the tables being there. Those three take their SQL from history_sql and go through Query, which
 * sends the values as parameters and copies the result rows out as text. The server's error texts
 * pass through OneLine and Hidden, so that a message is one line with the password replaced.
 */
#include "history/postgres_history.h"

#include <libpq-fe.h>

#include "history/history_sql.h"

namespace veldaru {

namespace {

// Every statement has this long on the server, so that one that hangs does not hold a
// transfer's end.
constexpr const char* kStatementTimeout = "-c statement_timeout=8000";

// Held by the one that brings the schema up to date while the others wait.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(5270118)";

// A text's every occurrence of secret written "***".
std::string Hidden(std::string text, const std::string& secret) {
  // An empty secret is found at each position, so the loop below would insert stars without end.
  if (secret.empty()) return text;
  // The search goes on behind the three stars just written, so a secret made of stars is not found
  // in them again: "*" in "a*b" gives "a***b" and the loop ends.
  for (std::size_t at = text.find(secret); at != std::string::npos;
       at = text.find(secret, at + 3)) {
    text.replace(at, secret.size(), "***");
  }
  return text;
}

// The password that url holds, in the user part or as a parameter; "" when none.
std::string PasswordOf(const std::string& url) {
  std::string password;
  // libpq splits the URL itself and decodes percent codes, so p%40ss comes back as p@ss. A text it
  // cannot parse gives a null list and so an empty password.
  PQconninfoOption* options = PQconninfoParse(url.c_str(), nullptr);
  if (options == nullptr) return password;
  for (PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
    if (std::string(o->keyword) == "password" && o->val != nullptr) password = o->val;
  }
  PQconninfoFree(options);
  return password;
}

// The statements of the steps past the server's version, in one transaction.
bool Migrate(PGconn* c, std::string& why) {
  // Runs one statement, with or without rows; on a failure why takes the message before PQclear
  // frees the result that owns it.
  const auto run = [&](const std::string& sql) {
    PGresult* r = PQexecParams(c, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) why = PQresultErrorMessage(r);
    PQclear(r);
    return ok;
  };
  // The lock lasts until the transaction ends, so a second bench waits here, then reads the
  // version the first one committed and finds no step left. It comes before CREATE TABLE because
  // two sessions making the same table at once can collide even with IF NOT EXISTS.
  if (!run("BEGIN") || !run(kMigrationLock) ||
      !run("CREATE TABLE IF NOT EXISTS veldaru_schema (version INTEGER NOT NULL)")) {
    run("ROLLBACK");
    return false;
  }
  PGresult* r = PQexecParams(c, "SELECT max(version) FROM veldaru_schema", 0, nullptr, nullptr,
                             nullptr, nullptr, 0);
  // max over an empty table is one row holding NULL, so a new server counts as version 0 and gets
  // each step.
  const int version =
      PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)
          ? std::atoi(PQgetvalue(r, 0, 0))
          : 0;
  PQclear(r);
  bool ok = true;
  if (version > kHistorySchemaVersion) {
    why = "holds a history of a later version (" + std::to_string(version) +
          ") than this program writes";
    ok = false;
  }
  for (const SchemaStep& step : SchemaSteps()) {
    if (!ok || step.version <= version) continue;
    for (const std::string& sql : step.postgres) ok = ok && run(sql);
    // Each step adds a row with its own version inside the transaction, so max(version) moves only
    // if the step's tables are committed too.
    ok = ok &&
         run("INSERT INTO veldaru_schema (version) VALUES (" + std::to_string(step.version) + ")");
  }
  if (!ok) {
    // run writes why again should the ROLLBACK fail, so the first cause is set aside.
    std::string kept = why;
    run("ROLLBACK");
    why = kept;
    return false;
  }
  return run("COMMIT");
}

// The end is trimmed before the inner line breaks become spaces: "a\nb\n" gives "a b" with no
// space left at the end.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

bool IsPostgresUrl(const std::string& text) {
  return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

std::string UrlShown(const std::string& url) {
  std::string shown = Hidden(url, PasswordOf(url));
  // A user part "user:password@" that the parser did not read as one is hidden all the
  // same.
  const std::size_t scheme = shown.find("://");
  const std::size_t at = shown.find('@', scheme == std::string::npos ? 0 : scheme + 3);
  const std::size_t colon = shown.find(':', scheme == std::string::npos ? 0 : scheme + 3);
  if (at != std::string::npos && colon != std::string::npos && colon < at &&
      shown.substr(colon + 1, at - colon - 1) != "***") {
    shown.replace(colon + 1, at - colon - 1, "***");
  }
  return shown;
}

std::unique_ptr<PostgresHistory> PostgresHistory::Connect(const std::string& url,
                                                          std::string& why) {
  const std::string password = PasswordOf(url);
  const std::string timeout = std::to_string(kServerAnswerSeconds);
  // With the last argument 1 libpq expands the URL given as dbname. Later entries win over earlier
  // ones, so the time-outs here replace those a URL may carry.
  const char* keywords[] = {"dbname", "connect_timeout", "options", "application_name", nullptr};
  const char* values[] = {url.c_str(), timeout.c_str(), kStatementTimeout, "veldaru", nullptr};
  PGconn* c = PQconnectdbParams(keywords, values, 1);
  // The store owns the connection from here on, so the early returns below close it; a connection
  // that failed needs PQfinish as well.
  std::unique_ptr<PostgresHistory> store(c != nullptr ? new PostgresHistory(c, password) : nullptr);
  if (c == nullptr) {
    why = "out of memory";
    return nullptr;
  }
  if (PQstatus(c) != CONNECTION_OK) {
    why = store->Problem();
    return nullptr;
  }
  // The server's notices ("already exists, skipping") are nothing a technician needs.
  PQsetNoticeProcessor(
      c, [](void*, const char*) {}, nullptr);
  if (!Migrate(c, why)) {
    why = Hidden(OneLine(why), password);
    return nullptr;
  }
  return store;
}

PostgresHistory::~PostgresHistory() {
  PQfinish(connection_);
}

std::string PostgresHistory::Problem() const {
  return Hidden(OneLine(PQerrorMessage(connection_)), password_);
}

bool PostgresHistory::Query(const std::string& sql, const std::vector<std::string>& values,
                            std::vector<std::vector<std::string>>& rows, std::string& why) {
  // The pointers lead into values, which outlives the call. With no type list the server infers
  // the type of each parameter, and the final 0 asks for results as text.
  std::vector<const char*> params;
  for (const std::string& v : values) params.push_back(v.c_str());
  PGresult* r = PQexecParams(connection_, sql.c_str(), static_cast<int>(params.size()), nullptr,
                             params.data(), nullptr, nullptr, 0);
  const ExecStatusType status = PQresultStatus(r);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    why = Hidden(OneLine(PQresultErrorMessage(r)), password_);
    PQclear(r);
    return false;
  }
  for (int i = 0; i < PQntuples(r); ++i) {
    std::vector<std::string> row;
    for (int c = 0; c < PQnfields(r); ++c) {
      // A NULL column arrives as an empty string.
      row.emplace_back(PQgetvalue(r, i, c), static_cast<std::size_t>(PQgetlength(r, i, c)));
    }
    rows.push_back(std::move(row));
  }
  PQclear(r);
  return true;
}

bool PostgresHistory::Add(const TransferRecord& record, std::string& why) {
  std::vector<std::vector<std::string>> rows;
  return Query(InsertSql(SqlDialect::kPostgres), RecordValues(record), rows, why);
}

bool PostgresHistory::Find(const HistoryFilter& filter, std::vector<TransferRecord>& found,
                           std::string& why) {
  const SqlQuery query = SelectSql(filter, SqlDialect::kPostgres);
  std::vector<std::vector<std::string>> rows;
  if (!Query(query.text, query.values, rows, why)) return false;
  // Records are appended; what found held before stays.
  for (const auto& row : rows) found.push_back(RecordOfRow(row));
  return true;
}

long long PostgresHistory::Count(const HistoryFilter& filter, std::string& why) {
  const SqlQuery query = CountSql(filter, SqlDialect::kPostgres);
  std::vector<std::vector<std::string>> rows;
  if (!Query(query.text, query.values, rows, why) || rows.size() != 1) return -1;
  return std::stoll(rows[0][0]);
}

}  // namespace veldaru
