// The record of transfers in its SQLite file: one record written (by a store kept open,
// and by a recorder as a transfer's end opens it), and `veldaru history` over 100,000
// records: the newest 20, and the records of one unit.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "history/history_recorder.h"
#include "history/history_sql.h"
#include "history/sqlite_history.h"

namespace {

using namespace veldaru;

constexpr int kRecords = 100000;

TransferRecord BenchRecord(int i) {
  TransferRecord r;
  r.uid = NewRecordUid();
  // A record a minute, from 2027-01-01 on.
  const std::time_t when = 1798761600 + static_cast<std::time_t>(i) * 60;
  r.time = UtcTimeText(when);
  r.host = "bench-" + std::to_string(i % 4);
  r.command = i % 3 == 0 ? kByVerify : kByProgram;
  r.port = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A" + std::to_string(i % 16) + "-if00-port0";
  r.model = "ZQ118";
  r.band = "UHF";
  r.dataFile = "FLEET" + std::to_string(i % 50) + ".DAT";
  r.dataFileSha256 = Sha256Hex(r.dataFile);
  r.imageSha256 = Sha256Hex(r.uid);
  r.ani = std::to_string(1000 + i % 2000);  // 2000 units, 50 records each
  r.result = i % 3 == 0 ? kResultVerified : kResultProgrammed;
  r.keptImage = "/home/tech/.local/state/veldaru/images/" + r.time + "-sent-ZQ118-UHF.img";
  return r;
}

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/veldaru-bench-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A file of 100,000 records, made once for the queries: in one transaction, with the
// store's own INSERT.
const std::string& FullHistory() {
  static TempDir dir;
  static const std::string path = [] {
    const std::string file = dir.Path("history.sqlite3");
    std::string why;
    SqliteHistory::Open(file, why);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, InsertSql(SqlDialect::kSqlite).c_str(), -1, &insert, nullptr);
    for (int i = 0; i < kRecords; ++i) {
      const std::vector<std::string> values = RecordValues(BenchRecord(i));
      for (std::size_t k = 0; k < values.size(); ++k) {
        sqlite3_bind_text(insert, static_cast<int>(k + 1), values[k].c_str(), -1, SQLITE_TRANSIENT);
      }
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return file;
  }();
  return path;
}

void BM_HistoryAddOneRecord(benchmark::State& state) {
  TempDir dir;
  std::string why;
  const std::unique_ptr<SqliteHistory> store = SqliteHistory::Open(dir.Path("h.sqlite3"), why);
  int i = 0;
  for (auto _ : state) {
    if (!store->Add(BenchRecord(i++), why)) state.SkipWithError(why.c_str());
  }
}
BENCHMARK(BM_HistoryAddOneRecord)->Unit(benchmark::kMicrosecond);

// As a transfer's end writes it: the file opened, the record written, the file closed.
void BM_HistoryRecorderOneRecord(benchmark::State& state) {
  TempDir dir;
  const std::string path = dir.Path("h.sqlite3");
  int i = 0;
  for (auto _ : state) {
    HistoryRecorder recorder("", path);
    const std::string said = recorder.Record(BenchRecord(i++));
    if (!said.empty()) state.SkipWithError(said.c_str());
  }
}
BENCHMARK(BM_HistoryRecorderOneRecord)->Unit(benchmark::kMicrosecond);

void Query(benchmark::State& state, const HistoryFilter& filter, std::size_t expected) {
  std::string why;
  const std::unique_ptr<SqliteHistory> store = SqliteHistory::Open(FullHistory(), why);
  for (auto _ : state) {
    std::vector<TransferRecord> found;
    if (!store->Find(filter, found, why) || found.size() != expected) {
      state.SkipWithError("the query did not find what it should");
    }
    benchmark::DoNotOptimize(found.data());
  }
}

void BM_HistoryNewest20Of100000(benchmark::State& state) {
  Query(state, {.limit = 20}, 20);
}
BENCHMARK(BM_HistoryNewest20Of100000)->Unit(benchmark::kMicrosecond);

void BM_HistoryOneUnitOf100000(benchmark::State& state) {
  Query(state, {.ani = "1012"}, 50);
}
BENCHMARK(BM_HistoryOneUnitOf100000)->Unit(benchmark::kMicrosecond);

// The table's last line: how many records there are in all.
void BM_HistoryCountOf100000(benchmark::State& state) {
  std::string why;
  const std::unique_ptr<SqliteHistory> store = SqliteHistory::Open(FullHistory(), why);
  for (auto _ : state) {
    if (store->Count({}, why) != kRecords) state.SkipWithError("the count is not every record");
  }
}
BENCHMARK(BM_HistoryCountOf100000)->Unit(benchmark::kMicrosecond);

// A filter that no index serves: every record read.
void BM_HistoryOneFileOf100000(benchmark::State& state) {
  Query(state, {.file = "FLEET12.DAT", .limit = 20}, 20);
}
BENCHMARK(BM_HistoryOneFileOf100000)->Unit(benchmark::kMicrosecond);

}  // namespace
