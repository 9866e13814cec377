// The built program on a real terminal (tmux): two channels with tones entered in the
// CHANNEL DATA editor and saved, the data file holding them line by line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/tmux_session.h"
#include "files/data_file.h"
#include "files/temp_directory.h"

namespace veldaru::e2e {
namespace {

// The 14 lines of a channel record in the data file, each ended by CR LF.
std::string RecordLines(const std::string& mhz, int toneType, int tone) {
  const std::string t = " " + std::to_string(toneType) + " ";
  const std::string c = " " + std::to_string(tone) + " ";
  std::string lines;
  for (const std::string& line :
       {" " + mhz + " ", " " + mhz + " ", t, t, c, c, std::string(" 1 "), std::string(" 1 "),
        std::string(" 1 "), std::string(" 1 "), std::string(" 1 "), std::string(33, ' '),
        std::string(" 1 "), std::string(4, ' ')}) {
    lines += line + "\r\n";
  }
  return lines;
}

TEST(ChannelDataProgram, TwoChannelsWithTonesEnteredAndSaved) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TempDirectory dir;
  auto program = std::make_unique<TmuxSession>(BuiltProgram("veldaru"), dir.path());
  ASSERT_TRUE(program->WaitFor("Running this software on")) << program->LastScreen();
  program->Keys({"Enter"});
  ASSERT_TRUE(program->WaitFor("Alt= Menu")) << program->LastScreen();

  program->Keys({"F8"});
  ASSERT_TRUE(program->WaitFor("GROUP 1")) << program->LastScreen();
  program->Keys({"Enter"});
  ASSERT_TRUE(program->WaitFor("CHANNEL DATA")) << program->LastScreen();
  // Channel 1: 451.125 MHz, CTCSS 69.4 Hz; TX takes both on leaving the RX fields.
  program->Type("451125");
  program->Keys({"Down"});
  program->Type("+");
  program->Keys({"Right"});
  program->Type("+");
  program->Keys({"Down"});
  ASSERT_TRUE(program->WaitFor("TX Tone  [+/-] :  69.4")) << program->LastScreen();
  program->Keys({"NPage"});
  ASSERT_TRUE(program->WaitFor("CHANNEL 2")) << program->LastScreen();
  // Channel 2: 452.5 MHz, DCS INVERT 025.
  program->Type("4525");
  program->Keys({"Down"});
  program->Type("++");
  program->Keys({"Right"});
  program->Type("+");
  program->Keys({"Down"});
  ASSERT_TRUE(program->WaitFor("DCS Code [+/-] :  25")) << program->LastScreen();
  program->Keys({"NPage"});
  ASSERT_TRUE(program->WaitFor("CHANNEL 3")) << program->LastScreen();
  program->Keys({"Escape"});
  ASSERT_TRUE(program->WaitFor("GROUP 1")) << program->LastScreen();
  program->Keys({"Escape"});

  program->Keys({"F2"});
  ASSERT_TRUE(program->WaitFor("SAVE DATA UNDER FILE NAME")) << program->LastScreen();
  program->Type("two");
  program->Keys({"Enter"});
  WaitUntil([&] { return dir.Entries().count("TWO.DAT") > 0; }, 2000);
  ASSERT_EQ(dir.Entries().count("TWO.DAT"), 1u) << program->LastScreen();

  const std::string file = dir.Get("TWO.DAT");
  const std::string defaults = WriteDataFile(ProgrammingData{});
  // The 33 lines before the channels, the two channels entered, then ten cleared ones.
  std::size_t header = 0;
  for (int line = 0; line < 33; ++line) header = defaults.find("\r\n", header) + 2;
  const std::size_t record = RecordLines("0", 1, 1).size();
  const std::string expected = defaults.substr(0, header) + RecordLines("451.125", 2, 2) +
                               RecordLines("452.5", 3, 2) + defaults.substr(header + 2 * record);
  EXPECT_EQ(file, expected);
  const std::string entered = RecordLines("451.125", 2, 2) + RecordLines("452.5", 3, 2);
  EXPECT_EQ(file.substr(header, entered.size()), entered);
}

}  // namespace
}  // namespace veldaru::e2e
