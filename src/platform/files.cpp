/*
 * Finds, reads and replaces files, with each errno turned into a FileResult. ReplacingFile writes
 * to a temporary file beside the target and gives it the final name only at the end, so the old
 * contents stay until the new ones are complete. The order is Open, Write as often as needed,
 * Commit; or OpenNew, Write, CommitAsNew. A failure removes the temporary file and is kept in
 * failure_, which later writes and commits return. ReplaceFile and WriteNewFile run these
 * sequences whole.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace veldaru {

namespace {

constexpr int kLinkDepthMax = 40;
constexpr int kTemporaryNameTries = 100;

// Only A to Z change, whatever the locale; the bytes of a UTF-8 letter outside ASCII pass through
// as they are.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
  // The length is tested first, since the subtraction would wrap around for a name shorter than
  // the ending.
  return name.size() >= ending.size() &&
         SameNameIgnoringCase(name.substr(name.size() - ending.size()), ending);
}

// Sorted as a user reads names: letter case aside, then by the bytes.
bool NameBefore(const std::string& a, const std::string& b) {
  const auto lower = [](char x, char y) { return LowerAscii(x) < LowerAscii(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lower)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lower)) return false;
  // Names that differ in case only are ordered by their bytes, "A.DAT" before "a.dat", so the
  // order does not depend on how the directory lists them.
  return a < b;
}

// unique_ptr does not call its deleter for a null pointer, so a directory that failed to open is
// not closed.
struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// Every entry of the directory but "." and "..", unsorted.
FileList ReadDirectory(const std::string& directory, DIR*& handle) {
  // The handle goes back to the caller, who closes it and may use it for fstatat until then. An
  // error midway sets the result but keeps the names read so far.
  FileList list;
  handle = opendir(directory.c_str());
  if (handle == nullptr) {
    list.result = FileErrorOf(errno);
    return list;
  }
  for (;;) {
    // readdir returns null at the end and on an error alike; only an errno cleared beforehand
    // tells them apart.
    errno = 0;
    const dirent* entry = readdir(handle);
    if (entry == nullptr) {
      if (errno != 0) list.result = FileErrorOf(errno);
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") list.names.emplace_back(name);
  }
  return list;
}

// "a.dat" gives ".", "/a.dat" gives "/" and "/x/a.dat" gives "/x".
std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names once its symbolic links are followed; it need not exist.
FileResult ResolveLinks(const std::string& path, std::string& resolved) {
  resolved = path;
  for (int depth = 0; depth < kLinkDepthMax; ++depth) {
    struct stat st;
    if (lstat(resolved.c_str(), &st) != 0) {
      // A missing name is no error: it is the file about to be made, perhaps through a link that
      // leads nowhere yet.
      return errno == ENOENT ? FileResult{} : FileErrorOf(errno);
    }
    if (!S_ISLNK(st.st_mode)) return {};
    // One byte more than the link's length, so that a full buffer shows a cut target: for a length
    // of 10 the buffer is 11, and reading 11 means the link has grown since. Some file systems
    // report 0, hence the 256.
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t n = readlink(resolved.c_str(), target.data(), target.size());
    if (n < 0) return FileErrorOf(errno);
    if (static_cast<std::size_t>(n) >= target.size()) return FileErrorOf(ENAMETOOLONG);
    target.resize(static_cast<std::size_t>(n));
    // A relative target counts from the link's own directory: "/a/b" pointing to "../c" becomes
    // "/a/../c".
    resolved = target.front() == '/' ? target : DirectoryOf(resolved) + "/" + target;
  }
  return FileErrorOf(ELOOP);
}

std::string RandomSuffix() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[8];
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // No randomness to be had: the process id and a count still give a fresh name in
    // most tries, and O_EXCL catches the rest.
    static unsigned counter = 0;
    // The eight shifts go from 0 to 28 bits, within the 32 of seed.
    const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + counter++ * 40503u;
    for (std::size_t i = 0; i < sizeof bytes; ++i)
      bytes[i] = static_cast<unsigned char>(seed >> (i * 4));
  }
  std::string suffix;
  // The array's closing zero is not a letter, so the remainder is taken by 62.
  for (unsigned char b : bytes) suffix += kLetters[b % (sizeof kLetters - 1)];
  return suffix;
}

// A new file beside target, "." + its name + a random suffix, open for writing; its
// name in name. -1 with errno when none could be made.
int OpenTemporaryBeside(const std::string& target, mode_t mode, std::string& name) {
  // In the target's own directory, because a rename cannot cross file systems.
  const std::string prefix = DirectoryOf(target) + "/." + BaseNameOf(target) + ".";
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const std::string candidate = prefix + RandomSuffix();
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      name = candidate;
      return fd;
    }
    // Only a name already taken is worth another try; a full disk or a missing permission would
    // fail again.
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Flushes a directory's entries to the disk; a directory that cannot be synced (some
// file systems refuse) only leaves their survival of a power loss in doubt.
void SyncDirectory(const std::string& directory) {
  const int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)fsync(dir);
    close(dir);
  }
}

// Gives the file at from the name to, unless an entry holds that name already (EEXIST
// then): in one step, so that of two processes only one can take a name.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the no-replace rename: a hard link is as atomic.
  if (link(from.c_str(), to.c_str()) != 0) return -1;
  unlink(from.c_str());
  return 0;
}

}  // namespace

// Groups errno values into the kinds a caller tells apart. ENOTDIR counts as not found, since a
// part of the path is no directory; a value not listed, such as EISDIR, becomes kFileFailed.
int FileErrorKind(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return kFileOk;
    case ENOENT:
    case ENOTDIR:
      return kFileNotFound;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return kDiskWriteProtected;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return kDiskNotReady;
    default:
      return kFileFailed;
  }
}

FileResult FileErrorOf(int errnoValue) {
  return {FileErrorKind(errnoValue), errnoValue};
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

FileList ListFilesByExtension(const std::string& directory, std::string_view extension,
                              std::size_t max) {
  DIR* handle = nullptr;
  FileList all = ReadDirectory(directory, handle);
  const std::unique_ptr<DIR, DirCloser> closer(handle);
  FileList list;
  list.result = all.result;
  if (handle == nullptr) return list;
  for (auto& name : all.names) {
    if (!EndsWithIgnoringCase(name, extension)) continue;
    struct stat st;
    // Flags of 0 follow links, so a link to a regular file is listed and one that leads nowhere is
    // not. The name is looked up in the open directory, not through its path again.
    if (fstatat(dirfd(handle), name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    list.names.push_back(std::move(name));
  }
  std::sort(list.names.begin(), list.names.end(), NameBefore);
  // Cut after sorting, so the first max names in order remain; nothing in the result tells that
  // more were there.
  if (list.names.size() > max) list.names.resize(max);
  return list;
}

FoundFile FindFileIgnoringCase(const std::string& directory, std::string_view name) {
  DIR* handle = nullptr;
  FileList all = ReadDirectory(directory, handle);
  const std::unique_ptr<DIR, DirCloser> closer(handle);
  FoundFile found;
  std::vector<std::string> matches;
  for (auto& entry : all.names) {
    if (SameNameIgnoringCase(entry, name)) matches.push_back(std::move(entry));
  }
  if (matches.empty()) {
    // When the directory could not be read, that error is returned, not a claim that the file is
    // missing.
    found.result = all.result.ok() ? FileErrorOf(ENOENT) : all.result;
    return found;
  }
  const auto exact = std::find(matches.begin(), matches.end(), name);
  // The exact spelling wins. Asked for "data.dat" with "Data.dat" and "DATA.DAT" there, the
  // smallest by NameBefore is taken, "DATA.DAT".
  found.name = exact != matches.end()
                   ? *exact
                   : *std::min_element(matches.begin(), matches.end(), NameBefore);
  return found;
}

FileContents ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileContents contents;
  // Non-blocking so that a fifo under a data file's name cannot hang the program.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    contents.result = FileErrorOf(errno);
    return contents;
  }
  struct stat st;
  // The open descriptor is examined, not the path, so the file checked is the file read.
  if (fstat(fd, &st) != 0) {
    contents.result = FileErrorOf(errno);
  } else if (S_ISDIR(st.st_mode)) {
    contents.result = FileErrorOf(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    contents.result = {kFileNotRegular, 0};
  } else {
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        contents.result = FileErrorOf(errno);
        break;
      }
      if (n == 0) break;
      // Tested before appending, so no more than maxBytes are ever held. With a limit of 100000,
      // reads of 65536 and 34464 bytes fit; one byte more gives kFileTooLarge.
      if (contents.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
        contents.result = {kFileTooLarge, EFBIG};
        break;
      }
      contents.bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  // A failed read leaves no partial contents behind.
  if (!contents.result.ok()) contents.bytes.clear();
  return contents;
}

void WritesFailBeyondTheFileSizeLimit() {
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG, which
  // ReplacingFile reports. It holds for the whole process.
  signal(SIGXFSZ, SIG_IGN);
}

bool PathExists(const std::string& path) {
  struct stat st;
  // lstat does not follow a link, so a link that leads nowhere still counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

bool IsNoRegularFile(const std::string& path) {
  struct stat st;
  // Links are followed here. A path that is missing or cannot be examined gives false.
  if (stat(path.c_str(), &st) == 0) return !S_ISREG(st.st_mode);
  return false;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first;
  struct stat second;
  // Device and inode together identify a file, so hard links and symbolic links to it compare
  // equal; a missing path equals nothing.
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

FileResult DeleteFile(const std::string& path) {
  // A symbolic link is removed itself; the file it names stays.
  if (unlink(path.c_str()) != 0) return FileErrorOf(errno);
  return {};
}

// Short counts and -1 with errno are passed on as they are; ReplacingFile::Write does the
// repeating.
ssize_t FileCalls::Write(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}
int FileCalls::Fsync(int fd) {
  return ::fsync(fd);
}
int FileCalls::Close(int fd) {
  return ::close(fd);
}
int FileCalls::Rename(const char* from, const char* to) {
  return ::rename(from, to);
}

FileCalls& SystemFileCalls() {
  static FileCalls calls;
  return calls;
}

FileResult ReplacingFile::Open(const std::string& path) {
  // Abort drops what an earlier use left open and also marks failure_, so the reset has to follow
  // it.
  Abort();
  failure_ = {};
  // The target is the file behind the links, so a link stays a link when its file is replaced.
  if (auto result = ResolveLinks(path, target_); !result.ok()) return Fail(result);

  struct stat old;
  const bool exists = stat(target_.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Fail(FileErrorOf(errno));
  if (exists && S_ISDIR(old.st_mode)) return Fail(FileErrorOf(EISDIR));
  // A device, a fifo or a socket is never replaced by a file.
  if (exists && !S_ISREG(old.st_mode)) return Fail({kFileNotRegular, 0});
  // A rename needs permission on the directory only, so without this test a read-only file would
  // be replaced. AT_EACCESS asks for the effective user, whom open also goes by.
  if (exists && faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
    return Fail(FileErrorOf(errno));
  }

  // The umask may take bits off either mode; for an existing file the fchmod below puts them back.
  fd_ = OpenTemporaryBeside(target_, exists ? (old.st_mode & 0777) : 0666, temporary_);
  if (fd_ < 0) return Fail(FileErrorOf(errno));

  if (exists) {
    // The owner first: a change of owner clears the set-id bits that fchmod then restores.
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
      (void)fchown(fd_, old.st_uid, old.st_gid);
    }
    if (fchmod(fd_, old.st_mode & 07777) != 0) return Fail(FileErrorOf(errno));
  }
  return {};
}

FileResult ReplacingFile::Write(std::string_view bytes) {
  // A failure sticks: later writes return the first cause and do not touch fd_.
  if (!failure_.ok()) return failure_;
  while (!bytes.empty()) {
    const ssize_t n = calls_.Write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(FileErrorOf(errno));
    if (n == 0) return Fail(FileErrorOf(ENOSPC));  // a regular file took nothing: no room
    // A write may take only a part; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

FileResult ReplacingFile::Flush() {
  if (!failure_.ok()) return failure_;
  // The data reaches the disk before the rename, else a power loss could leave the final name on
  // an incomplete file.
  if (calls_.Fsync(fd_) != 0) return Fail(FileErrorOf(errno));
  const int fd = fd_;
  // Cleared before Close is judged, so that Abort does not close the number again, which may
  // belong to another file by then.
  fd_ = -1;  // closed even when close reports an error
  if (calls_.Close(fd) != 0) return Fail(FileErrorOf(errno));
  return {};
}

void ReplacingFile::Committed(const std::string& name) {
  target_ = name;
  // The temporary name no longer exists, and clearing it keeps a later Abort from trying to unlink
  // it.
  temporary_.clear();
  failure_ = {kFileFailed, 0};  // committed: nothing more to write
  SyncDirectory(DirectoryOf(target_));
}

FileResult ReplacingFile::Commit() {
  if (auto result = Flush(); !result.ok()) return result;
  // The rename replaces the old file in one step: a reader opens either the old contents or the
  // new.
  if (calls_.Rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(FileErrorOf(errno));
  Committed(target_);
  return {};
}

FileResult ReplacingFile::OpenNew(const std::string& path) {
  Abort();
  failure_ = {};
  // The path only places and names the temporary file; it may be taken already, since CommitAsNew
  // picks the final name.
  target_ = path;
  fd_ = OpenTemporaryBeside(target_, 0666, temporary_);
  if (fd_ < 0) return Fail(FileErrorOf(errno));
  return {};
}

FileResult ReplacingFile::CommitAsNew(const std::function<std::string(int)>& nameOf, int names,
                                      std::string& taken) {
  if (auto result = Flush(); !result.ok()) return result;
  for (int n = 1; n <= names; ++n) {
    const std::string name = nameOf(n);
    // The attempt itself is the test. With the names 1 and 2 taken, both fail with EEXIST and 3 is
    // used; a separate check beforehand could be overtaken by another process.
    if (RenameNoReplace(temporary_, name) == 0) {
      taken = name;
      Committed(name);
      return {};
    }
    if (errno != EEXIST) return Fail(FileErrorOf(errno));
  }
  // All names were taken. The temporary file is removed and taken is left as it was.
  return Fail(FileErrorOf(EEXIST));
}

void ReplacingFile::Abort() {
  if (fd_ >= 0) {
    calls_.Close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    temporary_.clear();
  }
  // An earlier cause is kept; otherwise a general failure stops writes after the abort. Calling
  // Abort twice does nothing more.
  if (failure_.ok()) failure_ = {kFileFailed, 0};
}

FileResult ReplacingFile::Fail(FileResult result) {
  // Abort comes first, as it may set a general failure that the real cause then overwrites.
  // Callers build result beforehand, so close and unlink cannot change the errno in it.
  Abort();
  failure_ = result;
  return result;
}

FileResult ReplaceFile(const std::string& path, std::string_view bytes) {
  ReplacingFile file;
  if (auto result = file.Open(path); !result.ok()) return result;
  if (auto result = file.Write(bytes); !result.ok()) return result;
  return file.Commit();
}

FileResult WriteNewFile(const std::function<std::string(int)>& nameOf, int names,
                        std::string_view bytes, std::string& taken) {
  ReplacingFile file;
  // nameOf(1) decides the directory of the temporary file, so the other names have to lie on the
  // same file system.
  if (auto result = file.OpenNew(nameOf(1)); !result.ok()) return result;
  if (auto result = file.Write(bytes); !result.ok()) return result;
  return file.CommitAsNew(nameOf, names, taken);
}

}  // namespace veldaru
