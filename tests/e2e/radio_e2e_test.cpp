// The built program on a real terminal (tmux) against the simulated radio at the real
// pace: a Program stopped with Esc after its first pass, and a Read whose data is then
// saved.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "e2e/tmux_session.h"
#include "files/data_file.h"
#include "files/image_backups.h"
#include "files/temp_directory.h"
#include "support/radio_sim.h"

namespace veldaru::e2e {
namespace {

using veldaru::testing::RadioSim;

// A pass at the real pace takes 96 s to program and about a minute to read.
constexpr int kPassMs = 130000;

// Runs the built program against a simulated radio whose device is given as --com1, once to
// program it and once to read it. The simulator is made before the program in each test, so it
// also outlives it, and in the programming test its own report lines tell what reached the radio.
// The state directory lies inside the temporary one, where the tests then look for the one image
// kept of each transfer. The last test needs neither tmux nor a simulator and checks how unusable
// ports are refused.
class RadioE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  std::unique_ptr<TmuxSession> Start(const RadioSim& sim) {
    auto program =
        std::make_unique<TmuxSession>("XDG_STATE_HOME=" + dir.Path("state") + " " +
                                          BuiltProgram("veldaru") + " --com1 " + sim.Device(),
                                      dir.path());
    EXPECT_TRUE(program->WaitFor("Running this software on")) << program->LastScreen();
    program->Keys({"Enter"});
    EXPECT_TRUE(program->WaitFor("Alt= Menu")) << program->LastScreen();
    return program;
  }
  TempDirectory dir;
};

TEST_F(RadioE2eTest, ProgramOnePassThenEsc) {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.channel[1].rxFrequency = 450.0125;
  data.channel[1].txFrequency = 455.0125;
  dir.Put("TEST.DAT", WriteDataFile(data));
  RadioSim sim({});
  // Checked before the start, as an empty name would leave --com1 without its argument.
  ASSERT_FALSE(sim.Device().empty());
  auto program = Start(sim);
  program->Keys({"F4"});
  ASSERT_TRUE(program->WaitFor("TEST.DAT")) << program->LastScreen();
  program->Keys({"Enter"});
  program->Keys({"F6"});
  ASSERT_TRUE(program->WaitFor("1. Turn On the ZQ118 radio.")) << program->LastScreen();
  program->Keys({"Enter"});
  ASSERT_TRUE(program->WaitFor("< ESC: Abort >")) << program->LastScreen();
  ASSERT_TRUE(program->WaitFor("Pass 1 of 7 [")) << program->LastScreen();
  // The limit of 130 s leaves 34 s over the 96 s a pass takes. The whole line is compared, so a
  // pass that arrived complete but malformed fails as well.
  EXPECT_EQ(sim.WaitFor("pass 1 complete", kPassMs), "pass 1 complete: well-formed") << sim.Lines();
  ASSERT_TRUE(program->WaitFor("Pass 2 of 7 [")) << program->LastScreen();
  // Esc is sent only once pass 2 is on the screen, so that one full pass has gone out and the stop
  // falls inside the second.
  program->Keys({"Escape"});
  ASSERT_TRUE(program->WaitFor("If the LED is blinking, programming was successful."))
      << program->LastScreen();
  const std::string closed = sim.WaitFor("port closed");
  // rfind from position 0 tests only how the line begins. What follows "after" depends on when Esc
  // took effect, so it is not compared.
  EXPECT_EQ(closed.rfind("port closed: 1 complete pass, well-formed, pass 2 cut short after ", 0),
            0u)
      << sim.Lines();
  // The first Enter closes the message, Ctrl-X brings up the exit question and the second Enter
  // agrees to it.
  program->Keys({"Enter", "C-x", "Enter"});
  ASSERT_TRUE(program->WaitFor("[exit 0]")) << program->LastScreen();
  const std::vector<std::string> kept = KeptImages(dir.Path("state/veldaru/images"));
  // One image is kept for the whole command, not one for each pass begun, and stopping with Esc
  // does not lose it.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(kept[0].find("-sent-ZQ118-UHF.img"), std::string::npos) << kept[0];
}

TEST_F(RadioE2eTest, ReadThenSaveTheRadiosData) {
  RadioSim sim({"--monitor"});
  ASSERT_FALSE(sim.Device().empty());
  auto program = Start(sim);
  program->Keys({"F7"});
  ASSERT_TRUE(program->WaitFor("turning on the ZQ118 radio.")) << program->LastScreen();
  program->Keys({"Enter"});
  ASSERT_TRUE(program->WaitFor("....Reading....")) << program->LastScreen();
  ASSERT_TRUE(program->WaitFor("%", 20000)) << program->LastScreen();  // bytes are arriving
  // The read is over when the wait window has gone.
  ASSERT_TRUE(program->WaitGone("....Reading....", kPassMs)) << program->LastScreen();
  program->Keys({"F2"});
  ASSERT_TRUE(program->WaitFor("SAVE DATA UNDER FILE NAME")) << program->LastScreen();
  program->Type("read");
  program->Keys({"Enter"});
  // ASSERT stops the test here if no file appears, since the checks below would otherwise work on
  // data that was never saved.
  ASSERT_TRUE(WaitUntil([&] { return dir.Entries().count("READ.DAT") > 0; }, 5000));
  const DataFileResult saved = ParseDataFile(dir.Get("READ.DAT"));
  // The frequencies are compared exactly, with no tolerance: the decimal text in the file must
  // give the same double as the literal here. Channel 4 at 0.0 shows that nothing was filled in
  // after the third channel.
  EXPECT_EQ(saved.data.channel[1].rxFrequency, 450.0125);
  EXPECT_EQ(saved.data.channel[1].txFrequency, 455.0125);
  EXPECT_EQ(saved.data.channel[2].rxFrequency, 451.5);
  EXPECT_EQ(saved.data.channel[3].rxFrequency, 460.25);
  EXPECT_EQ(saved.data.channel[4].rxFrequency, 0.0);
  const std::vector<std::string> kept = KeptImages(dir.Path("state/veldaru/images"));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(kept[0].find("-received-ZQ118-UHF.img"), std::string::npos) << kept[0];
}

TEST(RadioCommandLine, APortNamedForADeviceThatIsNotThereIsRefused) {
  TempDirectory dir;
  // An ordinary file, which exists but is no device, so its message must differ from that for a
  // name that is not there.
  dir.Put("plain", "x");
  const struct {
    std::string port;
    std::string says;
  } cases[] = {
      {"/dev/veldaru-none", "no such serial device"},
      {dir.Path("plain"), "is not a serial device"},
  };
  for (const auto& c : cases) {
    // The message goes to standard error, so it is joined to the output that popen reads. Input
    // from /dev/null keeps the program from waiting for keys at the tester's terminal.
    const std::string run = BuiltProgram("veldaru") + " --com1 " + c.port + " </dev/null 2>&1";
    FILE* out = popen(run.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char line[200] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    // pclose waits for the program to end and returns its wait status, from which the exit code is
    // taken.
    EXPECT_EQ(WEXITSTATUS(pclose(out)), 1);
    EXPECT_EQ(std::string(line),
              "veldaru: " + c.port + ": " + c.says + " (ls -l /dev/serial/by-id/)\n");
  }
}

}  // namespace
}  // namespace veldaru::e2e
