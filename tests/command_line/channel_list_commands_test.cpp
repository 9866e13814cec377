/*
 * Runs ExportCommand and ImportCommand on files in a temporary directory, with string streams in
 * place of standard input, output and error. A test puts its input files there, runs a command
 * through the fixture, then compares the exit status, the messages and the bytes left on disk.
 * Status 0 means done, 1 refused and 2 a bad option value. Said() empties the error stream as it
 * reads it, but nothing empties out_ unless a test does so itself.
 */
#include "command_line/channel_list_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "channel_lists/channel_list.h"
#include "channel_lists/random_data.h"
#include "command_line/commands.h"
#include "files/data_file.h"
#include "files/temp_directory.h"
#include "platform/files.h"

namespace veldaru {
namespace {

// GoogleTest builds a new fixture for each test, so no files or stream contents pass from one test
// to the next.
class ChannelListCommandsTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.Path(name); }
  void Put(const std::string& name, const std::string& bytes) { dir_.Put(name, bytes); }
  std::string Get(const std::string& name) { return dir_.Get(name); }
  // An empty name and "-" both mean standard output and go through unchanged; any other name is
  // placed in the temporary directory.
  int Export(const std::string& data, const std::string& csv, bool force = false) {
    return ExportCommand(Path(data), csv.empty() || csv == "-" ? csv : Path(csv), force, out_,
                         err_);
  }
  // Model and channels per group are passed as text, since checking them is the command's own
  // work. An empty string means the option was not given.
  int Import(const std::string& csv, const std::string& data, std::string model = "",
             std::string perGroup = "", bool force = false) {
    return ImportCommand({csv == "-" ? csv : Path(csv), Path(data), model, perGroup, force}, in_,
                         out_, err_);
  }
  // The lines said on standard error, without the directory.
  std::string Said() {
    std::string text = err_.str();
    // Removes each occurrence of the directory, so expected messages can name bare files. The
    // separator goes too, hence the + 1.
    for (auto at = text.find(dir_.path() + "/"); at != std::string::npos;
         at = text.find(dir_.path() + "/"))
      text.erase(at, dir_.path().size() + 1);
    // The next call then returns only what was said after this one. A Said() streamed into an
    // assertion runs only if that assertion fails, so a passing one leaves the messages in place.
    err_.str("");
    return text;
  }
  // The generator is new on each call and the seed is fixed, so repeated calls give the same data.
  static ProgrammingData Data() {
    testing::RandomData random(7);
    return random.Make(false);
  }
  TempDirectory dir_;
  std::istringstream in_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ChannelListCommandsTest, ExportGoesToStandardOutputOrAFileReplacedOnlyWithForce) {
  const ProgrammingData data = Data();
  Put("A.DAT", WriteDataFile(data));
  ASSERT_EQ(Export("A.DAT", ""), 0) << Said();
  EXPECT_EQ(out_.str(), *ChannelListText(data));
  // Without this the second export would be added to the first, and the comparison would see the
  // list twice.
  out_.str("");
  ASSERT_EQ(Export("A.DAT", "-"), 0) << Said();
  EXPECT_EQ(out_.str(), *ChannelListText(data));

  ASSERT_EQ(Export("A.DAT", "a.csv"), 0) << Said();
  EXPECT_EQ(Get("a.csv"), *ChannelListText(data));
  // Other content than an export would write, so that a refused command which still touched the
  // file is noticed.
  Put("a.csv", "keep");
  EXPECT_EQ(Export("A.DAT", "a.csv"), 1);
  EXPECT_EQ(Said(), "veldaru: a.csv: exists already (--force replaces it)\n");
  EXPECT_EQ(Get("a.csv"), "keep");
  ASSERT_EQ(Export("A.DAT", "a.csv", true), 0) << Said();
  EXPECT_EQ(Get("a.csv"), *ChannelListText(data));
  // Never onto its own input, not even with --force.
  EXPECT_EQ(Export("A.DAT", "A.DAT", true), 1);
  EXPECT_EQ(Said(),
            "veldaru: A.DAT: is the command's own input; nothing written (not even with "
            "--force)\n");
  EXPECT_EQ(Get("A.DAT"), WriteDataFile(data));

  Put("BAD.DAT", "ZQ118\r\n 1 \r\n");
  EXPECT_EQ(Export("BAD.DAT", "b.csv"), 1);
  // Only the start of the message is compared; the reason that follows is left open.
  EXPECT_NE(Said().find("veldaru: BAD.DAT: Data file is damaged"), std::string::npos);
  EXPECT_FALSE(PathExists(Path("b.csv")));
}

TEST_F(ChannelListCommandsTest, ImportOfTheExportIntoTheSameFileGivesItsBytesAndTheCheckVerdict) {
  const ProgrammingData data = Data();
  Put("A.DAT", WriteDataFile(data));
  ASSERT_EQ(Export("A.DAT", "a.csv"), 0) << Said();
  EXPECT_EQ(Import("a.csv", "A.DAT"), 1);
  EXPECT_EQ(Said(), "veldaru: A.DAT: exists already (--force replaces it)\n");
  // The error stream was emptied just above, so the last line of this test sees whatever this
  // import says.
  ASSERT_EQ(Import("a.csv", "A.DAT", "", "", true), 0) << Said();
  // Data() does not leave the common data at its defaults, so equal bytes mean that the import
  // kept the settings of the file it replaced as well as the channels.
  EXPECT_EQ(Get("A.DAT"), WriteDataFile(data));
  // The step itself is left out of the comparison because it depends on the random frequencies.
  EXPECT_NE(out_.str().find("A.DAT: the data can be programmed; common reference step "),
            std::string::npos)
      << out_.str();
  EXPECT_EQ(Said(), "");
}

TEST_F(ChannelListCommandsTest, ANewDataFileTakesTheModelAskedForAndTheBandOfTheList) {
  Put("v.csv", "Frequency,Power\n151.0025,Low\n");
  // The model is given in small letters and is still recognised.
  ASSERT_EQ(Import("v.csv", "NEW.DAT", "wm5270"), 0) << Said();
  const DataFileResult read = ParseDataFile(Get("NEW.DAT"));
  ASSERT_EQ(read.status, kDataFileLoaded);
  EXPECT_EQ(read.data.radioModel, kWm5270);
  EXPECT_EQ(read.data.freqBand, kVhf);
  EXPECT_EQ(read.data.channel[1].rxFrequency, 151.0025);
  EXPECT_EQ(read.data.channel[1].lowPower, kOff);
  EXPECT_EQ(Said(),
            "veldaru: v.csv: has no Comment column: lockout, priority, timers and ANI are the "
            "defaults\n"
            "veldaru: v.csv: row 2: Power Low not kept: the WM5270 has no TX low power\n");
  // Said() shortens only the error stream, so the full path is expected here. 151002500 Hz is
  // 60401 steps of 2500 Hz but no whole number of any larger step.
  EXPECT_EQ(out_.str(),
            Path("NEW.DAT") + ": the data can be programmed; common reference step 2.5 kHz\n");

  // Written although the check refuses it (a UHF channel on 2.5 kHz): the verdict says so.
  Put("u.csv", "Frequency\n451.0025\n");
  // Status 0 although the verdict is bad: the file was written, and the verdict goes to standard
  // error instead of standard output.
  EXPECT_EQ(Import("u.csv", "U.DAT"), 0);
  EXPECT_TRUE(PathExists(Path("U.DAT")));
  EXPECT_EQ(Said(),
            "veldaru: u.csv: has no Comment column: lockout, priority, timers and ANI are the "
            "defaults\n"
            "veldaru: U.DAT: the frequencies have no common reference step (2.5, 5, 6.25, 12.5 "
            "or 25 kHz); the first off the step that fits the most is in group 1, channel 1, "
            "record 1\n");

  // An existing file keeps its model.
  EXPECT_EQ(Import("v.csv", "NEW.DAT", "ZQ118", "", true), 1);
  EXPECT_EQ(Said(),
            "veldaru: NEW.DAT: is a data file of the WM5270; import keeps its model (--model "
            "ZQ118 does not change it)\n");
}

TEST_F(ChannelListCommandsTest, ARefusedListWritesNothing) {
  // A bystander that no import below names; it must come through unchanged.
  Put("A.DAT", "keep");
  std::string tooMany = "Frequency\n";
  // 201 rows, one more than a data file holds.
  for (int i = 0; i < 201; ++i) tooMany += "451.000\n";
  // Each list is paired with everything it makes the command say. A single refused row is reported
  // alone; the count line comes with the case of two. Code 018 cannot exist, as DCS codes are
  // written in octal digits.
  const std::pair<std::string, std::string> lists[] = {
      {"", "veldaru: x.csv: is empty\n"},
      {std::string("\0\x01\x02\x03", 4),
       "veldaru: x.csv: is not a text file (UTF-8 or Windows-1252)\n"},
      {"Name\nA\n", "veldaru: x.csv: has no Frequency column in its header line\n"},
      {"Frequency\n451.000\n700.000\n",
       "veldaru: x.csv: row 3: Frequency: RX frequency is out of range [402-512] MHz\n"},
      {"Frequency\n151.000\n451.000\n",
       "veldaru: x.csv: row 2 (151.000 MHz) is VHF and row 3 (451.000 MHz) is UHF: a data "
       "file holds one band\n"},
      {"Frequency,Tone,DtcsCode\n451.000,DTCS,018\n",
       "veldaru: x.csv: row 2: DtcsCode: \"018\" is no DCS code of the radio\n"},
      {tooMany, "veldaru: x.csv: holds 201 channel rows; a data file holds at most 200 channels\n"},
      // Many rows refused end with their count; a long field is echoed cut.
      {"Frequency,Mode\n700.000,FM\n451.000," + std::string(300, 'x') + "\n",
       "veldaru: x.csv: row 2: Frequency: RX frequency is out of range [402-512] MHz\n"
       "veldaru: x.csv: row 3: Mode: \"" +
           std::string(40, 'x') +
           "...\" is neither FM nor NFM\n"
           "veldaru: x.csv: 2 rows refused; nothing written\n"},
  };
  for (const auto& [list, said] : lists) {
    Put("x.csv", list);
    EXPECT_EQ(Import("x.csv", "NEW.DAT"), 1);
    EXPECT_EQ(Said(), said);
    EXPECT_FALSE(PathExists(Path("NEW.DAT")));
  }
  EXPECT_EQ(Import("missing.csv", "NEW.DAT"), 1);
  EXPECT_EQ(Said(), "veldaru: missing.csv: cannot be read: no such file\n");
  EXPECT_EQ(Get("A.DAT"), "keep");
  // The full listing also shows that no temporary or half-written file stays behind.
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"A.DAT", "x.csv"}));
}

TEST_F(ChannelListCommandsTest, ImportReadsStandardInputAndPipes) {
  const std::string list = "Location,Frequency,Comment\n3,451.000,Groups=12\n";
  in_.str(list);
  ASSERT_EQ(ImportCommand({"-", Path("IN.DAT"), "", "", false, false}, in_, out_, err_), 0)
      << Said();
  // Location 3 puts the channel in record 3, although it is the only row of the list.
  EXPECT_EQ(ParseDataFile(Get("IN.DAT")).data.channel[3].rxFrequency, 451.0);

  ASSERT_TRUE(dir_.MakeFifo("pipe.csv"));
  // Opening a FIFO for writing waits until a reader opens it, so the writer needs its own thread
  // while the import reads.
  std::thread writer([&] { std::ofstream(Path("pipe.csv")) << list; });
  const int status = Import("pipe.csv", "PIPE.DAT");
  // Joined before the assertion: a failing ASSERT returns from the test, and destroying a thread
  // not yet joined ends the whole program.
  writer.join();
  ASSERT_EQ(status, 0) << Said();
  EXPECT_EQ(Get("PIPE.DAT"), Get("IN.DAT"));
  EXPECT_EQ(Said(), "");

  // 10 + 1048576 + 1 bytes, so 11 over the limit. The blanks keep it plain text, leaving size as
  // the reason for refusal.
  Put("big.csv", "Frequency\n" + std::string(1 << 20, ' ') + "\n");
  EXPECT_EQ(Import("big.csv", "BIG.DAT"), 1);
  EXPECT_EQ(Said(),
            "veldaru: big.csv: is larger than 1048576 bytes (1 MiB), too large for a channel "
            "list\n");
}

TEST_F(ChannelListCommandsTest, ADataFileThatIsNotARegularFileIsNeverWritten) {
  Put("x.csv", "Location,Frequency,Comment\n1,451.000,\n");
  std::filesystem::create_directory(Path("DIR.DAT"));
  ASSERT_TRUE(dir_.MakeFifo("FIFO.DAT"));
  // Taken before the imports and compared afterwards, to show that the FIFO was not swapped for
  // another file. Nobody is at its other end, so a plain blocking open would hang the test.
  const std::string fifo = dir_.NodeOf("FIFO.DAT");
  for (const char* name : {"DIR.DAT", "FIFO.DAT"}) {
    for (const bool force : {false, true}) {
      EXPECT_EQ(Import("x.csv", name, "", "", force), 1) << name;
      EXPECT_EQ(Said(),
                "veldaru: " + std::string(name) + ": is not a regular file; nothing written\n");
    }
  }
  EXPECT_EQ(dir_.NodeOf("FIFO.DAT"), fifo);
}

TEST_F(ChannelListCommandsTest, AFrequencyBeyondWhatAListHoldsIsRefusedNotWritten) {
  // 100000 is the first value too large, since the limit reads "below"; a negative frequency gets
  // the same refusal.
  for (const double mhz : {9.3e12, 9e38, 100000.0, -5.0}) {
    ProgrammingData data = testing::RandomData(7).Make(false);
    // Every group in use has at least 12 channels, so channel 2 exists. A valid RX frequency
    // leaves the TX one as the value to be refused.
    data.channel[RecordOf(data.layout, 1, 2)].rxFrequency = 451.0;
    data.channel[RecordOf(data.layout, 1, 2)].txFrequency = mhz;
    Put("HUGE.DAT", WriteDataFile(data));
    // Makes sure the data file itself loads, so that the refusal below comes from the export.
    ASSERT_EQ(ParseDataFile(Get("HUGE.DAT")).status, kDataFileLoaded)
        << mhz << ParseDataFile(Get("HUGE.DAT")).reason;
    EXPECT_EQ(Export("HUGE.DAT", ""), 1) << mhz;
    char said[32];
    // Ten significant digits, so 9.3e12 is expected as 9.3e+12 and 100000.0 as 100000.
    std::snprintf(said, sizeof said, "%.10g", mhz);
    EXPECT_EQ(Said(), "veldaru: HUGE.DAT: group 1 channel 2 (record 2): the TX frequency " +
                          std::string(said) +
                          " MHz is beyond what a channel list holds (below 100000 MHz); nothing "
                          "written\n");
    // Channel 1 comes before the refused one, yet not even its row may reach standard output.
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(ChannelListCommandsTest, BadOptionValuesAreABadCommandLine) {
  Put("x.csv", "Frequency\n451.000\n");
  EXPECT_EQ(Import("x.csv", "NEW.DAT", "ZQ119"), 2);
  EXPECT_EQ(Said(), "veldaru: import: --model takes ZQ118 or WM5270\nTry 'veldaru --help'.\n");
  // 11 and 100 lie just outside the range; the others are no number and a negative one.
  for (const char* n : {"11", "100", "x", "-5"}) {
    EXPECT_EQ(Import("x.csv", "NEW.DAT", "", n), 2) << n;
    EXPECT_EQ(Said(),
              "veldaru: import: --channels-per-group takes 12 to 99\nTry 'veldaru --help'.\n");
  }
  EXPECT_FALSE(PathExists(Path("NEW.DAT")));

  // Goes through the parser alone, which settles file counts and which options a command takes. No
  // command runs here.
  const auto parse = [](std::vector<std::string> args) {
    return ParseCommandLine(args, Commands(), Options());
  };
  const CommandLine import = parse(
      {"import", "a.csv", "A.DAT", "--model", "WM5270", "--channels-per-group", "20", "--force"});
  ASSERT_NE(import.command, nullptr) << import.error;
  EXPECT_EQ(import.Name(), "import");
  EXPECT_EQ(import.Value("--channels-per-group"), "20");
  EXPECT_NE(parse({"export", "A.DAT"}).command, nullptr);
  EXPECT_NE(parse({"export", "A.DAT", "a.csv", "--force"}).command, nullptr);
  EXPECT_EQ(parse({"export", "A.DAT", "--model", "ZQ118"}).command, nullptr);
  EXPECT_EQ(parse({"import", "a.csv"}).command, nullptr);
}

}  // namespace
}  // namespace veldaru
