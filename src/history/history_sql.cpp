/*
 * Builds the SQL for the table of transfers in the SQLite and PostgreSQL dialects, and maps
 * records to rows and back. kRecordColumns, RecordValues and RecordOfRow share one column order,
 * so a change to one must be made in all three. Filter values never enter the SQL text: each goes
 * into the query's values while a numbered placeholder goes into the text.
 */
#include "history/history_sql.h"

namespace veldaru {

// The id must stay first: InsertSql cuts off its four characters and RecordOfRow reads it from
// row[0]. The number of names, id included, must equal kRecordColumnCount.
const char kRecordColumns[] =
    "id, uid, time, host, command, port, model, band, data_file, data_file_sha256, "
    "image_sha256, ani, emergency, label, result, detail, kept_image";

namespace {

// The table of records, in the form of either store.
std::string TransfersTable(const char* idColumn) {
  return std::string("CREATE TABLE transfers (") + idColumn +
         ", uid TEXT NOT NULL UNIQUE, time TEXT NOT NULL, host TEXT NOT NULL, "
         "command TEXT NOT NULL, port TEXT NOT NULL, model TEXT NOT NULL, band TEXT NOT NULL, "
         "data_file TEXT NOT NULL, data_file_sha256 TEXT NOT NULL, image_sha256 TEXT NOT NULL, "
         "ani TEXT NOT NULL, emergency TEXT NOT NULL, label TEXT NOT NULL, result TEXT NOT NULL, "
         "detail TEXT NOT NULL, kept_image TEXT NOT NULL)";
}

// Time and id come last as in SelectSql's ordering, so an index read backwards can give the newest
// first. kSteps copies this list and must stay below it, since such objects are set up from top to
// bottom.
const std::vector<std::string> kIndexes = {
    "CREATE INDEX transfers_time ON transfers (time, id)",
    "CREATE INDEX transfers_ani ON transfers (ani, time, id)",
};

std::vector<std::string> With(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// The local file also notes the records that a shop's server did not take when they were
// made, for `history --push`.
const SchemaStep kSteps[] = {
    {1,
     With({TransfersTable("id INTEGER PRIMARY KEY"),
           "CREATE TABLE unsent (id INTEGER PRIMARY KEY REFERENCES transfers (id))"},
          kIndexes),
     With({TransfersTable("id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY")}, kIndexes)},
};

std::string Parameter(SqlDialect dialect, std::size_t n) {
  // n counts from 1: the third value is ?3 or $3. Being numbered, one placeholder can stand in
  // several places of the text and still take one value.
  return (dialect == SqlDialect::kSqlite ? "?" : "$") + std::to_string(n);
}

// Every parameter goes as text; a number is cast where the SQL needs one.
std::string IntegerParameter(SqlDialect dialect, std::size_t n) {
  return "CAST(" + Parameter(dialect, n) + " AS BIGINT)";
}

// " WHERE ..." for the filter, its values appended to query.
void AddWhere(const HistoryFilter& filter, SqlDialect dialect, SqlQuery& query) {
  std::vector<std::string> terms;
  const auto next = [&](const std::string& value) {
    // Stored first, so that the new size is this value's own number.
    query.values.push_back(value);
    return Parameter(dialect, query.values.size());
  };
  // A name, or its last part after a '/'.
  const auto named = [&](const char* column, const std::string& value) {
    const std::string p = next(value);
    // SQL counts characters from 1: for "/dev/ttyUSB0" and "ttyUSB0", 12 - 7 = 5, and the text
    // from there is "/ttyUSB0". The slash keeps "USB0" from matching, and plain equality gives %
    // and _ no special meaning.
    return std::string("(") + column + " = " + p + " OR substr(" + column + ", length(" + column +
           ") - length(" + p + ")) = '/' || " + p + ")";
  };
  const auto equal = [&](const char* term, const std::string& value) {
    terms.push_back(std::string(term) + next(value));
  };
  if (filter.id != 0) {
    query.values.push_back(std::to_string(filter.id));
    terms.push_back("id = " + IntegerParameter(dialect, query.values.size()));
  }
  if (!filter.port.empty()) {
    const bool recorded = !filter.portRecorded.empty() && filter.portRecorded != filter.port;
    // The two calls may run in either order, since + does not fix one; each placeholder carries
    // its own number and so still meets its value.
    terms.push_back(recorded ? "(" + named("port", filter.port) + " OR " +
                                   named("port", filter.portRecorded) + ")"
                             : named("port", filter.port));
  }
  if (!filter.file.empty()) terms.push_back(named("data_file", filter.file));
  if (!filter.ani.empty()) equal("ani = ", filter.ani);
  if (!filter.since.empty()) equal("time >= ", filter.since);
  if (!filter.until.empty()) equal("time <= ", filter.until);
  if (!filter.result.empty()) equal("result = ", filter.result);
  // A filter with nothing set leaves the text as it was, which selects every record.
  for (std::size_t i = 0; i < terms.size(); ++i) {
    query.text += (i == 0 ? " WHERE " : " AND ") + terms[i];
  }
}

}  // namespace

std::span<const SchemaStep> SchemaSteps() {
  return kSteps;
}

std::vector<std::string> RecordValues(const TransferRecord& r) {
  return {r.uid,   r.time,     r.host,           r.command,     r.port, r.model,
          r.band,  r.dataFile, r.dataFileSha256, r.imageSha256, r.ani,  r.emergency,
          r.label, r.result,   r.detail,         r.keptImage};
}

TransferRecord RecordOfRow(const std::vector<std::string>& row) {
  TransferRecord r;
  // A row of another width gives an empty record instead of a read past its end. The id must be
  // numeric, or stoll throws.
  if (row.size() != static_cast<std::size_t>(kRecordColumnCount)) return r;
  r.id = std::stoll(row[0]);
  std::string* fields[] = {
      &r.uid,   &r.time,     &r.host,           &r.command,     &r.port, &r.model,
      &r.band,  &r.dataFile, &r.dataFileSha256, &r.imageSha256, &r.ani,  &r.emergency,
      &r.label, &r.result,   &r.detail,         &r.keptImage};
  // Shifted by one because row[0] is the id.
  for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = row[i + 1];
  return r;
}

std::string InsertSql(SqlDialect dialect) {
  // Both stores number the rows themselves, so "id, " is dropped and the placeholders from 1 on
  // line up with RecordValues.
  const std::string columns = std::string(kRecordColumns).substr(4);  // without the id
  std::string text = std::string("INSERT INTO transfers (") + columns + ") VALUES (";
  for (int i = 1; i < kRecordColumnCount; ++i) {
    text += (i == 1 ? "" : ", ") + Parameter(dialect, static_cast<std::size_t>(i));
  }
  // A uid already present leaves its row unchanged and is no error, so inserting a record again
  // does no harm.
  return text + ") ON CONFLICT (uid) DO NOTHING";
}

SqlQuery SelectSql(const HistoryFilter& filter, SqlDialect dialect) {
  SqlQuery query{std::string("SELECT ") + kRecordColumns + " FROM transfers", {}};
  AddWhere(filter, dialect, query);
  // Times go to the second only, so the id settles the order of records made within one.
  query.text += " ORDER BY time DESC, id DESC";
  if (filter.limit > 0) {
    // Added after the filter's values, so its number follows theirs: with two of them the limit is
    // the third.
    query.values.push_back(std::to_string(filter.limit));
    query.text += " LIMIT " + IntegerParameter(dialect, query.values.size());
  }
  return query;
}

SqlQuery CountSql(const HistoryFilter& filter, SqlDialect dialect) {
  SqlQuery query{"SELECT count(*) FROM transfers", {}};
  // The limit is not applied here: the count is of every record that matches.
  AddWhere(filter, dialect, query);
  return query;
}

}  // namespace veldaru
