/*
 * Checks the file layer on real files in a temporary directory: listing, finding, reading,
 * deleting and above all replacing. ReplacingFile is opened on a target, written to in parts and
 * then committed; until the commit the bytes go to a temporary file beside the target, so an abort
 * or a failure leaves the earlier file whole. ReplaceFile does the same in one call. FailingCalls
 * stands between ReplacingFile and the system to make one chosen step fail. Most checks compare
 * the directory's full list of entries, which would show a temporary file left behind.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "files/temp_directory.h"

namespace veldaru {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh directory, so the entries it finds are the ones it made itself or had the
// code under test make.
class FilesTest : public ::testing::Test {
 protected:
  // A test may take the write bit off the directory; the clean-up needs it back.
  void TearDown() override {
    // The error_code form keeps a failure from throwing out of the clean-up. The owner's bits are
    // added to the mode, not put in its place, before temp_ removes the directory.
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  std::string Path(const std::string& name) const { return temp_.Path(name); }
  void Put(const std::string& name, const std::string& bytes) const { temp_.Put(name, bytes); }
  std::string Get(const std::string& name) const { return temp_.Get(name); }

  // The names at one level, with links listed as themselves and not followed. With no argument it
  // lists the test's directory, else the one named below it.
  std::set<std::string> Entries(const std::string& sub = "") const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(sub.empty() ? dir_ : Path(sub))) {
      names.insert(e.path().filename().string());
    }
    return names;
  }

  // The permission bits without the file type. stat follows links, so a link gives the mode of its
  // target.
  static mode_t ModeOf(const std::string& path) {
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }

  TempDirectory temp_;
  // Initialised from temp_, so it must stay declared after it: members are built in the order of
  // their declaration.
  const std::string dir_ = temp_.path();
};

TEST(FileErrors, MapErrnoOntoTheKindsTheCommandsShow) {
  // Several errno values share one kind: a quota used up counts as a full disk, and missing rights
  // count as write protection. EXDEV and EISDIR fit none of the disk kinds and give the general
  // kFileFailed.
  const struct {
    int error;
    int kind;
  } cases[] = {
      {0, kFileOk},
      {ENOENT, kFileNotFound},
      {ENOSPC, kDiskFull},
      {EDQUOT, kDiskFull},
      {EACCES, kDiskWriteProtected},
      {EPERM, kDiskWriteProtected},
      {EROFS, kDiskWriteProtected},
      {EIO, kDiskNotReady},
      {ENXIO, kDiskNotReady},
      {ENODEV, kDiskNotReady},
      {ENOMEDIUM, kDiskNotReady},
      {EXDEV, kFileFailed},
      {EISDIR, kFileFailed},
  };
  for (const auto& c : cases) EXPECT_EQ(FileErrorKind(c.error), c.kind) << c.error;
}

TEST_F(FilesTest, ListsDataFilesInAnyLetterCaseSortedByName) {
  for (const char* name :
       {"b.DAT", "A.dat", "c.Dat", "TEST.DAT", ".DAT", "notes.txt", "x.dat.bak", "DISPLAY.CFG"}) {
    Put(name, "x");
  }
  // A directory and a link to nothing are left out despite their extension, while a link to a file
  // is listed under its own name.
  fs::create_directory(Path("dir.dat"));
  fs::create_symlink("A.dat", Path("link.dat"));
  fs::create_symlink("missing", Path("dangling.dat"));

  const FileList list = ListFilesByExtension(dir_, ".dat", kDataFileListMax);
  EXPECT_TRUE(list.result.ok());
  // The order ignores letter case: "link.dat" stands before "TEST.DAT", where plain byte order
  // would put the capitals first.
  EXPECT_EQ(list.names,
            (std::vector<std::string>{".DAT", "A.dat", "b.DAT", "c.Dat", "link.dat", "TEST.DAT"}));
}

TEST_F(FilesTest, ListsAtMostTheFirstHundredAndTwentyByName) {
  // Counting from 1000 keeps the numbers at four digits, so name order is number order. Of F1000
  // to F1129 the first 120 end at F1119. A directory gives its entries in no set order, so the
  // sort has to come before the cut.
  for (int i = 0; i < 130; ++i) Put("F" + std::to_string(1000 + i) + ".DAT", "x");
  const FileList list = ListFilesByExtension(dir_, ".dat", kDataFileListMax);
  ASSERT_EQ(list.names.size(), 120u);
  EXPECT_EQ(list.names.front(), "F1000.DAT");
  EXPECT_EQ(list.names.back(), "F1119.DAT");
}

TEST_F(FilesTest, AMissingDirectoryListsNothingAndSaysWhy) {
  const FileList list = ListFilesByExtension(Path("gone"), ".dat", kDataFileListMax);
  // The result tells a missing directory from an empty one, as both give no names.
  EXPECT_EQ(list.result.kind, kFileNotFound);
  EXPECT_TRUE(list.names.empty());
}

TEST_F(FilesTest, FindsANameInAnyLetterCasePreferringTheExactOne) {
  Put("display.cfg", "-1 \r\n");
  Put("test.dat", "x");
  Put("TEST.DAT", "x");

  const FoundFile config = FindFileIgnoringCase(dir_, "DISPLAY.CFG");
  EXPECT_TRUE(config.result.ok());
  // The name comes back as it is spelt on the disk, since the file could not be opened by the
  // spelling asked for where letter case counts.
  EXPECT_EQ(config.name, "display.cfg");
  EXPECT_EQ(FindFileIgnoringCase(dir_, "TEST.DAT").name, "TEST.DAT");
  // Neither file matches exactly, yet the answer must not depend on the order in which the
  // directory gives them.
  EXPECT_EQ(FindFileIgnoringCase(dir_, "Test.Dat").name, "TEST.DAT");
  EXPECT_EQ(FindFileIgnoringCase(dir_, "OTHER.DAT").result.kind, kFileNotFound);
}

TEST_F(FilesTest, ReadsAWholeFileWithinItsLimit) {
  Put("A.DAT", "ZQ118\r\n 1 \r\n");
  fs::create_directory(Path("DIR.DAT"));

  const FileContents a = ReadWholeFile(Path("A.DAT"), 100);
  EXPECT_TRUE(a.result.ok());
  EXPECT_EQ(a.bytes, "ZQ118\r\n 1 \r\n");
  // The file has 12 bytes. Over the limit it is refused with a kind of its own, not cut to the
  // first 5.
  EXPECT_EQ(ReadWholeFile(Path("A.DAT"), 5).result.kind, kFileTooLarge);
  EXPECT_EQ(ReadWholeFile(Path("B.DAT"), 100).result.kind, kFileNotFound);
  EXPECT_EQ(ReadWholeFile(Path("DIR.DAT"), 100).result.kind, kFileFailed);
}

TEST_F(FilesTest, DeletesAFileAndSaysWhenItCannot) {
  Put("A.DAT", "x");
  EXPECT_TRUE(DeleteFile(Path("A.DAT")).ok());
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(DeleteFile(Path("A.DAT")).kind, kFileNotFound);
  // Root is not held back by permission bits, so this part would fail for it. Deleting needs the
  // write bit of the directory, not of the file.
  if (geteuid() != 0) {
    Put("B.DAT", "x");
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(DeleteFile(Path("B.DAT")).kind, kDiskWriteProtected);
  }
}

TEST_F(FilesTest, ReplacesAFileKeepingItsModeAndLeavingNoTemporaryFile) {
  Put("TEST.DAT", "old");
  // A mode unlike the usual 0644 of a new file, so that the check below can tell a kept mode from
  // a default one.
  chmod(Path("TEST.DAT").c_str(), 0640);

  ReplacingFile file;
  ASSERT_TRUE(file.Open(Path("TEST.DAT")).ok());
  // The temporary file must be in the target's directory: a rename replaces a file in one step
  // only within one file system.
  EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), fs::path(dir_));
  EXPECT_TRUE(file.Write("new ").ok());
  EXPECT_TRUE(file.Write("bytes").ok());
  EXPECT_EQ(Get("TEST.DAT"), "old");  // nothing changes before the commit
  ASSERT_TRUE(file.Commit().ok());

  EXPECT_EQ(Get("TEST.DAT"), "new bytes");
  EXPECT_EQ(ModeOf(Path("TEST.DAT")), 0640u);
  EXPECT_EQ(Entries(), std::set<std::string>{"TEST.DAT"});
}

TEST_F(FilesTest, CreatesANewFileWithTheUsualMode) {
  // The mask belongs to the whole process, so it is fixed for the call and then put back. With
  // 022, a file asked for as 0666 gets 0644.
  const mode_t mask = umask(022);
  ASSERT_TRUE(ReplaceFile(Path("DISPLAY.CFG"), "-1 \r\n").ok());
  umask(mask);
  EXPECT_EQ(Get("DISPLAY.CFG"), "-1 \r\n");
  EXPECT_EQ(ModeOf(Path("DISPLAY.CFG")), 0644u);
  EXPECT_EQ(Entries(), std::set<std::string>{"DISPLAY.CFG"});
}

TEST_F(FilesTest, AnAbortLeavesTheEarlierFileOrNone) {
  Put("OLD.DAT", "earlier");
  {
    ReplacingFile file;
    ASSERT_TRUE(file.Open(Path("OLD.DAT")).ok());
    ASSERT_TRUE(file.Write("half of it").ok());
    file.Abort();
    // After an abort there is nothing to put in place, so a commit must fail and not replace the
    // file with the half written.
    EXPECT_FALSE(file.Commit().ok());
  }
  {
    ReplacingFile file;  // dropped without a commit
    ASSERT_TRUE(file.Open(Path("NEW.DAT")).ok());
    ASSERT_TRUE(file.Write("half of it").ok());
  }
  EXPECT_EQ(Get("OLD.DAT"), "earlier");
  EXPECT_EQ(Entries(), std::set<std::string>{"OLD.DAT"});
}

// System calls that fail at one chosen step.
class FailingCalls : public FileCalls {
 public:
  int failWriteAfter = -1;  // bytes accepted before writes fail
  int writeErrno = 0;
  int fsyncErrno = 0;
  int closeErrno = 0;
  int renameErrno = 0;

  // A negative count lets writes through, and zero fails them with writeErrno. With 7, a write of
  // 12 bytes takes 7, and the call for the other 5 fails, so the writer must go on after a short
  // write to meet the error.
  ssize_t Write(int fd, const void* bytes, std::size_t size) override {
    if (failWriteAfter < 0) return FileCalls::Write(fd, bytes, size);
    if (failWriteAfter == 0) {
      errno = writeErrno;
      return -1;
    }
    const std::size_t part = std::min<std::size_t>(size, failWriteAfter);  // a short write
    failWriteAfter -= static_cast<int>(part);
    return FileCalls::Write(fd, bytes, part);
  }
  int Fsync(int fd) override { return Fails(fsyncErrno) ? -1 : FileCalls::Fsync(fd); }
  // The descriptor is really closed before the failure is reported, so the test leaks none.
  int Close(int fd) override {
    const int result = FileCalls::Close(fd);
    return Fails(closeErrno) ? -1 : result;
  }
  // On a failure the real rename is not made, so the target is untouched, as after a rename the
  // system refuses.
  int Rename(const char* from, const char* to) override {
    return Fails(renameErrno) ? -1 : FileCalls::Rename(from, to);
  }

 private:
  // Sets errno as a failing system call would, since the caller reads the cause from there. Zero
  // means that the step is not to fail.
  static bool Fails(int error) {
    if (error == 0) return false;
    errno = error;
    return true;
  }
};

TEST_F(FilesTest, AFailedWriteOrFlushKeepsTheEarlierFileAndRemovesTheTemporaryOne) {
  // A failWriteAfter of -1 lets the writes pass, so that the flush, the close or the rename is the
  // step that fails.
  const struct {
    const char* what;
    int failWriteAfter, writeErrno, fsyncErrno, closeErrno, renameErrno;
    int kind;
  } cases[] = {
      {"disk full at once", 0, ENOSPC, 0, 0, 0, kDiskFull},
      {"disk full midway", 7, ENOSPC, 0, 0, 0, kDiskFull},
      {"quota", 3, EDQUOT, 0, 0, 0, kDiskFull},
      {"read-only", 0, EROFS, 0, 0, 0, kDiskWriteProtected},
      {"device gone", 5, EIO, 0, 0, 0, kDiskNotReady},
      {"flush", -1, 0, EIO, 0, 0, kDiskNotReady},
      {"close", -1, 0, 0, ENOSPC, 0, kDiskFull},
      {"rename", -1, 0, 0, 0, EXDEV, kFileFailed},
  };
  for (const bool existed : {true, false}) {
    for (const auto& c : cases) {
      // Put back for each case, because the case before removed it at its end.
      if (existed) Put("TEST.DAT", "earlier");
      FailingCalls calls;
      calls.failWriteAfter = c.failWriteAfter;
      calls.writeErrno = c.writeErrno;
      calls.fsyncErrno = c.fsyncErrno;
      calls.closeErrno = c.closeErrno;
      calls.renameErrno = c.renameErrno;

      ReplacingFile file(calls);
      ASSERT_TRUE(file.Open(Path("TEST.DAT")).ok());
      // The first failure ends the sequence and is the one compared, whether it shows at a write
      // or at the commit.
      FileResult result = file.Write("first group ");
      if (result.ok()) result = file.Write("second group");
      if (result.ok()) result = file.Commit();
      EXPECT_EQ(result.kind, c.kind) << c.what;
      // Checked while the object still lives: the failed step itself must have removed the
      // temporary file, not the destructor later.
      EXPECT_TRUE(file.temporaryPath().empty()) << c.what;
      if (existed) {
        EXPECT_EQ(Get("TEST.DAT"), "earlier") << c.what;
        EXPECT_EQ(Entries(), std::set<std::string>{"TEST.DAT"}) << c.what;
        fs::remove(Path("TEST.DAT"));
      } else {
        EXPECT_TRUE(Entries().empty()) << c.what;
      }
    }
  }
}

TEST_F(FilesTest, ReplacesTheTargetOfASymbolicLink) {
  fs::create_directory(Path("store"));
  Put("store/REAL.DAT", "earlier");
  chmod(Path("store/REAL.DAT").c_str(), 0600);
  fs::create_symlink("store/REAL.DAT", Path("TEST.DAT"));

  ReplacingFile file;
  ASSERT_TRUE(file.Open(Path("TEST.DAT")).ok());
  // The temporary file stands beside the real file, not beside the link. Renaming onto the link's
  // own name would replace the link and leave the real file old.
  EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), fs::path(Path("store")));
  ASSERT_TRUE(file.Write("new").ok());
  ASSERT_TRUE(file.Commit().ok());

  EXPECT_TRUE(fs::is_symlink(Path("TEST.DAT")));
  EXPECT_EQ(Get("store/REAL.DAT"), "new");
  EXPECT_EQ(ModeOf(Path("store/REAL.DAT")), 0600u);
  EXPECT_EQ(Entries(), (std::set<std::string>{"TEST.DAT", "store"}));
  EXPECT_EQ(Entries("store"), std::set<std::string>{"REAL.DAT"});
}

TEST_F(FilesTest, ADanglingLinkGetsItsTargetCreated) {
  // The target does not exist yet and its name is relative, so it has to be created in the link's
  // directory.
  fs::create_symlink("REAL.DAT", Path("TEST.DAT"));
  ASSERT_TRUE(ReplaceFile(Path("TEST.DAT"), "new").ok());
  EXPECT_TRUE(fs::is_symlink(Path("TEST.DAT")));
  EXPECT_EQ(Get("REAL.DAT"), "new");
}

TEST_F(FilesTest, RefusesWhatCannotBeReplaced) {
  fs::create_directory(Path("DIR.DAT"));
  // One object serves every attempt: a refused Open leaves it free for the next, and with no file
  // open its Write fails.
  ReplacingFile file;
  EXPECT_EQ(file.Open(Path("DIR.DAT")).kind, kFileFailed);
  EXPECT_EQ(file.Open(Path("nowhere/TEST.DAT")).kind, kFileNotFound);
  // A link to itself never resolves, so following links must end in an error and not go on for
  // ever.
  fs::create_symlink("LOOP.DAT", Path("LOOP.DAT"));
  EXPECT_EQ(file.Open(Path("LOOP.DAT")).kind, kFileFailed);
  EXPECT_FALSE(file.Write("x").ok());
  std::set<std::string> expected{"DIR.DAT", "LOOP.DAT"};
  if (geteuid() != 0) {  // root may write anything
    // The directory is writable, so a rename over this file would succeed. The refusal has to come
    // from looking at the file's own mode.
    Put("RO.DAT", "earlier");
    chmod(Path("RO.DAT").c_str(), 0444);
    EXPECT_EQ(file.Open(Path("RO.DAT")).kind, kDiskWriteProtected);
    EXPECT_EQ(Get("RO.DAT"), "earlier");
    expected.insert("RO.DAT");
  }
  EXPECT_EQ(Entries(), expected);
}

// A device node, a fifo, or a link to either, is never replaced by a file: nothing is
// written, and the node and the link stay as they were.
TEST_F(FilesTest, NeverReplacesWhatIsNotAFile) {
  ASSERT_TRUE(temp_.MakeFifo("FIFO.DAT"));
  fs::create_symlink("FIFO.DAT", Path("LINK.DAT"));
  std::set<std::string> names = {"FIFO.DAT", "LINK.DAT"};
  // Making a device node needs rights that an ordinary user lacks, so the node joins the test only
  // where it could be made.
  if (temp_.MakeDeviceNode("NODE.DAT")) names.insert("NODE.DAT");
  // Type, device numbers and inode of each entry beforehand. A link is noted as itself, so a link
  // replaced by a file would show as well.
  std::map<std::string, std::string> before;
  for (const std::string& name : names) before[name] = temp_.NodeOf(name);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ReplacingFile file;
    EXPECT_EQ(file.Open(Path(name)).kind, kFileNotRegular);
    // The refused Open leaves nothing to write to, so both later steps must fail even if a caller
    // overlooks its result.
    EXPECT_FALSE(file.Write("x").ok());
    EXPECT_FALSE(file.Commit().ok());
    EXPECT_EQ(ReplaceFile(Path(name), "x").kind, kFileNotRegular);
    EXPECT_EQ(temp_.NodeOf(name), before[name]);
  }
  EXPECT_EQ(Entries(), names);
}

}  // namespace
}  // namespace veldaru
