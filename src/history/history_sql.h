// The SQL of the history, the same for SQLite and PostgreSQL but for the form of a
// parameter: the table, its migrations, and the queries of a filter. The texts are made
// of constant pieces only; every value given is a parameter.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "history/history_query.h"
#include "history/transfer_record.h"

namespace veldaru {

// The schema version this program writes; a store of a later version is refused.
constexpr int kHistorySchemaVersion = 1;

enum class SqlDialect { kSqlite, kPostgres };

// The statements that take a store from version `version` - 1 to `version`.
struct SchemaStep {
  int version;
  std::vector<std::string> sqlite;
  std::vector<std::string> postgres;
};
std::span<const SchemaStep> SchemaSteps();

// The columns of a record, in the order of RecordValues and of a row of SelectSql.
extern const char kRecordColumns[];
constexpr int kRecordColumnCount = 17;  // with the id first

// The values of a record for an INSERT (every column but the id), in column order.
std::vector<std::string> RecordValues(const TransferRecord& record);
// A row of a SELECT (the id first) as a record.
TransferRecord RecordOfRow(const std::vector<std::string>& row);

// INSERT of RecordValues that leaves out a record whose uid is there already.
std::string InsertSql(SqlDialect dialect);

struct SqlQuery {
  std::string text;
  std::vector<std::string> values;  // the parameters, in order (1, 2, ...)
};

// The records of a filter, newest first, their columns as kRecordColumns; or their
// count.
SqlQuery SelectSql(const HistoryFilter& filter, SqlDialect dialect);
SqlQuery CountSql(const HistoryFilter& filter, SqlDialect dialect);

}  // namespace veldaru
