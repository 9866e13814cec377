// A file in the printer's place: the bytes as they are sent, and a pipe whose reader
// went away, which must be a printer failure and not a signal that ends the program.
#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "files/temp_directory.h"

namespace veldaru {
namespace {

TEST(PrinterFile, TakesTheBytesAsSentAndReplacesAnEarlierReport) {
  TempDirectory dir;
  dir.Put("report.prn", "an earlier, longer report\r\n");
  auto job = StartPrintJob("file:" + dir.Path("report.prn"), "title", "    \r\n");
  ASSERT_TRUE(job);
  EXPECT_TRUE(job->Send("line\r\n"));
  EXPECT_TRUE(job->Finish());
  EXPECT_EQ(dir.Get("report.prn"), "    \r\nline\r\n");
  EXPECT_FALSE(StartPrintJob("file:" + dir.Path("missing/report.prn"), "title", "    \r\n"));
  EXPECT_FALSE(StartPrintJob("file:", "title", "    \r\n"));
}

// A file that could never be printed into is said before any printing, with the reason.
TEST(PrinterFile, OneThatCouldNeverBeWrittenIsSaidAtOnce) {
  TempDirectory dir;
  dir.Put("blocked", "");
  const struct {
    std::string destination;
    std::string problem;
  } cases[] = {
      {"file:" + dir.Path("report.prn"), ""},
      {"file:/dev/null", ""},
      {"file:" + dir.Path("missing/report.prn"), "no such directory " + dir.Path("missing")},
      {"file:" + dir.Path("blocked/report.prn"), dir.Path("blocked") + " is not a directory"},
      {"file:" + dir.Path("blocked/x/report.prn"),
       "a part of " + dir.Path("blocked/x") + " is not a directory"},
      {"file:" + dir.path(), "it is a directory"},
      {"file:", "names no file (file:PATH)"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrinterProblem(c.destination), c.problem) << c.destination;
}

TEST(PrinterFile, APipeWithoutItsReaderFailsTheJob) {
  TempDirectory dir;
  const std::string fifo = dir.Path("printer.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread reader([&] {
    const int fd = open(fifo.c_str(), O_RDONLY);
    if (fd >= 0) close(fd);
  });
  auto job = StartPrintJob("file:" + fifo, "title", "    \r\n");
  reader.join();
  // The test line may have gone before the reader left; what follows may not.
  if (job) {
    EXPECT_FALSE(job->Send("line\r\n"));
  }
}

}  // namespace
}  // namespace veldaru
