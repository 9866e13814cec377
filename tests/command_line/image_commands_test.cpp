/*
 * Runs the image, decode and check commands in process on small files in a temporary directory,
 * then compares the returned status, the message and the bytes left behind. Most tests start from
 * one small VHF data set, written out as a data file or encoded to an image and then changed in
 * one place to provoke a refusal. Messages go to string streams handed to the commands, so
 * standard output and standard error can be told apart. The last test skips the files and asks the
 * check directly for its wording.
 */
#include "command_line/image_commands.h"

#include "command_line/command_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "files/data_file.h"
#include "files/temp_directory.h"
#include "platform/files.h"
#include "radio_image/radio_image.h"

namespace veldaru {
namespace {

class ImageCommandsTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.Path(name); }
  void WriteFile(const std::string& name, const std::string& bytes) { dir_.Put(name, bytes); }
  std::string ReadFile(const std::string& name) { return dir_.Get(name); }
  // Smallest set that pins the reference step: 150.005 is off the 6.25, 12.5 and 25 kHz rasters,
  // and 151.0125 is off the 5 kHz one (30202.5 steps). That leaves 2.5 kHz, where the three
  // frequencies are 60000, 60002 and 60405 steps. Changing a frequency here changes the step or
  // the refusal that other tests expect.
  static ProgrammingData Vhf() {
    ProgrammingData data;
    data.freqBand = kVhf;
    data.channel[1].rxFrequency = 150.0;
    data.channel[1].txFrequency = 150.005;
    data.channel[1].rxToneType = kCtcss;
    data.channel[1].rxTone = 13;
    data.channel[2].rxFrequency = 151.0125;
    return data;
  }
  TempDirectory dir_;
  // Both streams gather text over all the calls of a test that use them; a test that compares the
  // whole text of one call must use a stream of its own or make that call the first to write.
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ImageCommandsTest, ADataFileBecomesAnImageAndDecodesBackToTheSameChannels) {
  WriteFile("A.DAT", WriteDataFile(Vhf()));
  ASSERT_EQ(WriteImageCommand(Path("A.DAT"), Path("a.img"), false, out_, err_), 0) << err_.str();
  const std::string image = ReadFile("a.img");
  ASSERT_EQ(image.size(), static_cast<std::size_t>(kImageBytes));
  EXPECT_EQ(static_cast<unsigned char>(image[14]), 0x90);  // ZQ118 VHF

  ASSERT_EQ(DecodeImageCommand(Path("a.img"), Path("B.DAT"), false, out_, err_), 0) << err_.str();
  const DataFileResult back = ParseDataFile(ReadFile("B.DAT"));
  ASSERT_EQ(back.status, kDataFileLoaded);
  EXPECT_EQ(back.data.freqBand, kVhf);
  // Compared exactly, not within a tolerance: the trip through image and data file has to give
  // back the very same double.
  EXPECT_EQ(back.data.channel[1].rxFrequency, 150.0);
  EXPECT_EQ(back.data.channel[1].txFrequency, 150.005);
  EXPECT_EQ(back.data.channel[1].rxTone, 13);
  EXPECT_EQ(back.data.channel[2].rxFrequency, 151.0125);
}

TEST_F(ImageCommandsTest, RefusesWhatItCannotDoAndSaysWhy) {
  ProgrammingData mixed = Vhf();
  mixed.channel[2].rxFrequency = 150.00625;  // neither on the 5 kHz nor 2.5 kHz raster
  WriteFile("MIXED.DAT", WriteDataFile(mixed));
  WriteFile("EMPTY.DAT", WriteDataFile(ProgrammingData{}));
  WriteFile("OTHER.DAT", "XY100\r\n");
  // Starts with a known radio name but ends early, so it is reported as damaged; OTHER.DAT fails
  // already on its first line and gets a different message.
  WriteFile("SHORT.DAT", "ZQ118\r\n 1 \r\n");
  WriteFile("short.img", std::string(100, '\0'));
  WriteFile("EXISTS.DAT", "keep");
  const RadioImage good = EncodeImage(Vhf(), 2.5);
  WriteFile("good.img", std::string(good.begin(), good.end()));
  // Has the full length, so it passes the size test that stops short.img and is refused for its
  // content instead.
  WriteFile("zeros.img", std::string(kImageBytes, '\0'));
  const struct {
    bool encode;
    const char* input;
    const char* output;
    const char* says;
  } cases[] = {
      {true, "MIXED.DAT", "m.img", "the frequencies have no common reference step"},
      {true, "EMPTY.DAT", "e.img", "At least one channel must be programmed"},
      {true, "OTHER.DAT", "o.img", "is no data file of a ZQ118 or WM5270 radio"},
      {true, "SHORT.DAT", "s.img", "Data file is damaged"},
      {true, "NONE.DAT", "n.img", "cannot be read"},
      {false, "short.img", "X.DAT", "is not a memory image of 7744 bytes"},
      {false, "good.img", "EXISTS.DAT", "exists already"},
      {false, "zeros.img", "Z.DAT",
       "is no memory image a radio holds: block 1, byte 10 is 00h where every radio holds 06h "
       "(--force decodes it all the same)"},
  };
  for (const auto& c : cases) {
    // A new stream for each case, so that a message left by an earlier case cannot satisfy the
    // search below.
    std::ostringstream err;
    const int status = c.encode
                           ? WriteImageCommand(Path(c.input), Path(c.output), false, out_, err)
                           : DecodeImageCommand(Path(c.input), Path(c.output), false, out_, err);
    EXPECT_EQ(status, 1) << c.input;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    // Checked for encoding alone, because one decode case names an output that exists beforehand
    // on purpose.
    if (c.encode) {
      EXPECT_FALSE(std::filesystem::exists(Path(c.output))) << c.output;
    }
  }
  EXPECT_EQ(ReadFile("EXISTS.DAT"), "keep");
  // With the force argument true the same call that was refused above replaces the file.
  EXPECT_EQ(DecodeImageCommand(Path("good.img"), Path("EXISTS.DAT"), true, out_, err_), 0);
  EXPECT_EQ(ParseDataFile(ReadFile("EXISTS.DAT")).status, kDataFileLoaded);
  // Must come before the forced decode below, which creates Z.DAT; here it shows that the refusal
  // left no file.
  EXPECT_FALSE(std::filesystem::exists(Path("Z.DAT")));
  // A damaged radio's image, decoded all the same.
  EXPECT_EQ(DecodeImageCommand(Path("zeros.img"), Path("Z.DAT"), true, out_, err_), 0);
  EXPECT_EQ(ParseDataFile(ReadFile("Z.DAT")).status, kDataFileLoaded);
}

// "-" for the output puts the image, or the data file, onto standard output.
TEST_F(ImageCommandsTest, DashWritesToStandardOutput) {
  WriteFile("A.DAT", WriteDataFile(Vhf()));
  ASSERT_EQ(WriteImageCommand(Path("A.DAT"), Path("a.img"), false, out_, err_), 0) << err_.str();
  ASSERT_EQ(WriteImageCommand(Path("A.DAT"), "-", false, out_, err_), 0) << err_.str();
  // Equality over the whole stream also shows that the earlier call, which wrote to a file, put
  // nothing on standard output.
  EXPECT_EQ(out_.str(), ReadFile("a.img"));
  ASSERT_EQ(DecodeImageCommand(Path("a.img"), Path("B.DAT"), false, out_, err_), 0);
  // out_ already holds the image bytes, so the data file goes to a separate stream to be compared
  // alone.
  std::ostringstream data;
  ASSERT_EQ(DecodeImageCommand(Path("a.img"), "-", false, data, err_), 0) << err_.str();
  EXPECT_EQ(data.str(), ReadFile("B.DAT"));
  EXPECT_FALSE(std::filesystem::exists(Path("-")));
}

// A device node or a fifo named as the output is left as it was, and said to be no file.
TEST_F(ImageCommandsTest, NeverWritesOverWhatIsNotAFile) {
  WriteFile("A.DAT", WriteDataFile(Vhf()));
  // Zeros are enough as input, since force is true in the calls below and lets such an image be
  // decoded; the refusal can then come from the output alone.
  WriteFile("a.img", std::string(kImageBytes, '\0'));
  ASSERT_TRUE(dir_.MakeFifo("fifo"));
  std::vector<std::string> nodes = {"fifo"};
  // Creating a device node usually needs privileges, so without them the test goes on with the
  // fifo alone.
  if (dir_.MakeDeviceNode("node")) nodes.push_back("node");
  for (const std::string& node : nodes) {
    SCOPED_TRACE(node);
    const std::string before = dir_.NodeOf(node);
    for (const bool encode : {true, false}) {
      std::ostringstream err;
      EXPECT_EQ(encode ? WriteImageCommand(Path("A.DAT"), Path(node), true, out_, err)
                       : DecodeImageCommand(Path("a.img"), Path(node), true, out_, err),
                1);
      EXPECT_EQ(err.str(), "veldaru: " + Path(node) + ": is not a regular file; nothing written\n");
      EXPECT_EQ(dir_.NodeOf(node), before);
    }
  }
  EXPECT_TRUE(out_.str().empty());
}

TEST_F(ImageCommandsTest, TheCheckNamesTheOffendingChannel) {
  ProgrammingData data = Vhf();
  data.layout.groupCount = 2;
  // Record 14 is the second channel of group 2, as group 1 takes records 1 to 12.
  data.channel[14].rxFrequency = 150.00625;
  // Tips the count towards one step: 2.5 kHz now fits three of the four frequencies and 6.25 kHz
  // two, so record 14 is the odd one out. With 150.0 left here each step would fit three, and the
  // channel to blame would be a matter of how ties are settled.
  data.channel[1].rxFrequency = 150.005;
  WriteFile("G.DAT", WriteDataFile(data));
  std::ostringstream err;
  EXPECT_EQ(WriteImageCommand(Path("G.DAT"), Path("g.img"), false, out_, err), 1);
  EXPECT_NE(err.str().find("group 2, channel 2"), std::string::npos) << err.str();
}

// The check alone: the step found, or the same refusal as the image command.
TEST_F(ImageCommandsTest, CheckSaysTheReferenceStepOrWhyNot) {
  WriteFile("A.DAT", WriteDataFile(Vhf()));
  ProgrammingData mixed = Vhf();
  mixed.channel[2].rxFrequency = 150.00625;
  WriteFile("MIXED.DAT", WriteDataFile(mixed));
  std::ostringstream out, err;
  EXPECT_EQ(CheckCommand(Path("A.DAT"), out, err), 0) << err.str();
  EXPECT_EQ(out.str(),
            Path("A.DAT") + ": the data can be programmed; common reference step 2.5 kHz\n");
  // Empties the stream, so the comparison after the refused check sees what that call wrote and
  // not the step reported before.
  out.str("");
  EXPECT_EQ(CheckCommand(Path("MIXED.DAT"), out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("the frequencies have no common reference step"), std::string::npos);
}

// The screens' alerts are lines of a box; on the command line each refusal is one plain
// sentence with the place it is in.
TEST_F(ImageCommandsTest, EachRefusalOfTheCheckIsOnePlainSentence) {
  // Returns a changed copy of the VHF set, so each case differs from valid data in its own lambda
  // alone and no case affects the next.
  const auto with = [](auto change) {
    ProgrammingData data = Vhf();
    change(data);
    return data;
  };
  const struct {
    ProgrammingData data;
    const char* says;
  } cases[] = {
      {ProgrammingData{}, "At least one channel must be programmed"},
      {with([](ProgrammingData& d) { d.channel[2].rxFrequency = 600.0; }),
       "RX frequency is out of range [138-175] MHz (group 1, channel 2, record 2)"},
      {with([](ProgrammingData& d) { d.channel[1].rxTone = 99; }),
       "the RX tone or DCS code is none of the radio's (group 1, channel 1, record 1)"},
      {with([](ProgrammingData& d) {
         // The base set gives channel 2 no transmit frequency, so the case adds one, equal to the
         // receive frequency and on the 2.5 kHz raster; the tone is then the one thing wrong.
         d.channel[2].txFrequency = 151.0125;
         d.channel[2].txToneType = kCtcss;
         d.channel[2].txTone = 99;
       }),
       "the TX tone or DCS code is none of the radio's (group 1, channel 2, record 2)"},
      {with([](ProgrammingData& d) { d.channel[2].rxFrequency = 150.00625; }),
       "the frequencies have no common reference step (2.5, 5, 6.25, 12.5 or 25 kHz); the "
       "first off the step that fits the most is in group 1, channel 2, record 2"},
      {with([](ProgrammingData& d) { d.channel[150].rxFrequency = 150.00625; }),
       "record 150, after the channels in use, holds a frequency off the common reference "
       "step; confirm the number of groups (Grp/Ch) to clear it"},
  };
  for (const auto& c : cases) {
    const Outcome<CheckedData> checked = CheckedDataOf(c.data);
    EXPECT_FALSE(checked);
    // Compares the whole text, where the tests above search for a part, so an added line break or
    // a missing place fails here.
    EXPECT_EQ(checked.Why(), c.says);
  }
}

}  // namespace
}  // namespace veldaru
