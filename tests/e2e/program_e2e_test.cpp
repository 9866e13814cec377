// The built program on a real terminal (tmux): start-up and the display mode, Save and
// Load, a refused file, the exit question; and the image commands of its command line.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "e2e/tmux_session.h"
#include "files/data_file.h"
#include "files/temp_directory.h"
#include "radio_image/radio_image.h"

namespace veldaru::e2e {
namespace {

// Drives the built program through tmux by sending keys and waiting for text on the screen, then
// looks at the files it left and at the terminal after it ended. Sessions started by the fixture
// run in its one temporary directory, so a file saved in one session is there for the next and for
// the test to read. Each key that opens a box is followed by a wait for that box where the next
// keys depend on it. The command line test at the end uses no terminal and so also runs without
// tmux.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  std::unique_ptr<TmuxSession> Start() {
    return std::make_unique<TmuxSession>(BuiltProgram("veldaru"), dir.path());
  }
  // Waits for the opening box and answers it with Enter (the mode in force).
  std::unique_ptr<TmuxSession> StartPastOpeningBox() {
    // EXPECT is used here because ASSERT returns without a value and does not compile in a
    // function that returns one. A failed start is thus recorded and the calling test goes on.
    auto program = Start();
    EXPECT_TRUE(program->WaitFor("Running this software on")) << program->LastScreen();
    program->Keys({"Enter"});
    EXPECT_TRUE(program->WaitFor("Alt= Menu")) << program->LastScreen();
    return program;
  }
  static void ExpectEndedWithTerminalRestored(TmuxSession& program, const char* status) {
    // The exit status must be waited for first, as only the screen after the end tells the state
    // of the terminal. ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(program.WaitFor(status)) << program.LastScreen();
    const std::string& screen = program.LastScreen();
    EXPECT_EQ(screen.find("-icanon"), std::string::npos) << screen;
    // The blank after -echo keeps other settings that begin the same way, such as -echonl or
    // -echoprt, from matching.
    EXPECT_EQ(screen.find("-echo "), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Alt= Menu"), std::string::npos) << screen;
  }
  TempDirectory dir;
};

TEST_F(ProgramTest, FirstStartOffersMonochromeAndColourIsKeptForTheNextStart) {
  {
    // The inner block ends the first session before the second one starts, so the second can know
    // the mode only from what was kept in the directory.
    auto program = Start();
    ASSERT_TRUE(program->WaitFor("Running this software on")) << program->LastScreen();
    // The box's buttons, once it is drawn whole.
    EXPECT_TRUE(program->WaitFor("Monochrome     Color")) << program->LastScreen();
    // Nothing may be written before the box is answered.
    EXPECT_TRUE(dir.Entries().empty());
    // Tab moves from Monochrome, the first button, to Color, and Enter takes it. This is the
    // choice that ends up as -1 in DISPLAY.CFG.
    program->Keys({"Tab", "Enter"});
    ASSERT_TRUE(program->WaitFor("Alt= Menu"));
    program->Keys({"C-x", "Enter"});
    ExpectEndedWithTerminalRestored(*program, "[exit 0]");
  }
  EXPECT_EQ(dir.Get("DISPLAY.CFG"), "-1 \r\n");
  auto again = Start();
  ASSERT_TRUE(again->WaitFor("Running this software on")) << again->LastScreen();
  // The buttons have changed places: the mode kept from the last start now comes first, so a plain
  // Enter keeps it.
  EXPECT_TRUE(again->WaitFor("Color     Monochrome")) << again->LastScreen();
}

TEST_F(ProgramTest, SaveWritesTheFileAndLoadReadsItBack) {
  auto program = StartPastOpeningBox();
  program->Keys({"F2"});
  ASSERT_TRUE(program->WaitFor("SAVE DATA UNDER FILE NAME")) << program->LastScreen();
  program->Type("test");
  program->Keys({"Enter"});
  ASSERT_TRUE(program->WaitFor("Alt= Menu"));
  WaitUntil([&] { return dir.Entries().count("TEST.DAT") > 0; }, 2000);
  // Nothing was changed before saving, so the file must equal the one written from default data,
  // byte for byte.
  EXPECT_EQ(dir.Get("TEST.DAT"), WriteDataFile(ProgrammingData{}));

  program->Keys({"M-r", "v"});  // the VHF band, which loading the UHF file undoes
  program->Keys({"F4"});
  ASSERT_TRUE(program->WaitFor("TEST.DAT")) << program->LastScreen();
  program->Keys({"Enter"});
  // Opens the menu again to see which band is marked. The name UHF alone does not tell that, so
  // the check mark is looked for together with it.
  program->Keys({"M-r"});
  ASSERT_TRUE(program->WaitFor("UHF")) << program->LastScreen();
  EXPECT_NE(program->LastScreen().find("√ UHF"), std::string::npos) << program->LastScreen();
}

TEST_F(ProgramTest, AFileOfAnotherRadioIsRefused) {
  dir.Put("OTHER.DAT", "XR300\r\n 1 \r\n");
  auto program = StartPastOpeningBox();
  program->Keys({"F4"});
  ASSERT_TRUE(program->WaitFor("OTHER.DAT")) << program->LastScreen();
  program->Keys({"Enter"});
  EXPECT_TRUE(program->WaitFor("This is not data file of ZQ118 radio")) << program->LastScreen();
}

TEST_F(ProgramTest, ExitAsksFirstAndRestoresTheTerminal) {
  auto program = StartPastOpeningBox();
  program->Keys({"C-x"});
  ASSERT_TRUE(program->WaitFor("Do you really want to go back to DOS ?"));
  program->Keys({"Tab", "Enter"});  // Cancel
  ASSERT_TRUE(program->WaitFor("Alt= Menu"));
  EXPECT_TRUE(program->WaitGone("Do you really want")) << program->LastScreen();
  EXPECT_EQ(program->LastScreen().find("Do you really want"), std::string::npos);
  program->Keys({"C-x", "Enter"});
  ExpectEndedWithTerminalRestored(*program, "[exit 0]");
}

TEST_F(ProgramTest, ATerminationSignalInADialogEndsTheProgram) {
  auto program = StartPastOpeningBox();
  program->Keys({"F2"});
  ASSERT_TRUE(program->WaitFor("SAVE DATA UNDER FILE NAME"));
  // SIGTERM is signal 15, and a program ended by it is reported as 128 + 15 = 143. The signal
  // comes while the dialog waits for a name, so the dialog must give way too.
  program->Signal(SIGTERM);
  ExpectEndedWithTerminalRestored(*program, "[exit 143]");
}

// A window too small for the screen shows the notice, whatever LINES and COLUMNS left
// in the environment say; Ctrl-X twice there leaves, the terminal restored.
TEST_F(ProgramTest, AWindowTooSmallShowsTheNoticeAndCtrlXTwiceLeaves) {
  // The window is 60 x 20 while the environment claims 80 x 25. A program that believed the
  // environment would find room for its 80 x 24 screen and show no notice.
  TmuxSession program("LINES=25 COLUMNS=80 " + BuiltProgram("veldaru"), dir.path(), 60, 20);
  ASSERT_TRUE(program.WaitFor("VELDARU/V needs 80 x 24 or more.")) << program.LastScreen();
  program.Keys({"C-x"});
  ASSERT_TRUE(program.WaitFor("Leave VELDARU/V without saving?")) << program.LastScreen();
  program.Keys({"C-x"});
  ExpectEndedWithTerminalRestored(program, "[exit 0]");
}

// A terminal type without cursor addressing is refused as an unknown one is, instead of
// a blank screen with the program running blind.
TEST_F(ProgramTest, ATerminalThatCannotShowTheScreenIsRefused) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    TmuxSession program(std::string("TERM=") + term + " " + BuiltProgram("veldaru"), dir.path());
    ASSERT_TRUE(program.WaitFor("[exit 1]")) << program.LastScreen();
    EXPECT_NE(program.LastScreen().find(
                  "veldaru: The terminal type is unknown or cannot show the screen (see TERM)."),
              std::string::npos)
        << program.LastScreen();
  }
}

int RunProgram(const std::string& args) {
  // Standard error is dropped here, so only the status can be checked. Arguments may still
  // redirect standard output themselves, as --version does.
  const int status = std::system((BuiltProgram("veldaru") + " " + args + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramCommandLine, VersionUsageAndTheImageCommands) {
  TempDirectory dir;
  ProgrammingData data;
  data.channel[1].rxFrequency = 450.0125;
  data.channel[1].txFrequency = 455.0125;
  dir.Put("A.DAT", WriteDataFile(data));
  EXPECT_EQ(RunProgram("--version >/dev/null"), 0);
  EXPECT_EQ(RunProgram("--bogus"), 2);
  EXPECT_EQ(RunProgram("image " + dir.Path("A.DAT") + " " + dir.Path("a.img")), 0);
  EXPECT_EQ(dir.Get("a.img").size(), static_cast<std::size_t>(kImageBytes));
  // Goes round from A.DAT to a.img to B.DAT to b.img. The two images are compared at the end, so
  // what the radio would get must survive the decoding unchanged.
  EXPECT_EQ(RunProgram("decode " + dir.Path("a.img") + " " + dir.Path("B.DAT")), 0);
  EXPECT_EQ(dir.Get("B.DAT").substr(0, 7), "ZQ118\r\n");
  // The same decode again must fail with 1, because B.DAT now exists and is not overwritten.
  EXPECT_EQ(RunProgram("decode " + dir.Path("a.img") + " " + dir.Path("B.DAT")), 1);
  EXPECT_EQ(RunProgram("image " + dir.Path("B.DAT") + " " + dir.Path("b.img")), 0);
  EXPECT_EQ(dir.Get("b.img"), dir.Get("a.img"));
}

}  // namespace
}  // namespace veldaru::e2e
