// The record of every transfer of the command line against the simulated radio: program,
// read and verify each leave one record a radio with the right fields, verify --json
// gives the same records with their differences, a stop says where; a history that is
// damaged or read-only is said once and the transfers end as they would.
#include "command_line/transfer_records.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "command_line/transfer_cli.h"
#include "files/data_file.h"
#include "files/image_backups.h"
#include "files/temp_directory.h"
#include "history/sqlite_history.h"
#include "platform/tick_clock.h"
#include "support/fixtures.h"
#include "support/radio_sim.h"

namespace veldaru {
namespace {

using testing::kProgramTickUs;
using testing::kReadTickUs;
using testing::RadioSim;
using testing::SetFrequencies;
using testing::StartUpData;

// Runs the program, read and verify commands in-process against simulated radios, then opens the
// history database they leave and checks its records field by field. SetUp points the state
// directory into a temporary one and writes FLEET.DAT there; StartRadios adds simulators and sets
// the transfer clock to their tick. Request copies the devices of the radios running at that
// moment, so it has to come after StartRadios. Records turns the history round to oldest first,
// which lets the tests match records to transfers by index. The last tests spoil the history
// itself and expect the transfers to succeed regardless.
std::string Bytes(const RadioImage& image) {
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

class TransferRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment belongs to the whole process, so this is set anew for each test and removed
    // in TearDown. The commands find both the kept images and the history under it.
    setenv("XDG_STATE_HOME", dir.Path("state").c_str(), 1);
    data = StartUpData();
    SetFrequencies(data, 1, 450.0125, 455.0125);
    // Codes the radio holds: ANI sent at the start of a call, and an emergency channel.
    data.common.aniTiming = kAniOff + 1;
    data.common.aniCode = "1012";
    data.emergencyGroup = 1;
    data.emergencyChannel = 1;
    data.channel[1].aniEmergency = kEmergency;
    data.channel[1].emergencyCode = "911";
    dir.Put("FLEET.DAT", WriteDataFile(data));
  }
  // Runs before the fixture's members are destroyed, so the transfer code lets go of the clock
  // while it still exists.
  void TearDown() override {
    SetTransferClock(nullptr);
    unsetenv("XDG_STATE_HOME");
  }
  // Adds to the radios already running, so several calls give radios with different options in a
  // known order. It returns void because the ASSERT macros require that.
  void StartRadios(int count, std::vector<std::string> options, int tickUs) {
    for (int i = 0; i < count; ++i) {
      std::vector<std::string> o = options;
      o.insert(o.end(), {"--tick-us", std::to_string(tickUs)});
      radios.push_back(std::make_unique<RadioSim>(o));
      ASSERT_FALSE(radios.back()->Device().empty());
    }
    // The tick is given in microseconds and the clock takes a thousandth of that unit. One clock
    // serves all transfers, so radios used together need the same tick.
    clock_ = std::make_unique<SystemClock>(tickUs * 1000);
    SetTransferClock(clock_.get());
  }
  TransferRequest Request(const std::string& file) const {
    TransferRequest r;
    r.dataFile = dir.Path(file);
    for (const auto& radio : radios) r.ports.push_back(radio->Device());
    // Answers the question asked before programming, as the input stream the tests pass is empty.
    r.yes = true;
    return r;
  }
  // The records, oldest first.
  std::vector<TransferRecord> Records() {
    std::string why;
    std::vector<TransferRecord> found;
    const auto store = SqliteHistory::Open(dir.Path("state/veldaru/history.sqlite3"), why);
    // The && keeps Find from being called when the history did not open; the reason is then in
    // why.
    EXPECT_TRUE(store && store->Find({}, found, why)) << why;
    // Find gives the newest first; the reverse iterators make records[0] the earliest transfer.
    return {found.rbegin(), found.rend()};
  }
  std::string HistoryPath() const { return dir.Path("state/veldaru/history.sqlite3"); }

  // Declared first and so destroyed last: the simulators, which may be using files in it, are gone
  // before the directory is.
  TempDirectory dir;
  ProgrammingData data;
  std::vector<std::unique_ptr<RadioSim>> radios;
  std::ostringstream out, err;
  std::istringstream none;

 private:
  std::unique_ptr<SystemClock> clock_;
};

TEST_F(TransferRecordsTest, ProgramAndReadEachLeaveTheirRecord) {
  StartRadios(1, {"--save-dir", dir.path()}, kProgramTickUs);
  ASSERT_EQ(ProgramCommand(Request("FLEET.DAT"), none, err, {}), 0) << err.str();
  // Waits until the radio has seen the port close before it is destroyed, as the next radio plays
  // back pass-7.img from its save directory.
  radios.front()->WaitFor("port closed");
  // Leaves only the new radio for the next Request; otherwise the read would be given two ports.
  radios.clear();
  StartRadios(1, {"--monitor", "--image", dir.Path("pass-7.img")}, kReadTickUs);
  ASSERT_EQ(ReadCommand(Request("BACK.DAT"), err, {}), 0) << err.str();

  const std::vector<TransferRecord> records = Records();
  ASSERT_EQ(records.size(), 2u) << err.str();
  // The later image comes first, the reverse of Records(), so the programmed image is kept[1] and
  // the one read is kept[0].
  const std::vector<std::string> kept = KeptImages(dir.Path("state/veldaru/images"));
  ASSERT_EQ(kept.size(), 2u);
  const struct {
    const char* command;
    const char* file;
    const char* result;
    std::string keptImage;
  } expected[] = {{kByProgram, "FLEET.DAT", kResultProgrammed, kept[1]},
                  {kByRead, "BACK.DAT", kResultRead, kept[0]}};
  for (std::size_t i = 0; i < 2; ++i) {
    const TransferRecord& r = records[i];
    SCOPED_TRACE(r.command);
    EXPECT_EQ(r.command, expected[i].command);
    // The uid and the time cannot be known beforehand, so only their lengths are checked.
    EXPECT_EQ(r.uid.size(), 32u);
    EXPECT_EQ(r.time.size(), 20u);
    EXPECT_EQ(r.host, HostName());
    EXPECT_EQ(r.port.substr(0, 9), "/dev/pts/");
    EXPECT_EQ(r.model, "ZQ118");
    EXPECT_EQ(r.band, "UHF");
    EXPECT_EQ(r.dataFile, dir.Path(expected[i].file));
    // The hash is of the file's bytes on disk; for the read that is the BACK.DAT the command has
    // just written.
    EXPECT_EQ(r.dataFileSha256, Sha256Hex(dir.Get(expected[i].file)));
    // The image the radio got, and the one read back from it.
    EXPECT_EQ(r.imageSha256, Sha256Hex(dir.Get("pass-7.img")));
    // BACK.DAT did not exist before the read, so there the codes can only come from the image the
    // radio sent.
    EXPECT_EQ(r.ani, "1012");
    EXPECT_EQ(r.emergency, "911");
    // Labels come from roster units, and this request has none.
    EXPECT_EQ(r.label, "");
    EXPECT_EQ(r.result, expected[i].result);
    EXPECT_EQ(r.detail, "");
    EXPECT_EQ(r.keptImage, expected[i].keptImage);
  }
}

TEST_F(TransferRecordsTest, VerifyRecordsEachRadioAndItsJsonIsTheRecords) {
  // Differs from the fleet in one setting, the transmit frequency of channel 1, so exactly one
  // difference is due.
  ProgrammingData other = data;
  SetFrequencies(other, 1, 450.0125, 456.0125);
  dir.Put("sent.img", Bytes(EncodeImage(data, 6.25)));
  dir.Put("other.img", Bytes(EncodeImage(other, 6.25)));
  // One call for each radio, as their options differ. With the missing device added below, the
  // four ports give a match, a difference, a garbled image and a failure to open, in that order.
  StartRadios(1, {"--monitor", "--image", dir.Path("sent.img")}, kReadTickUs);
  StartRadios(1, {"--monitor", "--image", dir.Path("other.img")}, kReadTickUs);
  StartRadios(1, {"--monitor", "--garbage"}, kReadTickUs);
  TransferRequest request = Request("FLEET.DAT");
  request.ports.push_back(dir.Path("no-such-port"));
  request.json = true;
  // One port that does not verify is enough for status 1, but the other ports still get their
  // records.
  EXPECT_EQ(VerifyCommand(request, out, err, {}), 1);

  const std::vector<TransferRecord> records = Records();
  ASSERT_EQ(records.size(), 4u) << err.str();
  std::vector<nlohmann::json> reported;
  // The report is one JSON object to a line, each parsed by itself.
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    reported.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(reported.size(), 4u) << out.str();
  const struct {
    const char* result;
    const char* detail;
    bool image;
    std::size_t differences;
  } expected[] = {
      {kResultVerified, "", true, 0},
      {kResultDifferent, "Group 1 Channel 1, TX Frequency: 455.0125 -> 456.0125", true, 1},
      {kResultFailed, "the image came garbled", false, 0},
      {kResultFailed, "no such serial device (ls -l /dev/serial/by-id/)", false, 0},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const TransferRecord& r = records[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r.command, kByVerify);
    // Record i belongs to port i, which the table of expected results depends on.
    EXPECT_EQ(r.port, request.ports[i]);
    EXPECT_EQ(r.result, expected[i].result);
    EXPECT_EQ(r.detail, expected[i].detail);
    EXPECT_EQ(r.dataFileSha256, Sha256Hex(dir.Get("FLEET.DAT")));
    // A hash and a kept image exist only where a whole image arrived. A radio that differs still
    // has both; a garbled one has neither.
    EXPECT_EQ(r.imageSha256.empty(), !expected[i].image);
    EXPECT_EQ(r.keptImage.empty(), !expected[i].image);
    // The report of the port is its record, with the differences as compare gives them.
    EXPECT_EQ(reported[i]["uid"], r.uid);
    EXPECT_EQ(reported[i]["port"], r.port);
    EXPECT_EQ(reported[i]["result"], r.result);
    EXPECT_EQ(reported[i]["kept_image"], r.keptImage);
    EXPECT_FALSE(reported[i].contains("id"));
    // A missing key would count as 0 too, since the JSON library gives null a size of 0.
    EXPECT_EQ(reported[i]["differences"].size(), expected[i].differences);
  }
  EXPECT_EQ(records[0].ani, "1012");
  // Compared as parsed values, so key order and spacing do not matter. The old value is the data
  // file's and the new one the radio's; block and byte are null because the difference has a named
  // setting.
  EXPECT_EQ(reported[1]["differences"][0], nlohmann::json::parse(R"({"place": "Group 1 Channel 1",
      "field": "TX Frequency", "group": 1, "channel": 1, "block": null, "byte": null,
      "old": "455.0125", "new": "456.0125"})"));
}

// A fleet programmed from a roster: each record holds its unit's codes and label.
TEST_F(TransferRecordsTest, EachUnitOfARosterIsRecordedWithItsCodesAndLabel) {
  StartRadios(2, {}, kProgramTickUs);
  TransferRequest request = Request("FLEET.DAT");
  // Each unit takes its port from the request, which ties its codes to one radio. The first has no
  // emergency code, so its record must show the fleet's 911; the second brings its own 912.
  request.units = {{2, request.ports[0], "2001", "", "Van 12"},
                   {3, request.ports[1], "2002", "912", "Van 13"}};
  ASSERT_EQ(ProgramCommand(request, none, err, {}), 0) << err.str();
  const std::vector<TransferRecord> records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].ani + "/" + records[0].emergency + "/" + records[0].label,
            "2001/911/Van 12");
  EXPECT_EQ(records[1].ani + "/" + records[1].emergency + "/" + records[1].label,
            "2002/912/Van 13");
  // The codes are part of the image, so two units with different codes cannot share a hash.
  EXPECT_NE(records[0].imageSha256, records[1].imageSha256);
}

TEST_F(TransferRecordsTest, AStopIsRecordedWithWhereItCame) {
  StartRadios(1, {}, kProgramTickUs);
  int asked = 0;
  // Says stop from the 101st time it is asked, which falls after the transfer has begun.
  EXPECT_EQ(ProgramCommand(Request("FLEET.DAT"), none, err, [&] { return ++asked > 100; }),
            kExitInterrupted);
  const std::vector<TransferRecord> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].result, kResultStopped);
  // The exact frame depends on how often the transfer asks, so only the pass is fixed; the check
  // below rules out a position that never moved.
  EXPECT_TRUE(records[0].detail.starts_with("pass 1, frame ")) << records[0].detail;
  EXPECT_NE(records[0].detail, "pass 1, frame 0");
}

// A data file name that holds a quote and a semicolon is recorded as it is.
TEST_F(TransferRecordsTest, ANameHoldingAQuoteAndASemicolonIsRecordedAsItIs) {
  // In SQL text a quote would end the string and a semicolon the statement, so the name comes back
  // whole only if it is handled as a value.
  dir.Put("O'BRIEN; DROP.DAT", dir.Get("FLEET.DAT"));
  StartRadios(1, {}, kProgramTickUs);
  ASSERT_EQ(ProgramCommand(Request("O'BRIEN; DROP.DAT"), none, err, {}), 0) << err.str();
  const std::vector<TransferRecord> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].dataFile, dir.Path("O'BRIEN; DROP.DAT"));
}

// Two radios programmed with a history that cannot be written: said once, and the
// transfer ends as it would.
TEST_F(TransferRecordsTest, ADamagedHistoryIsSaidOnceAndTheTransferEndsAsItWould) {
  // No command has run yet in this test, so the directory has to be made before the file can be
  // put there.
  std::filesystem::create_directories(dir.Path("state/veldaru"));
  // The file exists but does not begin with SQLite's header, which gives the "file is not a
  // database" message expected below.
  dir.Put("state/veldaru/history.sqlite3", std::string(4096, '\x55'));
  StartRadios(2, {}, kProgramTickUs);
  EXPECT_EQ(ProgramCommand(Request("FLEET.DAT"), none, err, {}), 0) << err.str();
  const std::string line = "veldaru: the record of the transfer was not kept: " + HistoryPath() +
                           ": file is not a database\n";
  const std::size_t at = err.str().find(line);
  EXPECT_NE(at, std::string::npos) << err.str();
  // Searches again from just past the first match: two radios were programmed, but the line may
  // appear once only.
  EXPECT_EQ(err.str().find(line, at + 1), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(radios[1]->Device() + ": sent; image kept in"), std::string::npos)
      << err.str();
}

// Root writes any file: the transfer runs as nobody, the history file root's own.
TEST_F(TransferRecordsTest, AReadOnlyHistoryIsSaidOnceAndTheTransferEndsAsItWould) {
  // Changing owners and switching to another user both need root.
  if (getuid() != 0) GTEST_SKIP() << "makes the history read-only by running as nobody";
  std::string why;
  // Creates the history as root, so that the transfer finds a file it may read but not write.
  ASSERT_TRUE(SqliteHistory::Open(HistoryPath(), why)) << why;
  StartRadios(2, {}, kProgramTickUs);
  const uid_t nobody = 65534;
  // Each of these directories must let another user pass through, or the transfer could not reach
  // the history at all.
  for (const std::string& path : {dir.path(), dir.Path("state"), dir.Path("state/veldaru")}) {
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }
  // The directory goes to nobody so that images can still be kept there; only the history file
  // stays root's. The -1 leaves the group as it is.
  ASSERT_EQ(chown(dir.Path("state/veldaru").c_str(), nobody, -1), 0);
  ASSERT_EQ(chmod(HistoryPath().c_str(), 0644), 0);
  // The simulators were started by root, so their devices must change owner before nobody can open
  // them.
  for (const auto& radio : radios) ASSERT_EQ(chown(radio->Device().c_str(), nobody, -1), 0);
  int said[2];
  ASSERT_EQ(pipe(said), 0);
  // Giving up root cannot be undone within a process, so the transfer runs in a child and sends
  // what it said back through the pipe.
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Status 99 tells a failure here from a result of the command.
    if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(99);
    std::ostringstream childErr;
    std::istringstream childIn;
    const int status = ProgramCommand(Request("FLEET.DAT"), childIn, childErr, {});
    const std::string text = childErr.str();
    const ssize_t ignored = write(said[1], text.data(), text.size());
    (void)ignored;
    // Leaves without running destructors, so the child does not clean up the directory and radios
    // the parent is still using.
    _exit(status);
  }
  // While the parent held its own write end open, the read loop would never reach end of file.
  close(said[1]);
  std::string text;
  char buffer[4096];
  // Reads to the end before waiting for the child, which could otherwise block on a full pipe and
  // never exit.
  for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(said[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << text;
  const std::string line = "veldaru: the record of the transfer was not kept: " + HistoryPath();
  const std::size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.find(line, at + 1), std::string::npos) << text;
  // The word comes from SQLite's own message and shows that the write was refused, not the opening
  // of a damaged file.
  EXPECT_NE(text.find("readonly"), std::string::npos) << text;
}

}  // namespace
}  // namespace veldaru
