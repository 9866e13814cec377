// The bash completion as a user has it: an interactive bash in tmux that sources it,
// keys typed and Tab pressed. Bash splits a word at a colon, which only a real bash
// shows: --printer file:PATH completes the path all the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "e2e/tmux_session.h"
#include "files/temp_directory.h"

namespace veldaru::e2e {
namespace {

class BashCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "no bash";
    std::filesystem::create_directory(dir_.Path("reports"));
    dir_.Put("reports/FLEET.DAT", "");
    bash_ = std::make_unique<TmuxSession>("exec bash --norc --noprofile -i", dir_.path(), 120, 20);
    ASSERT_TRUE(bash_->WaitFor("bash-")) << bash_->LastScreen();
    bash_->Type(std::string("source ") + VELDARU_SOURCE_DIR + "/completion/veldaru; clear");
    bash_->Keys({"Enter"});
    ASSERT_TRUE(bash_->WaitGone("source")) << bash_->LastScreen();
  }
  // The line typed, then Tab: the line as the completion leaves it (a | typed after the
  // Tab shows where the completion ended, and the blank it may add).
  void ExpectCompleted(const std::string& typed, const std::string& completed) {
    SCOPED_TRACE(typed);
    bash_->Keys({"C-u"});
    bash_->Type(typed);
    bash_->Keys({"Tab"});
    bash_->Type("|");
    EXPECT_TRUE(bash_->WaitFor("# " + completed + "|\n", 3000)) << bash_->LastScreen();
  }
  TempDirectory dir_;
  std::unique_ptr<TmuxSession> bash_;
};

TEST_F(BashCompletion, CompletesAFileAfterTheColonOfFile) {
  ExpectCompleted("veldaru --printer file:", "veldaru --printer file:reports/");
  ExpectCompleted("veldaru --printer file:re", "veldaru --printer file:reports/");
  ExpectCompleted("veldaru --printer file:reports/F", "veldaru --printer file:reports/FLEET.DAT");
}

TEST_F(BashCompletion, CompletesCommandsAndDataFiles) {
  ExpectCompleted("veldaru progr", "veldaru program ");
  ExpectCompleted("veldaru program reports/F", "veldaru program reports/FLEET.DAT");
}

}  // namespace
}  // namespace veldaru::e2e
