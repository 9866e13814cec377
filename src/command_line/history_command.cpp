/*
 * Answers questions about past transfers: HistoryRequestOf turns a command line into a
 * HistoryRequest, and HistoryCommand runs it. A push goes from the local file to the server.
 * Otherwise one store is opened, the server or the local file in its place, and either a single
 * record or the filtered list is printed as text, JSON or CSV. Reasons for a failure come back
 * through string arguments and go to err, while results go to out. An empty list exits with 0, but
 * a record asked for by number and not found exits with 1.
 */
#include "command_line/history_command.h"

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "files/command_files.h"
#include "history/history_forms.h"
#include "history/history_recorder.h"
#include "history/postgres_history.h"
#include "history/sqlite_history.h"
#include "history/transfer_record.h"
#include "platform/files.h"

namespace veldaru {

namespace {

constexpr const char* kSubject = "history";

// from_chars takes neither leading blanks nor a plus sign and reports overflow as an error; at ==
// end refuses text after the digits. So "12" passes, while "12x", "", "0" and "-3" do not. number
// may have been written even when the result is false, as with "0".
bool PositiveNumber(const std::string& text, std::int64_t& number) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && at == end && number > 0;
}

std::string FilePath(const HistoryRequest& request) {
  return request.file.empty() ? HistoryFilePath() : request.file;
}

// The store to read: the server, else (after saying why) the local file; nothing after
// saying why when neither opens. A local file not made yet is empty: none says so.
std::unique_ptr<HistoryStore> OpenToRead(const HistoryRequest& request, std::ostream& err,
                                         bool& none) {
  std::string why;
  if (!request.url.empty()) {
    // A URL of the wrong kind ends the command, unlike a server that does not answer, which falls
    // through to the local file. none stays false here, so HistoryCommand exits with 1 and does
    // not report an empty history.
    if (!IsPostgresUrl(request.url)) {
      Say(err, UrlShown(request.url), "is no postgresql:// URL");
      return nullptr;
    }
    std::unique_ptr<HistoryStore> server = PostgresHistory::Connect(request.url, why);
    if (server) return server;
    Say(err, UrlShown(request.url), why + "; the records kept in this bench's own file follow");
  }
  const std::string path = FilePath(request);
  if (path.empty() || !PathExists(path)) {
    none = true;
    return nullptr;
  }
  std::unique_ptr<HistoryStore> file = SqliteHistory::Open(path, why);
  if (!file) Say(err, path, "cannot be read: " + why);
  return file;
}

int Push(const HistoryRequest& request, std::ostream& out, std::ostream& err) {
  if (!IsPostgresUrl(request.url)) {
    Say(err, kSubject,
        "--push sends to a server: name it with --history postgresql://... or "
        "VELDARU_HISTORY");
    return 1;
  }
  const std::string path = FilePath(request);
  std::vector<TransferRecord> unsent;
  std::string why;
  std::unique_ptr<SqliteHistory> file;
  // A missing file leaves unsent empty, which ends below as nothing to send. Past that return file
  // is set, since unsent can only be filled through it.
  if (!path.empty() && PathExists(path)) {
    file = SqliteHistory::Open(path, why);
    if (!file || !file->Unsent(unsent, why)) {
      Say(err, path, "cannot be read: " + why);
      return 1;
    }
  }
  // Tested before connecting, so a push with nothing to send succeeds even when the server is
  // down.
  if (unsent.empty()) {
    out << "Nothing to send: the server has every record of this bench.\n";
    return 0;
  }
  std::unique_ptr<PostgresHistory> server = PostgresHistory::Connect(request.url, why);
  if (!server) {
    Say(err, UrlShown(request.url), why + "; nothing sent");
    return 1;
  }
  std::size_t sent = 0;
  for (const TransferRecord& r : unsent) {
    // A record is marked only after the server has taken it, so a failed Add leaves it unsent for
    // the next push. If MarkSent fails after Add, the record is not counted and is still unmarked.
    // The first failure ends the loop and leaves its reason in why.
    if (!server->Add(r, why) || !file->MarkSent(r.uid, why)) break;
    ++sent;
  }
  // With three unsent records and the second refused, this prints "1 of 3 records sent", then the
  // reason goes to err and the status is 1.
  out << sent << " of " << unsent.size() << " record" << (unsent.size() == 1 ? "" : "s")
      << " sent to " << UrlShown(request.url) << "\n";
  if (sent == unsent.size()) return 0;
  Say(err, UrlShown(request.url), why);
  return 1;
}

// Record id whole, in the form asked for: JSON and CSV as the list gives it.
int Show(HistoryStore& store, std::int64_t id, ReportForm form, std::ostream& out,
         std::ostream& err) {
  // A fresh filter holding just the id: a port, date or result given beside --show does not narrow
  // the search.
  HistoryFilter filter;
  filter.id = id;
  std::vector<TransferRecord> found;
  std::string why;
  if (!store.Find(filter, found, why)) {
    Say(err, kSubject, "cannot be read: " + why);
    return 1;
  }
  if (found.empty()) {
    Say(err, kSubject, "no record " + std::to_string(id));
    return 1;
  }
  if (form == ReportForm::kJson) {
    out << RecordJson(found[0]).dump() << "\n";
  } else if (form == ReportForm::kCsv) {
    out << HistoryCsv(found);
  } else {
    out << RecordText(found[0], HostName());
  }
  return 0;
}

}  // namespace

// Fields are filled in as the options are read, so after false the request is half set and must
// not be run.
bool HistoryRequestOf(const CommandLine& line, HistoryRequest& request, std::string& bad) {
  HistoryFilter& f = request.filter;
  f.port = line.Value("--port");
  // Records name a port by its by-id name: the device given is found under that name too.
  if (!f.port.empty()) f.portRecorded = RecordedPortName(f.port);
  f.ani = line.Value("--ani");
  f.file = line.Value("--file");
  f.result = line.Value("--result");
  request.push = line.Has("--push");
  request.url = line.Has("--history") ? line.Value("--history") : SelectedHistory();
  if (line.Has("--json") && line.Has("--csv")) {
    bad = "history: --json and --csv do not go together";
    return false;
  }
  request.form = line.Has("--json")  ? ReportForm::kJson
                 : line.Has("--csv") ? ReportForm::kCsv
                                     : ReportForm::kText;
  for (const auto& [option, bound] : {std::pair{"--since", &f.since}, {"--until", &f.until}}) {
    if (!line.Has(option)) continue;
    // The option is compared as a std::string because == on two const char* would compare
    // addresses, not text.
    const std::optional<std::string> time = std::string(option) == "--since"
                                                ? SinceTime(line.Value(option))
                                                : UntilTime(line.Value(option));
    if (!time) {
      bad = "history: " + std::string(option) + " takes a date, 2027-01-02 or 2027-01-02T10:30";
      return false;
    }
    *bound = *time;
  }
  if (!f.result.empty() && !IsTransferResult(f.result)) {
    std::string results;
    for (const char* r : TransferResults()) results += std::string(results.empty() ? "" : ", ") + r;
    bad = "history: --result takes one of " + results;
    return false;
  }
  // Without --show the number stays 0, which HistoryCommand takes as a request for the list.
  // PositiveNumber refuses 0, so a number given can never be mistaken for that.
  if (line.Has("--show") && !PositiveNumber(line.Value("--show"), request.show)) {
    bad = "history: --show takes a record's number";
    return false;
  }
  if (line.Has("--last") && !PositiveNumber(line.Value("--last"), f.limit)) {
    bad = "history: --last takes a number of records";
    return false;
  }
  // The cap is for the table alone: JSON and CSV without --last keep the filter's default limit.
  if (!line.Has("--last") && request.form == ReportForm::kText) f.limit = kTableRecords;
  return true;
}

int HistoryCommand(const HistoryRequest& request, std::ostream& out, std::ostream& err) {
  if (request.push) return Push(request, out, err);
  bool none = false;
  const std::unique_ptr<HistoryStore> store = OpenToRead(request, err, none);
  // No store and none false means the reason is already on err. With none true the command goes on
  // with a null store, so each later use of store has to allow for that.
  if (!store && !none) return 1;
  if (request.show != 0) {
    if (!store) {
      Say(err, kSubject, "no record " + std::to_string(request.show));
      return 1;
    }
    return Show(*store, request.show, request.form, out, err);
  }
  std::vector<TransferRecord> found;
  std::string why;
  if (store && !store->Find(request.filter, found, why)) {
    Say(err, kSubject, "cannot be read: " + why);
    return 1;
  }
  if (request.form == ReportForm::kJson) {
    for (const TransferRecord& r : found) out << RecordJson(r).dump() << "\n";
    return 0;
  }
  if (request.form == ReportForm::kCsv) {
    out << HistoryCsv(found);
    return 0;
  }
  if (found.empty()) {
    out << (store ? "No record matches.\n" : "No transfer recorded.\n");
    return 0;
  }
  out << HistoryTable(found);
  // store is set here, since found has rows. With 20 rows listed and a count of 57, the line reads
  // "The newest 20 of 57 records".
  const long long count = store->Count(request.filter, why);
  if (count > static_cast<long long>(found.size())) {
    out << "The newest " << found.size() << " of " << count << " records (--last N lists more).\n";
  }
  return 0;
}

}  // namespace veldaru
