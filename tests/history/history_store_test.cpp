// The record of transfers in its local SQLite file: the filters of `veldaru history`, a
// name that holds SQL's own characters, the schema version, a file damaged, read-only or
// written by many processes at once, and the three forms of the records.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "files/temp_directory.h"
#include "history/history_forms.h"
#include "history/history_query.h"
#include "history/history_recorder.h"
#include "history/postgres_history.h"
#include "history/sqlite_history.h"

namespace veldaru {
namespace {

TEST(HistoryTimes, DatesAndTimesGivenAreTheirFirstOrLastSecond) {
  struct Case {
    const char* given;
    const char* since;  // "" none
    const char* until;
  } cases[] = {
      {"2027-01-02", "2027-01-02T00:00:00Z", "2027-01-02T23:59:59Z"},
      {"2027-01-02T10:30", "2027-01-02T10:30:00Z", "2027-01-02T10:30:59Z"},
      {"2027-01-02 10:30:15", "2027-01-02T10:30:15Z", "2027-01-02T10:30:15Z"},
      {"2027-01-02T10:30:15Z", "2027-01-02T10:30:15Z", "2027-01-02T10:30:15Z"},
      {"2028-02-29", "2028-02-29T00:00:00Z", "2028-02-29T23:59:59Z"},
      {"2027-02-29", "", ""},
      {"2027-13-01", "", ""},
      {"2027-01-00", "", ""},
      {"2027-01-02T24:00", "", ""},
      {"2027-1-2", "", ""},
      {"yesterday", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SinceTime(c.given).value_or(""), c.since) << c.given;
    EXPECT_EQ(UntilTime(c.given).value_or(""), c.until) << c.given;
  }
}

TransferRecord Record(const std::string& time, const std::string& port, const std::string& ani,
                      const std::string& file, const char* result) {
  TransferRecord r;
  r.uid = NewRecordUid();
  r.time = time;
  r.host = "bench-1";
  r.command = kByProgram;
  r.port = port;
  r.model = "ZQ118";
  r.band = "UHF";
  r.dataFile = file;
  r.dataFileSha256 = Sha256Hex("data");
  r.imageSha256 = Sha256Hex("image");
  r.ani = ani;
  r.result = result;
  return r;
}

class HistoryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = SqliteHistory::Open(dir_.Path("state/history.sqlite3"), why_);
    ASSERT_TRUE(store_) << why_;
  }
  std::vector<TransferRecord> Found(const HistoryFilter& filter) {
    std::vector<TransferRecord> found;
    EXPECT_TRUE(store_->Find(filter, found, why_)) << why_;
    return found;
  }
  std::vector<std::string> Anis(const HistoryFilter& filter) {
    std::vector<std::string> anis;
    for (const TransferRecord& r : Found(filter)) anis.push_back(r.ani);
    return anis;
  }
  void Add(const TransferRecord& r) { ASSERT_TRUE(store_->Add(r, why_)) << why_; }

  TempDirectory dir_;
  std::string why_;
  std::unique_ptr<SqliteHistory> store_;
};

TEST_F(HistoryFile, FiltersFindTheRecordsAskedForNewestFirst) {
  const std::string byId = "/dev/serial/by-id/usb-FTDI_A1-if00-port0";
  Add(Record("2027-01-01T09:00:00Z", byId, "1011", "FLEET.DAT", kResultProgrammed));
  Add(Record("2027-01-02T09:00:00Z", "/dev/ttyUSB1", "1012", "/shop/FLEET.DAT", kResultProgrammed));
  Add(Record("2027-01-02T10:00:00Z", "/dev/ttyUSB1", "1012", "FLEET.DAT", kResultDifferent));
  Add(Record("2027-01-03T08:00:00Z", byId, "1013", "OLDFLEET.DAT", kResultFailed));
  struct Case {
    const char* name;
    HistoryFilter filter;
    std::vector<std::string> anis;
  } cases[] = {
      {"every record", {}, {"1013", "1012", "1012", "1011"}},
      {"a by-id name whole", {.port = byId}, {"1013", "1011"}},
      {"a port's last part", {.port = "ttyUSB1"}, {"1012", "1012"}},
      {"no part of a name", {.port = "USB1"}, {}},
      {"a device by the by-id name it is recorded under",
       {.port = "/dev/ttyUSB3", .portRecorded = byId},
       {"1013", "1011"}},
      {"the name given, when the by-id one matches nothing",
       {.port = "/dev/ttyUSB1", .portRecorded = "/dev/serial/by-id/usb-other"},
       {"1012", "1012"}},
      {"a file, by its name or last part", {.file = "FLEET.DAT"}, {"1012", "1012", "1011"}},
      {"a unit", {.ani = "1012"}, {"1012", "1012"}},
      {"a day on", {.since = "2027-01-02T00:00:00Z"}, {"1013", "1012", "1012"}},
      {"up to a minute",
       {.since = "2027-01-02T00:00:00Z", .until = "2027-01-02T09:00:59Z"},
       {"1012"}},
      {"a result", {.result = kResultFailed}, {"1013"}},
      {"a unit and a result", {.ani = "1012", .result = kResultProgrammed}, {"1012"}},
      {"the newest two", {.limit = 2}, {"1013", "1012"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Anis(c.filter), c.anis) << c.name;
    EXPECT_EQ(store_->Count(c.filter, why_),
              c.filter.limit > 0 ? 4 : static_cast<long long>(c.anis.size()))
        << c.name;
  }
}

TEST_F(HistoryFile, ANameHoldingSqlIsStoredAndFoundAsItIs) {
  const std::string name = "O'Brien; DROP TABLE transfers; --.DAT";
  TransferRecord r = Record("2027-01-02T09:00:00Z", "/dev/ttyUSB0", "1012", name, kResultRead);
  r.label = "Truck \"3\"; '";
  Add(r);
  const std::vector<TransferRecord> found = Found({.file = name});
  ASSERT_EQ(found.size(), 1u);
  r.id = found[0].id;
  EXPECT_EQ(found[0], r);
  // The same record (its uid) is kept once, however often it is added.
  Add(r);
  EXPECT_EQ(store_->Count({}, why_), 1);
}

TEST_F(HistoryFile, TheSchemaIsMadeOnceAndALaterOneIsRefused) {
  EXPECT_EQ(store_->SchemaVersion(), 1);
  store_.reset();
  const std::string path = dir_.Path("state/history.sqlite3");
  std::string why;
  ASSERT_TRUE(SqliteHistory::Open(path, why)) << why;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(SqliteHistory::Open(path, why));
  EXPECT_EQ(why, "holds a history of a later version (9) than this program writes");
}

TEST_F(HistoryFile, FormsGiveEveryFieldAndTheTableFits80Columns) {
  TransferRecord r =
      Record("2027-01-02T09:00:00Z", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0",
             "1012", "A VERY LONG DATA FILE NAME, \"QUOTED\".DAT", kResultDifferent);
  r.label = "Truck 3 of the north depot";
  r.detail = "Group 1 Channel 2, RX Frequency: 451.00000 -> 451.12500";
  r.keptImage = "/home/tech/.local/state/veldaru/images/2027-01-02T10-00-00-sent-ZQ118-UHF.img";
  Add(r);
  r = Found({})[0];

  const std::string table = HistoryTable({r});
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  // A port and a file by their ends, which tell them apart; the unit by its start.
  EXPECT_NE(table.find("\n1      2027-01-02 09:00 ...C3-if00-port0 1012 Truck  ...QUOTED\".DAT "
                       "different\n"),
            std::string::npos)
      << table;

  const nlohmann::json object = nlohmann::json::parse(RecordJson(r).dump());
  EXPECT_EQ(object["id"], r.id);
  EXPECT_EQ(object["port"], r.port);
  EXPECT_EQ(object["data_file"], r.dataFile);
  EXPECT_EQ(object["label"], r.label);
  EXPECT_EQ(object["detail"], r.detail);
  EXPECT_EQ(object["kept_image"], r.keptImage);
  EXPECT_EQ(object.size(), 17u);

  const std::string csv = HistoryCsv({r});
  EXPECT_TRUE(csv.starts_with("\"id\",\"uid\",\"time\",\"host\",\"command\",\"port\"")) << csv;
  EXPECT_NE(csv.find("\"A VERY LONG DATA FILE NAME, \"\"QUOTED\"\".DAT\""), std::string::npos)
      << csv;

  const std::string whole = RecordText(r, "bench-1");
  EXPECT_NE(whole.find("Label: Truck 3 of the north depot\n"), std::string::npos) << whole;
  EXPECT_NE(
      whole.find("veldaru decode " + r.keptImage + " RECORD" + std::to_string(r.id) + ".DAT\n"),
      std::string::npos)
      << whole;
  EXPECT_NE(RecordText(r, "bench-2").find("The image is kept on bench-1.\n"), std::string::npos);
}

// The data file of a read that failed or stopped was never written; the file a failed
// program sent was there.
TEST(HistoryForms, TheTextSaysTheDataFileOfAReadThatDidNotEndWasNotWritten) {
  const struct {
    const char* command;
    const char* result;
    const char* shown;
  } cases[] = {
      {kByRead, kResultFailed, "Data file: R2/PTS-23.DAT (not written)\n"},
      {kByRead, kResultStopped, "Data file: R2/PTS-23.DAT (not written)\n"},
      {kByScreenRead, kResultFailed, "Data file: R2/PTS-23.DAT (not written)\n"},
      {kByRead, kResultRead, "Data file: R2/PTS-23.DAT\n"},
      {kByProgram, kResultFailed, "Data file: R2/PTS-23.DAT\n"},
  };
  for (const auto& c : cases) {
    TransferRecord r =
        Record("2027-01-02T09:00:00Z", "/dev/ttyUSB0", "1012", "R2/PTS-23.DAT", c.result);
    r.command = c.command;
    EXPECT_NE(RecordText(r, "bench-1").find(c.shown), std::string::npos)
        << c.command << " " << c.result << "\n"
        << RecordText(r, "bench-1");
    EXPECT_EQ(RecordJson(r)["data_file"], "R2/PTS-23.DAT");
  }
}

// A port is recorded by its by-id name, whether named by its device or by another link
// to it; a port without one keeps the name given.
TEST(HistoryRecorder, APortIsRecordedByTheByIdNameOfItsDevice) {
  namespace fs = std::filesystem;
  TempDirectory dir;
  const std::string root = fs::canonical(dir.path()).string();
  fs::create_directories(root + "/dev");
  fs::create_directories(root + "/by-id");
  for (const char* device : {"ttyUSB3", "ttyUSB4"}) dir.Put(std::string("dev/") + device, "");
  const std::string byId = root + "/by-id/usb-FTDI_A1-if00-port0";
  fs::create_symlink("../dev/ttyUSB3", byId);
  fs::create_symlink("ttyUSB3", root + "/dev/radio");
  const std::vector<SerialDeviceEntry> devices = {{root + "/dev/ttyUSB3", byId, "ftdi_sio"},
                                                  {root + "/dev/ttyUSB4", "", "ftdi_sio"}};
  for (const auto& [given, recorded] : std::vector<std::pair<std::string, std::string>>{
           {root + "/dev/ttyUSB3", byId},
           {root + "/dev/radio", byId},
           {byId, byId},
           {root + "/dev/ttyUSB4", root + "/dev/ttyUSB4"},
           {root + "/dev/ttyUSB9", root + "/dev/ttyUSB9"},
       }) {
    EXPECT_EQ(RecordedPortName(given, devices), recorded) << given;
  }
}

// A recorder's records, counted in the file, and what it said.
struct Recorded {
  long long count = -1;
  std::vector<std::string> said;
};

Recorded RecordTwice(const std::string& url, const std::string& path) {
  Recorded recorded;
  HistoryRecorder recorder(url, path);
  for (int i = 0; i < 2; ++i) {
    const std::string said = recorder.Record(Record("", "/dev/ttyUSB0", "1012", "F.DAT", "read"));
    if (!said.empty()) recorded.said.push_back(said);
  }
  std::string why;
  const std::unique_ptr<SqliteHistory> file = SqliteHistory::Open(path, why);
  if (file) recorded.count = file->Count({}, why);
  return recorded;
}

TEST(HistoryRecorder, AServerThatDoesNotAnswerIsSaidOnceWithoutItsPassword) {
  TempDirectory dir;
  const std::string path = dir.Path("history.sqlite3");
  // Nothing listens on port 1: the connection is refused at once.
  const Recorded r = RecordTwice("postgresql://tech:s3cret@127.0.0.1:1/history", path);
  ASSERT_EQ(r.said.size(), 1u);
  EXPECT_TRUE(r.said[0].starts_with(
      "the history server postgresql://tech:***@127.0.0.1:1/history did not take the record ("))
      << r.said[0];
  EXPECT_TRUE(
      r.said[0].ends_with("; the record is kept in " + path + " (veldaru history --push sends it)"))
      << r.said[0];
  EXPECT_EQ(r.said[0].find("s3cret"), std::string::npos);
  EXPECT_EQ(r.count, 2);
  std::string why;
  std::vector<TransferRecord> unsent;
  ASSERT_TRUE(SqliteHistory::Open(path, why)->Unsent(unsent, why));
  EXPECT_EQ(unsent.size(), 2u);
}

// A server that takes the connection and never answers: the recorder gives up after its
// few seconds, says so once, and keeps the record in the file.
TEST(HistoryRecorder, AServerThatNeverAnswersIsGivenUpOn) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  socklen_t size = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  TempDirectory dir;
  const Recorded r = RecordTwice(
      "postgresql://tech@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/history",
      dir.Path("history.sqlite3"));
  close(listener);
  ASSERT_EQ(r.said.size(), 1u);
  EXPECT_NE(r.said[0].find("did not take the record"), std::string::npos) << r.said[0];
  EXPECT_EQ(r.count, 2);
}

TEST(HistoryRecorder, PasswordsAreHiddenInEveryFormOfTheUrl) {
  EXPECT_EQ(UrlShown("postgresql://tech:s3cret@db.shop/history"),
            "postgresql://tech:***@db.shop/history");
  EXPECT_EQ(UrlShown("postgresql://db.shop/history?user=tech&password=s3cret"),
            "postgresql://db.shop/history?user=tech&password=***");
  EXPECT_EQ(UrlShown("postgresql://tech@db.shop/history"), "postgresql://tech@db.shop/history");
}

TEST(HistoryRecorder, ADamagedFileIsSaidOnce) {
  TempDirectory dir;
  dir.Put("history.sqlite3", std::string(8192, 'x'));
  const Recorded r = RecordTwice("", dir.Path("history.sqlite3"));
  ASSERT_EQ(r.said.size(), 1u);
  EXPECT_EQ(r.said[0], "the record of the transfer was not kept: " + dir.Path("history.sqlite3") +
                           ": file is not a database");
}

TEST(HistoryRecorder, AReadOnlyFileIsSaidOnce) {
  TempDirectory dir;
  const std::string path = dir.Path("history.sqlite3");
  std::string why;
  ASSERT_TRUE(SqliteHistory::Open(path, why));
  chmod(dir.path().c_str(), 0755);
  chmod(path.c_str(), 0444);
  // Root writes any file: the recorder runs as nobody in a child.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (getuid() == 0 && setuid(65534) != 0) _exit(3);
    const Recorded r = RecordTwice("", path);
    const std::string said =
        std::to_string(r.said.size()) + "|" + (r.said.empty() ? "" : r.said[0]);
    const ssize_t ignored = write(pipeFds[1], said.data(), said.size());
    (void)ignored;
    _exit(0);
  }
  close(pipeFds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(said.starts_with("1|the record of the transfer was not kept: " + path + ": "))
      << said;
  EXPECT_NE(said.find("readonly"), std::string::npos) << said;
}

TEST(HistoryRecorder, SixteenProcessesEndingAtOnceKeepSixteenRecords) {
  TempDirectory dir;
  const std::string path = dir.Path("state/history.sqlite3");
  std::vector<pid_t> children;
  for (int i = 0; i < 16; ++i) {
    const pid_t child = fork();
    if (child == 0) {
      HistoryRecorder recorder("", path);
      const std::string said = recorder.Record(
          Record("", "/dev/ttyUSB" + std::to_string(i), std::to_string(1000 + i), "F.DAT", "read"));
      _exit(said.empty() ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string why;
  EXPECT_EQ(SqliteHistory::Open(path, why)->Count({}, why), 16);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

}  // namespace
}  // namespace veldaru
