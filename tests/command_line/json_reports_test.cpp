// The reports that scripts read, as JSON: one object a line, parsed back and checked
// field by field; and `veldaru history` over a file of records, in its three forms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "command_line/backups_command.h"
#include "command_line/commands.h"
#include "command_line/compare_command.h"
#include "command_line/history_command.h"
#include "command_line/ports_command.h"
#include "files/data_file.h"
#include "files/image_backups.h"
#include "files/temp_directory.h"
#include "history/sqlite_history.h"
#include "radio_image/data_check.h"
#include "radio_image/radio_image.h"
#include "support/fixtures.h"

namespace veldaru {
namespace {

// Runs each command inside the test process with string streams for its output, then checks the
// exit status and the text it left. JSON output is split at newlines and each line parsed by
// itself, so a line that is not one whole JSON value throws and fails the test. The history tests
// go through the real command-line parser and then read a database that the fixture builds anew
// for each test. Their expected values all follow from the loop index used to fill it.
std::vector<nlohmann::json> Objects(const std::string& lines) {
  std::vector<nlohmann::json> objects;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) objects.push_back(nlohmann::json::parse(line));
  return objects;
}

TEST(JsonReports, CompareGivesEachDifferenceWithItsPlaceAsNumbers) {
  TempDirectory dir;
  ProgrammingData a = testing::StartUpData();
  testing::SetFrequencies(a, 2, 451.0, 456.0);
  ProgrammingData b = a;
  // The one field that differs: b keeps the transmit frequency of a, so exactly one object must
  // come out.
  b.channel[2].rxFrequency = 451.125;
  dir.Put("A.DAT", WriteDataFile(a));
  dir.Put("B.DAT", WriteDataFile(b));
  std::ostringstream out, err;
  EXPECT_EQ(CompareCommand(dir.Path("A.DAT"), dir.Path("B.DAT"), out, err, true),
            kCompareDifferent);
  const std::vector<nlohmann::json> differences = Objects(out.str());
  ASSERT_EQ(differences.size(), 1u) << out.str();
  // Compared as parsed JSON, so key order and spacing do not matter, but a missing or additional
  // key fails. Between data files the block and byte are null, and the frequencies are strings
  // with four decimals.
  EXPECT_EQ(differences[0], nlohmann::json::parse(R"({"place": "Group 1 Channel 2",
      "field": "RX Frequency", "group": 1, "channel": 2, "block": null, "byte": null,
      "old": "451.0000", "new": "451.1250"})"));

  // Two images that differ in a byte no field explains.
  RadioImage image = EncodeImage(a, CheckProgrammingData(a, 0).referenceStep);
  dir.Put("a.img", std::string(image.begin(), image.end()));
  // Flipping a bit makes the byte differ whatever it held. The offset counts from zero and the
  // report from one: 10 whole blocks and 6 bytes in is block 11, byte 7.
  image[10 * kImageBlockBytes + 6] ^= 0x01;
  dir.Put("b.img", std::string(image.begin(), image.end()));
  // The stream gathers text across calls, so it is emptied before each further command; otherwise
  // the earlier objects would be parsed again.
  out.str("");
  CompareCommand(dir.Path("a.img"), dir.Path("b.img"), out, err, true);
  bool found = false;
  for (const nlohmann::json& d : Objects(out.str())) {
    // Other differences may be listed as well; only the flipped byte is looked for, and it must
    // have no group.
    if (d["block"] == 11 && d["byte"] == 7) found = d["group"].is_null() && d["old"] != d["new"];
  }
  EXPECT_TRUE(found) << out.str();

  out.str("");
  // Equal files give no line at all, not an empty array or object.
  EXPECT_EQ(CompareCommand(dir.Path("A.DAT"), dir.Path("A.DAT"), out, err, true), kCompareEqual);
  EXPECT_EQ(out.str(), "");
}

TEST(JsonReports, PortsGivesEachDeviceWithWhetherItOpens) {
  std::ostringstream out;
  SerialPorts found;
  // The path does not exist, so opening it fails on any machine. It is also the COM1 device, which
  // is why the first port reports "COM1" and the second an empty name.
  found.com1Device = "/dev/veldaru-no-such-device";
  EXPECT_EQ(PortsCommand(found, out,
                         {{"/dev/veldaru-no-such-device", "/dev/serial/by-id/usb-X-port0", "ch341"},
                          {"/dev/ttyS0", "", "serial", true}},
                         true),
            0);
  const std::vector<nlohmann::json> ports = Objects(out.str());
  ASSERT_EQ(ports.size(), 2u) << out.str();
  EXPECT_EQ(ports[0]["device"], "/dev/veldaru-no-such-device");
  EXPECT_EQ(ports[0]["by_id"], "/dev/serial/by-id/usb-X-port0");
  EXPECT_EQ(ports[0]["driver"], "ch341");
  EXPECT_EQ(ports[0]["com"], "COM1");
  EXPECT_EQ(ports[0]["console"], false);
  EXPECT_EQ(ports[0]["opens"], false);
  EXPECT_TRUE(ports[0]["said"].get<std::string>().starts_with("does not open: ")) << ports[0];
  // Whether /dev/ttyS0 opens depends on the machine, so its "opens" value is not checked.
  EXPECT_EQ(ports[1]["console"], true);
  EXPECT_EQ(ports[1]["com"], "");
  out.str("");
  PortsCommand({}, out, {}, true);
  EXPECT_EQ(out.str(), "");
}

TEST(JsonReports, BackupsGivesEachKeptFileWithItsKind) {
  TempDirectory dir;
  const char* saved = std::getenv("XDG_STATE_HOME");
  // Copied into a string at once, because the setenv below may invalidate the pointer getenv
  // returned.
  const std::string before = saved != nullptr ? saved : "";
  // With the state directory inside the temporary one, the image kept next is the only file to
  // list.
  setenv("XDG_STATE_HOME", dir.path().c_str(), 1);
  const KeptImage kept = KeepTransferImage(RadioImage{}, kImageSent, kZq118, kUhf);
  std::ostringstream out, err;
  EXPECT_EQ(BackupsCommand(out, err, true), 0);
  setenv("XDG_STATE_HOME", before.c_str(), 1);
  ASSERT_TRUE(kept.kept) << kept.why;
  const std::vector<nlohmann::json> files = Objects(out.str());
  ASSERT_EQ(files.size(), 1u) << out.str();
  EXPECT_EQ(files[0], (nlohmann::json{{"kind", "image"}, {"path", kept.path}}));
}

// `veldaru history ARGS` against the file of records path.
struct HistoryRun {
  // When the command line is refused, status is 2, out is empty and err holds the bare message
  // without the "veldaru: " prefix.
  int status;
  std::string out;
  std::string err;
};
HistoryRun History(std::vector<std::string> args, const std::string& path) {
  args.insert(args.begin(), "history");
  const CommandLine line = ParseCommandLine(args, Commands(), Options());
  HistoryRequest request;
  std::string bad;
  if (line.command == nullptr) return {2, "", line.error};
  if (!HistoryRequestOf(line, request, bad)) return {2, "", bad};
  // Set after HistoryRequestOf has filled the request, so that the file given here is the one
  // read.
  request.url = "";
  request.file = path;
  std::ostringstream out, err;
  const int status = HistoryCommand(request, out, err);
  return {status, out.str(), err.str()};
}

class HistoryCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    std::unique_ptr<SqliteHistory> store = SqliteHistory::Open(path_, why);
    ASSERT_TRUE(store) << why;
    // Record number is i + 1, since numbering starts at one. For i = 5: number 6, time 09:05, port
    // ttyUSB1 (5 % 4), ANI 1005, and different because 5 % 5 is 0.
    for (int i = 0; i < 25; ++i) {
      TransferRecord r;
      r.uid = NewRecordUid();
      r.time = "2027-01-02T09:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00Z";
      r.host = HostName();
      r.command = kByVerify;
      r.port = "/dev/ttyUSB" + std::to_string(i % 4);
      r.ani = std::to_string(1000 + i);
      r.dataFile = i == 24 ? "LAST.DAT" : "FLEET.DAT";
      r.result = i % 5 == 0 ? kResultDifferent : kResultVerified;
      r.keptImage = "/state/images/" + std::to_string(i) + ".img";
      ASSERT_TRUE(store->Add(r, why)) << why;
    }
  }
  TempDirectory dir_;
  // Built from dir_, which must stay declared above it: members are initialized in order of
  // declaration.
  std::string path_ = dir_.Path("history.sqlite3");
};

TEST_F(HistoryCommandTest, TheTableListsTheNewest20AndSaysHowManyMore) {
  const HistoryRun run = History({}, path_);
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  // A heading, 20 rows and the closing count make 22 lines; the newest record, number 25, comes
  // first.
  ASSERT_EQ(all.size(), 22u) << run.out;
  EXPECT_EQ(all[1], "25     2027-01-02 09:24 /dev/ttyUSB0     1024        LAST.DAT       verified");
  EXPECT_EQ(all[21], "The newest 20 of 25 records (--last N lists more).");
  EXPECT_EQ(
      History({"--ani", "1005"}, path_).out,
      std::string("#      Time (UTC)       Port             Unit        File           Result\n"
                  "6      2027-01-02 09:05 /dev/ttyUSB1     1005        FLEET.DAT      "
                  "different\n"));
  // Two empty answers are told apart: records exist but the filter leaves none, or the file named
  // holds no history.
  EXPECT_EQ(History({"--ani", "999"}, path_).out, "No record matches.\n");
  EXPECT_EQ(History({}, dir_.Path("none.sqlite3")).out, "No transfer recorded.\n");
}

TEST_F(HistoryCommandTest, JsonAndCsvGiveEveryRecordTheFiltersLeave) {
  // The port is given without /dev/ and still matches. Of i = 1, 5, 9, 13, 17, 21 on ttyUSB1, the
  // result filter drops 5, and the newest, 21, comes first.
  const HistoryRun json = History({"--json", "--port", "ttyUSB1", "--result", "verified"}, path_);
  const std::vector<nlohmann::json> records = Objects(json.out);
  ASSERT_EQ(records.size(), 5u) << json.out;  // 1, 9, 13, 17, 21 (5 is different)
  EXPECT_EQ(records[0]["ani"], "1021");
  EXPECT_EQ(records[0]["command"], "verify");
  EXPECT_EQ(records[0]["kept_image"], "/state/images/21.img");
  EXPECT_EQ(records[4]["ani"], "1001");

  const HistoryRun csv =
      History({"--csv", "--since", "2027-01-02T09:20", "--until", "2027-01-02T09:21"}, path_);
  std::istringstream lines(csv.out);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  // The heading and two rows: both bounds include their own minute, 09:20 and 09:21.
  ASSERT_EQ(all.size(), 3u) << csv.out;
  EXPECT_NE(all[1].find(",\"1021\","), std::string::npos) << all[1];
  EXPECT_NE(all[2].find(",\"1020\","), std::string::npos) << all[2];
}

TEST_F(HistoryCommandTest, ShowGivesOneRecordWholeWithItsDecodeLine) {
  // Number 3 is i = 2, hence ANI 1002 and 2.img, while the suggested file name RECORD3.DAT uses
  // the number.
  const HistoryRun run = History({"--show", "3"}, path_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Number: 3\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("ANI code: 1002\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("veldaru decode /state/images/2.img RECORD3.DAT\n"), std::string::npos)
      << run.out;
  // In JSON and CSV, the record as the list gives it.
  for (const char* form : {"--json", "--csv"}) {
    const HistoryRun shown = History({"--show", "3", form}, path_);
    EXPECT_EQ(shown.status, 0) << shown.err;
    // ANI 1002 belongs to a single record, so the filtered list and the shown record must be the
    // same text.
    EXPECT_EQ(shown.out, History({form, "--ani", "1002"}, path_).out) << form;
  }
  const HistoryRun none = History({"--show", "99"}, path_);
  // A well-formed request for a number that is not there gives 1; status 2 is kept for a bad
  // command line.
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "veldaru: history: no record 99\n");
}

TEST_F(HistoryCommandTest, ValuesThatAreNoDateResultOrNumberAreABadCommandLine) {
  // Some values have the right shape and are still refused: 2027-02-30 is no day of the calendar,
  // and 0 is a number but no count of records.
  const struct {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--since", "yesterday"}, "history: --since takes a date, 2027-01-02 or 2027-01-02T10:30"},
      {{"--until", "2027-02-30"}, "history: --until takes a date, 2027-01-02 or 2027-01-02T10:30"},
      {{"--result", "ok"},
       "history: --result takes one of programmed, read, verified, different, failed, stopped"},
      {{"--show", "x"}, "history: --show takes a record's number"},
      {{"--last", "0"}, "history: --last takes a number of records"},
      {{"--json", "--csv"}, "history: --json and --csv do not go together"},
  };
  for (const auto& c : cases) {
    const HistoryRun run = History(c.args, path_);
    EXPECT_EQ(run.status, 2) << c.said;
    // The whole text is compared, so a changed word in a message must be changed here too.
    EXPECT_EQ(run.err, c.said);
  }
}

}  // namespace
}  // namespace veldaru
