// The files of the current directory as the file commands need them: listings by
// extension in any letter case, whole-file reads, deletion, and files replaced
// atomically, with every failure turned into one of the error kinds the commands show.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veldaru {

// Where the program keeps its files: data files and DISPLAY.CFG.
constexpr const char* kCurrentDirectory = ".";

// The error kinds of the file services.
constexpr int kFileOk = 0;
constexpr int kFileNotFound = 1;        // ENOENT, ENOTDIR
constexpr int kDiskFull = 2;            // ENOSPC, EDQUOT
constexpr int kDiskWriteProtected = 3;  // EACCES, EPERM, EROFS
constexpr int kDiskNotReady = 4;        // EIO, ENXIO, ENODEV, ENOMEDIUM
constexpr int kFileTooLarge = 5;        // more bytes than the reader takes
constexpr int kFileFailed = 6;          // any other error
constexpr int kFileNotRegular = 7;      // a device, fifo or socket where a file is to be written

struct FileResult {
  int kind = kFileOk;
  int error = 0;  // the errno behind the kind, 0 when there is none
  bool ok() const { return kind == kFileOk; }
  bool operator==(const FileResult&) const = default;
};

int FileErrorKind(int errnoValue);
FileResult FileErrorOf(int errnoValue);

// ASCII comparison without regard to letter case.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

constexpr std::size_t kDataFileListMax = 120;

struct FileList {
  FileResult result;
  std::vector<std::string> names;  // as the directory holds them
};

// The regular files (links followed) of the directory whose names end in extension
// (".dat") in any letter case, sorted by name without regard to case, the first max.
FileList ListFilesByExtension(const std::string& directory, std::string_view extension,
                              std::size_t max);

struct FoundFile {
  FileResult result;  // kFileOk when found; kFileNotFound; or why the directory did not read
  std::string name;   // the entry's own name: "test.dat" when asked for "TEST.DAT"
};

// The directory entry whose name equals name in any letter case; an exact match first,
// else the first by sorted name.
FoundFile FindFileIgnoringCase(const std::string& directory, std::string_view name);

struct FileContents {
  FileResult result;
  std::string bytes;
};

// The whole of a regular file, refused with kFileTooLarge beyond maxBytes.
FileContents ReadWholeFile(const std::string& path, std::size_t maxBytes);

FileResult DeleteFile(const std::string& path);

// A write beyond the process's file size limit (ulimit -f) fails with EFBIG, which the
// writers take as they take a full disk (what they began removed), in place of SIGXFSZ,
// which would end the process and leave the file begun. For the whole process.
void WritesFailBeyondTheFileSizeLimit();

// True when there is a directory entry at path, a dangling link included.
bool PathExists(const std::string& path);

// True when something stands at path (PathExists) that is not a regular file, nor a
// link to one: a device, a fifo, a directory.
bool IsNoRegularFile(const std::string& path);

// True when both paths name one file (the same device and inode), through links or
// other names too; false when either is not there.
bool SameFile(const std::string& a, const std::string& b);

// The system calls through which a file is replaced; tests put failures in here.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual ssize_t Write(int fd, const void* bytes, std::size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
};

FileCalls& SystemFileCalls();

// A file written under a temporary name beside the real one and renamed over it only
// when complete and flushed. Until Commit succeeds the real file is untouched; a failed
// Write or Commit, Abort, and the destructor of an uncommitted writer all remove the
// temporary file. Symbolic links are followed, so the link's target is replaced; an
// existing file keeps its mode (and owner, where allowed). An existing file that may not
// be written is refused as write-protected, as opening it for writing would be; a target
// that is no regular file (a device, a fifo) with kFileNotRegular, and a directory, each
// left as it is.
//
//   ReplacingFile file;
//   if (!file.Open("TEST.DAT").ok()) ...;
//   for (each group of lines) { if (Esc) { file.Abort(); ... } file.Write(lines); }
//   file.Commit();
class ReplacingFile {
 public:
  explicit ReplacingFile(FileCalls& calls = SystemFileCalls()) : calls_(calls) {}
  ~ReplacingFile() { Abort(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  FileResult Open(const std::string& path);
  FileResult Write(std::string_view bytes);
  FileResult Commit();
  void Abort();

  // A new file written beside path, whose name CommitAsNew takes: it replaces no entry.
  FileResult OpenNew(const std::string& path);
  // Committed under the first of nameOf(1), nameOf(2) ... nameOf(names) that no entry
  // holds, in a step that never replaces one; the name into taken, EEXIST when every
  // name was taken.
  FileResult CommitAsNew(const std::function<std::string(int)>& nameOf, int names,
                         std::string& taken);

  const std::string& temporaryPath() const { return temporary_; }  // empty when none

 private:
  FileResult Fail(FileResult result);
  // The bytes written made lasting and the file closed, before it takes its name.
  FileResult Flush();
  void Committed(const std::string& name);

  FileCalls& calls_;
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  FileResult failure_{kFileFailed, 0};  // until Open succeeds
};

// The whole of bytes into path through a ReplacingFile.
FileResult ReplaceFile(const std::string& path, std::string_view bytes);

// The whole of bytes as a new file under the first of nameOf(1), nameOf(2) ... nameOf(names)
// that no entry holds: written complete under a temporary name, then given the name in
// a step that never replaces an entry, so that processes writing at once each take a
// name of their own. The name taken goes into taken; EEXIST when every name was taken.
FileResult WriteNewFile(const std::function<std::string(int)>& nameOf, int names,
                        std::string_view bytes, std::string& taken);

}  // namespace veldaru
