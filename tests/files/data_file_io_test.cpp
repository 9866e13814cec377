/*
 * Saves programming data to real files in a temporary directory and reads them back, checking both
 * the reported status and what is left on the disk. A save takes an optional question that can
 * abort it and an optional set of file calls, which lets the tests stop it partway or make its
 * writes fail. After either, an earlier file must be intact with nothing beside it. Reads report
 * the file's own result apart from that of parsing its contents.
 */
#include "files/data_file_io.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "files/temp_directory.h"

namespace veldaru {
namespace {

ProgrammingData SomeData() {
  ProgrammingData data;
  WorkingValues work;
  // The reset fills the working values too; they are not part of the file and are dropped here.
  ResetProgrammingData(data, work);
  data.layout.groupCount = 2;
  data.channel[1].rxFrequency = 450.0125;
  data.channel[24].alphabet = "LAST";
  data.common.aniCode = "123";
  return data;
}

TEST(DataFileIo, SavesAndReadsBack) {
  TempDirectory dir;
  const ProgrammingData data = SomeData();
  const DataFileSave save = SaveDataFileTo(dir.Path("TEST.DAT"), data, nullptr);
  ASSERT_EQ(save.status, kSaved);
  EXPECT_EQ(dir.Get("TEST.DAT"), WriteDataFile(data));
  // The listing must hold the one name only, so a helper file left behind by the save would fail
  // here.
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"TEST.DAT"});

  const DataFileRead read = ReadDataFileAt(dir.Path("TEST.DAT"));
  ASSERT_TRUE(read.file.ok());
  ASSERT_EQ(read.parsed.status, kDataFileLoaded);
  EXPECT_EQ(read.parsed.data, data);
}

TEST(DataFileIo, EscAtAnyGroupOfLinesKeepsTheEarlierFile) {
  const ProgrammingData data = SomeData();
  const int sections = static_cast<int>(DataFileSections(data).size());
  for (const bool existed : {true, false}) {
    // The question is counted from 0, so sections - 1 aborts at the last group, when all the
    // others have been passed.
    for (const int escAt : {0, 1, 6, 7, sections - 1}) {
      TempDirectory dir;
      if (existed) dir.Put("TEST.DAT", "earlier");
      int asked = 0;
      const DataFileSave save =
          SaveDataFileTo(dir.Path("TEST.DAT"), data, [&] { return asked++ == escAt; });
      EXPECT_EQ(save.status, kSaveAborted) << escAt;
      // With escAt 6 the seventh question answers true, giving 7 calls. A higher count would mean
      // the save went on asking after the abort.
      EXPECT_EQ(asked, escAt + 1) << escAt;
      if (existed) {
        EXPECT_EQ(dir.Entries(), std::set<std::string>{"TEST.DAT"}) << escAt;
        EXPECT_EQ(dir.Get("TEST.DAT"), "earlier") << escAt;
      } else {
        EXPECT_TRUE(dir.Entries().empty()) << escAt;
      }
    }
  }
}

class FullDisk : public FileCalls {
 public:
  ssize_t Write(int, const void*, std::size_t) override {
    // write() reports failure as -1 with the reason in errno, and ENOSPC is what must come out as
    // kDiskFull.
    errno = ENOSPC;
    return -1;
  }
};

TEST(DataFileIo, AFullDiskKeepsTheEarlierFile) {
  TempDirectory dir;
  dir.Put("TEST.DAT", "earlier");
  FullDisk full;
  const DataFileSave save = SaveDataFileTo(dir.Path("TEST.DAT"), SomeData(), nullptr, full);
  EXPECT_EQ(save.status, kSaveFailed);
  EXPECT_EQ(save.file.kind, kDiskFull);
  EXPECT_EQ(dir.Get("TEST.DAT"), "earlier");
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"TEST.DAT"});
}

TEST(DataFileIo, ReadsMissingOversizedAndForeignFiles) {
  TempDirectory dir;
  EXPECT_EQ(ReadDataFileAt(dir.Path("NONE.DAT")).file.kind, kFileNotFound);

  // The padding alone is as long as the limit, so the file exceeds it whatever the length of the
  // valid data in front.
  dir.Put("BIG.DAT", WriteDataFile(SomeData()) + std::string(kDataFileBytesMax, ' '));
  const DataFileRead big = ReadDataFileAt(dir.Path("BIG.DAT"));
  EXPECT_EQ(big.file.kind, kFileTooLarge);
  EXPECT_EQ(big.parsed.status, kDataFileDamaged);

  dir.Put("OTHER.DAT", "XR200\r\n");
  EXPECT_EQ(ReadDataFileAt(dir.Path("OTHER.DAT")).parsed.status, kDataFileNotThisRadio);
}

}  // namespace
}  // namespace veldaru
