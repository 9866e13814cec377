// The history on a shop's PostgreSQL server: a throw-away server of the test's own
// (scripts/scratch_postgres.sh), two benches writing to it, `veldaru history` reading it
// back, and the records kept in a bench's own file while the server was down sent with
// --push.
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

  // One record written by a process of its own, a bench with its own local file.
  static std::string RecordFrom(const std::string& url, const std::string& file,
                                const std::string& ani) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
      TransferRecord r;
      r.command = kByProgram;
      r.port = "/dev/serial/by-id/usb-FTDI_" + ani + "-if00-port0";
      r.ani = ani;
      r.dataFile = "O'Brien; FLEET.DAT";
      r.result = kResultProgrammed;
      const std::string said = HistoryRecorder(url, file).Record(r);
      const ssize_t ignored = write(fds[1], said.data(), said.size());
      (void)ignored;
      _exit(0);
    }
    close(fds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return said;
  }

  std::vector<std::string> ServerAnis(const HistoryFilter& filter = {}) {
    std::string why;
    const std::unique_ptr<PostgresHistory> server = PostgresHistory::Connect(url_, why);
    EXPECT_TRUE(server) << why;
    std::vector<TransferRecord> found;
    std::vector<std::string> anis;
    if (server && server->Find(filter, found, why)) {
      for (const TransferRecord& r : found) anis.push_back(r.ani);
    }
    return anis;
  }

  std::string server_;
  std::string url_;
  bool started_ = false;
  TempDirectory benches_;
};

TEST_F(PostgresHistoryTest, TwoBenchesWriteOneHistoryAndPushWhatTheServerMissed) {
  const std::string bench1 = benches_.Path("bench-1.sqlite3");
  const std::string bench2 = benches_.Path("bench-2.sqlite3");
  EXPECT_EQ(RecordFrom(url_, bench1, "1011"), "");
  EXPECT_EQ(RecordFrom(url_, bench2, "1012"), "");
  EXPECT_EQ(ServerAnis(), (std::vector<std::string>{"1012", "1011"}));
  // The same filters as the local file's, in the server's SQL.
  EXPECT_EQ(ServerAnis({.port = "usb-FTDI_1011-if00-port0"}), std::vector<std::string>{"1011"});
  EXPECT_EQ(ServerAnis({.ani = "1012", .file = "O'Brien; FLEET.DAT"}),
            std::vector<std::string>{"1012"});
  EXPECT_EQ(ServerAnis({.limit = 1}), std::vector<std::string>{"1012"});

  HistoryRequest request;
  request.url = url_;
  request.file = bench1;
  request.filter.limit = kTableRecords;
  std::ostringstream out, err;
  EXPECT_EQ(HistoryCommand(request, out, err), 0) << err.str();
  EXPECT_NE(out.str().find(" 1012 "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(" 1011 "), std::string::npos) << out.str();

  // The server down: the record stays in bench 2's file, said once.
  ASSERT_EQ(Script("stop", server_).second, 0);
  const std::string said = RecordFrom(url_, bench2, "1013");
  EXPECT_TRUE(said.starts_with("the history server " + url_ + " did not take the record")) << said;
  std::string why;
  EXPECT_EQ(SqliteHistory::Open(bench2, why)->Count({.ani = "1013"}, why), 1);
  ASSERT_EQ(Script("start", server_).second, 0);
  EXPECT_EQ(ServerAnis(), (std::vector<std::string>{"1012", "1011"}));

  request.push = true;
  request.file = bench2;
  std::ostringstream pushed, pushErr;
  EXPECT_EQ(HistoryCommand(request, pushed, pushErr), 0) << pushErr.str();
  EXPECT_EQ(pushed.str(), "1 of 1 record sent to " + url_ + "\n");
  EXPECT_EQ(ServerAnis(), (std::vector<std::string>{"1013", "1012", "1011"}));
  std::ostringstream again;
  EXPECT_EQ(HistoryCommand(request, again, pushErr), 0);
  EXPECT_EQ(again.str(), "Nothing to send: the server has every record of this bench.\n");
}

}  // namespace
}  // namespace veldaru
