// The simulated radio as a newcomer starts it: a --save-dir that is missing is made
// before the first pass (one that cannot be is refused at once); it names itself as it
// was started and gives its version.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/temp_directory.h"
#include "support/radio_sim.h"

namespace veldaru {
namespace {

struct Ran {
  int status = -1;
  std::string said;  // standard output and error
};

Ran RunShell(const std::string& command) {
  Ran ran;
  FILE* out = popen((command + " 2>&1").c_str(), "r");
  if (out == nullptr) return ran;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) ran.said.append(chunk, n);
  const int status = pclose(out);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

const std::string kSim = std::string(VELDARU_BINARY_DIR) + "/radio-sim";

TEST(RadioSimTool, AMissingSaveDirectoryIsMadeBeforeTheFirstPass) {
  TempDirectory dir;
  testing::RadioSim sim({"--save-dir", dir.Path("radio/today")});
  ASSERT_FALSE(sim.Device().empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path("radio/today")));
}

TEST(RadioSimTool, ASaveDirectoryThatCannotBeMadeIsRefusedAtOnce) {
  TempDirectory dir;
  dir.Put("file", "");
  const Ran ran = RunShell(kSim + " --save-dir " + dir.Path("file/radio"));
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.said, "radio-sim: --save-dir " + dir.Path("file/radio") + ": Not a directory\n");
}

TEST(RadioSimTool, NamesItselfAsStartedAndGivesItsVersion) {
  TempDirectory dir;
  ASSERT_EQ(symlink(kSim.c_str(), dir.Path("veldaru-radio-sim").c_str()), 0);
  const Ran version = RunShell(dir.Path("veldaru-radio-sim") + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.said, "veldaru-radio-sim (VELDARU/V " VELDARU_VERSION ")\n");
  const Ran wrong = RunShell(dir.Path("veldaru-radio-sim") + " --no-such-option");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.said.starts_with("Usage: veldaru-radio-sim [--monitor]")) << wrong.said;
  EXPECT_NE(wrong.said.find("\n                         [--silent]"), std::string::npos)
      << wrong.said;
}

}  // namespace
}  // namespace veldaru
