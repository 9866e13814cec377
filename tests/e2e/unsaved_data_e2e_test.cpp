// The built program on a real terminal (tmux): a channel edited and the program left
// without saving keeps the data in the state directory and says where, however it is left
// (Exit, a stop signal, hang-ups in a row, the terminal of the shell it was started from
// closed); a program left without an edit keeps nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "e2e/tmux_session.h"
#include "files/data_file.h"
#include "files/temp_directory.h"
#include "files/unsaved_data.h"
#include "platform/state_files.h"

namespace veldaru::e2e {
namespace {

class UnsavedDataProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    // Wide enough for the line that names the file to stand on one row.
    program_ = std::make_unique<TmuxSession>(Command(), dir.path(), 160, 25);
    ASSERT_TRUE(program_->WaitFor("Running this software on")) << program_->LastScreen();
    program_->Keys({"Enter"});
    ASSERT_TRUE(program_->WaitFor("Alt= Menu")) << program_->LastScreen();
  }
  // Channel 1 of group 1 on 451.125 MHz, entered in the CHANNEL DATA editor, which is
  // left open at channel 2 when leaveOpen.
  std::string Command() const {
    return "XDG_STATE_HOME=" + dir.Path("state") + " " + BuiltProgram("veldaru");
  }
  void EditAChannel(bool leaveOpen = false) {
    program_->Keys({"F8"});
    ASSERT_TRUE(program_->WaitFor("GROUP 1")) << program_->LastScreen();
    program_->Keys({"Enter"});
    ASSERT_TRUE(program_->WaitFor("CHANNEL DATA")) << program_->LastScreen();
    program_->Type("451125");
    program_->Keys({"Down", "NPage"});
    ASSERT_TRUE(program_->WaitFor("CHANNEL 2")) << program_->LastScreen();
    if (leaveOpen) return;
    program_->Keys({"Escape"});
    ASSERT_TRUE(program_->WaitFor("GROUP 1")) << program_->LastScreen();
    program_->Keys({"Escape"});
  }
  void ExitWithYes() {
    program_->Keys({"C-x"});
    ASSERT_TRUE(program_->WaitFor("go back to DOS")) << program_->LastScreen();
    program_->Keys({"Enter"});
  }
  std::vector<std::string> Kept() const {
    return KeptFiles(dir.Path("state/veldaru/unsaved"), kUnsavedDataExtension);
  }
  // The one file kept, said on the screen after the program ended with status.
  void ExpectTheEditKept(const char* status) {
    ASSERT_TRUE(program_->WaitFor(status)) << program_->LastScreen();
    const std::vector<std::string> kept = Kept();
    ASSERT_EQ(kept.size(), 1u) << program_->LastScreen();
    EXPECT_NE(program_->LastScreen().find("Unsaved changes kept in " + kept[0] + "\n"),
              std::string::npos)
        << program_->LastScreen();
    const DataFileResult read = ParseDataFile(dir.Get(kept[0].substr(dir.path().size() + 1)));
    ASSERT_EQ(read.status, kDataFileLoaded);
    EXPECT_DOUBLE_EQ(read.data.channel[1].rxFrequency, 451.125);
    EXPECT_DOUBLE_EQ(read.data.channel[2].rxFrequency, 0.0);
  }

  TempDirectory dir;
  std::unique_ptr<TmuxSession> program_;
};

TEST_F(UnsavedDataProgram, AnEditLeftWithExitIsKept) {
  EditAChannel();
  ExitWithYes();
  ExpectTheEditKept("[exit 0]");
}

// At the main loop, and in the middle of a dialog.
TEST_F(UnsavedDataProgram, AnEditLeftByAStopSignalIsKept) {
  EditAChannel();
  program_->Signal(SIGTERM);
  ExpectTheEditKept("[exit 143]");
}

TEST_F(UnsavedDataProgram, AnEditLeftByAHangUpInADialogIsKept) {
  EditAChannel(true);
  program_->Signal(SIGHUP);
  ExpectTheEditKept("[exit 129]");
}

// The second hang-up of a closed terminal comes while the first one's data is kept.
TEST_F(UnsavedDataProgram, HangUpsInARowKeepTheEdit) {
  EditAChannel();
  program_->SignalUntilGone(SIGHUP);
  ExpectTheEditKept("[exit 129]");
}

TEST_F(UnsavedDataProgram, NothingIsKeptWithoutAnEdit) {
  ExitWithYes();
  ASSERT_TRUE(program_->WaitFor("[exit 0]")) << program_->LastScreen();
  EXPECT_EQ(program_->LastScreen().find("Unsaved"), std::string::npos) << program_->LastScreen();
  EXPECT_TRUE(Kept().empty());
}

// Saved data is no longer unsaved.
TEST_F(UnsavedDataProgram, NothingIsKeptOfDataSaved) {
  EditAChannel();
  program_->Keys({"F2"});
  ASSERT_TRUE(program_->WaitFor("SAVE DATA UNDER FILE NAME")) << program_->LastScreen();
  program_->Type("edited");
  program_->Keys({"Enter"});
  ASSERT_TRUE(program_->WaitFor("Alt= Menu")) << program_->LastScreen();
  WaitUntil([&] { return dir.Entries().count("EDITED.DAT") > 0; }, 2000);
  ExitWithYes();
  ASSERT_TRUE(program_->WaitFor("[exit 0]")) << program_->LastScreen();
  EXPECT_EQ(dir.Entries().count("EDITED.DAT"), 1u);
  EXPECT_TRUE(Kept().empty());
}

// The program started from an interactive shell, as a technician starts it, and the
// terminal closed: the shell passes its hang-up on, and the terminal sends its own.
class UnsavedDataFromAShell : public UnsavedDataProgram {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "no bash";
    program_ =
        std::make_unique<TmuxSession>("exec bash --norc --noprofile -i", dir.path(), 160, 25);
    ASSERT_TRUE(program_->WaitFor("bash-")) << program_->LastScreen();
    program_->Type(Command());
    program_->Keys({"Enter"});
    ASSERT_TRUE(program_->WaitFor("Running this software on")) << program_->LastScreen();
    program_->Keys({"Enter"});
    ASSERT_TRUE(program_->WaitFor("Alt= Menu")) << program_->LastScreen();
  }
};

TEST_F(UnsavedDataFromAShell, ClosingTheTerminalKeepsTheEdit) {
  EditAChannel();
  program_->Close();
  ASSERT_TRUE(WaitUntil([&] { return Kept().size() == 1; }, 5000));
  const DataFileResult read = ParseDataFile(dir.Get(Kept()[0].substr(dir.path().size() + 1)));
  ASSERT_EQ(read.status, kDataFileLoaded);
  EXPECT_DOUBLE_EQ(read.data.channel[1].rxFrequency, 451.125);
}

}  // namespace
}  // namespace veldaru::e2e
