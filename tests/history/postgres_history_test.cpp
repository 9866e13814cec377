// The history on a shop's PostgreSQL server: a throw-away server of the test's own
// (scripts/scratch_postgres.sh), two benches (the program run with a state directory
// each) writing to it, `veldaru history` reading it back, and the record kept in a
// bench's own file while the server was down sent with --push.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "command_line/history_command.h"
#include "files/temp_directory.h"
#include "history/history_recorder.h"
#include "history/postgres_history.h"
#include "history/sqlite_history.h"
#include "radio_image/radio_image.h"
#include "support/fixtures.h"
#include "support/radio_sim.h"

namespace veldaru {
namespace {

// The script's output (its first line) and exit status.
std::pair<std::string, int> Script(const std::string& command, const std::string& dir) {
  const std::string line = std::string(VELDARU_SOURCE_DIR) + "/scripts/scratch_postgres.sh " +
                           command + " " + dir + " 2>&1";
  FILE* p = popen(line.c_str(), "r");
  std::string out;
  char buffer[512];
  while (p != nullptr && std::fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
  const int status = p != nullptr ? pclose(p) : -1;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class PostgresHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veldaru-pg-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    server_ = pattern;
    const auto [url, status] = Script("start", server_);
    if (status == 77) GTEST_SKIP() << url;
    ASSERT_EQ(status, 0) << url;
    url_ = url;
    started_ = true;
  }
  void TearDown() override {
    if (started_) Script("stop", server_);
    if (!server_.empty()) std::filesystem::remove_all(server_);
  }

  std::vector<std::string> ServerFiles(const HistoryFilter& filter) {
    std::string why;
    const std::unique_ptr<PostgresHistory> server = PostgresHistory::Connect(url_, why);
    EXPECT_TRUE(server) << why;
    std::vector<TransferRecord> found;
    std::vector<std::string> files;
    if (server && server->Find(filter, found, why)) {
      for (const TransferRecord& r : found) files.push_back(r.dataFile);
    }
    return files;
  }

  std::string server_;
  std::string url_;
  bool started_ = false;
  TempDirectory benches_;
};

// What a run of the program gave: its exit status, standard output and standard error.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// veldaru ARGS as a bench runs it: its own state directory (its own local file).
ProgramRun Veldaru(const std::string& bench, const std::string& args, const TempDirectory& dir) {
  const std::string errFile = dir.Path("err.txt");
  const std::string line = "XDG_STATE_HOME=" + dir.Path(bench) +
                           " " VELDARU_BINARY_DIR "/veldaru " + args + " 2>" + errFile;
  ProgramRun run;
  FILE* p = popen(line.c_str(), "r");
  char buffer[4096];
  while (p != nullptr && std::fgets(buffer, sizeof buffer, p) != nullptr) run.out += buffer;
  const int status = p != nullptr ? pclose(p) : -1;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = dir.Get("err.txt");
  return run;
}

TEST_F(PostgresHistoryTest, TwoBenchesWriteOneHistoryAndPushWhatTheServerMissed) {
  // Each bench reads a radio of its own into a data file, its record going to the server.
  const RadioImage image = EncodeImage(testing::StartUpData(), 6.25);
  benches_.Put("radio.img", std::string(image.begin(), image.end()));
  const auto read = [&](const std::string& bench, const std::string& file) {
    testing::RadioSim radio({"--monitor", "--image", benches_.Path("radio.img"), "--tick-us",
                             std::to_string(testing::kProgramTickUs)});
    return Veldaru(
        bench,
        "read " + benches_.Path(file) + " --port " + radio.Device() + " --history '" + url_ + "'",
        benches_);
  };
  for (const auto& [bench, file] : {std::pair{"bench-1", "ONE.DAT"}, {"bench-2", "TWO.DAT"}}) {
    const ProgramRun run = read(bench, file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("history"), std::string::npos) << run.err;
  }
  const ProgramRun listed = Veldaru("bench-1", "history --history '" + url_ + "'", benches_);
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("TWO.DAT        read\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("ONE.DAT        read\n"), std::string::npos) << listed.out;
  EXPECT_LT(listed.out.find("TWO.DAT"), listed.out.find("ONE.DAT")) << listed.out;

  // The same filters as the local file's, in the server's SQL.
  EXPECT_EQ(ServerFiles({.file = "TWO.DAT"}), std::vector<std::string>{benches_.Path("TWO.DAT")});
  EXPECT_EQ(ServerFiles({.limit = 1}), std::vector<std::string>{benches_.Path("TWO.DAT")});
  EXPECT_EQ(ServerFiles({.result = kResultFailed}), std::vector<std::string>{});

  // The server down: bench 2's record stays in its own file, said once; the read ends as
  // it would.
  ASSERT_EQ(Script("stop", server_).second, 0);
  const ProgramRun down = read("bench-2", "THREE.DAT");
  EXPECT_EQ(down.status, 0) << down.err;
  EXPECT_NE(down.err.find("veldaru: the history server " + url_ + " did not take the record"),
            std::string::npos)
      << down.err;
  ASSERT_EQ(Script("start", server_).second, 0);
  EXPECT_EQ(ServerFiles({}).size(), 2u);

  const ProgramRun pushed = Veldaru("bench-2", "history --push --history '" + url_ + "'", benches_);
  EXPECT_EQ(pushed.status, 0) << pushed.err;
  EXPECT_EQ(pushed.out, "1 of 1 record sent to " + url_ + "\n");
  EXPECT_EQ(ServerFiles({}),
            (std::vector<std::string>{benches_.Path("THREE.DAT"), benches_.Path("TWO.DAT"),
                                      benches_.Path("ONE.DAT")}));
  const ProgramRun again = Veldaru("bench-2", "history --push --history '" + url_ + "'", benches_);
  EXPECT_EQ(again.out, "Nothing to send: the server has every record of this bench.\n");
}

// A password in the URL is never said, even when the server refuses it.
TEST_F(PostgresHistoryTest, APasswordInTheUrlIsNeverShown) {
  const std::string url = "postgresql://nobody:s3cret@/history?host=" + server_ + "&port=5433";
  const ProgramRun run = Veldaru("bench-1", "history --history '" + url + "'", benches_);
  EXPECT_EQ(run.err.find("s3cret"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("postgresql://nobody:***@/history"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace veldaru
