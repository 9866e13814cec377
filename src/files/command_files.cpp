/*
 * Turns results of the file services into one-line reasons and carries out the file steps that
 * commands share. Results flow one way: a FileResult becomes words in FileProblem, WriteProblem
 * adds the directory, NotReadReason and NotWrittenReason add the lead-in, and Say prints the line.
 * Checks such as MayWrite, Writable and DataOfRead print nothing and return an Outcome, while
 * PutOutput prints its own failure and returns an exit status. The one state kept between calls is
 * the flag behind SayOutputNotWritten.
 */
#include "files/command_files.h"

#include <cerrno>
#include <cstring>

#include "files/data_file.h"
#include "files/data_file_io.h"
#include "platform/state_files.h"
#include "ui/printable.h"

namespace veldaru {

std::ostream& Say(std::ostream& err, const std::string& path, const std::string& what) {
  return Say(err, path + ": " + what);
}

std::ostream& Say(std::ostream& err, const std::string& what) {
  return err << "veldaru: " << ui::PrintableLine(what) << "\n";
}

int BadCommandLine(std::ostream& err, const std::string& reason) {
  Say(err, reason) << "Try 'veldaru --help'.\n";
  return 2;
}

std::string FileProblem(const FileResult& result) {
  switch (result.kind) {
    case kFileNotFound:
      return "no such file";
    case kDiskFull:
      return "the disk is full";
    case kDiskWriteProtected:
      return "permission denied or read-only";
    case kDiskNotReady:
      return "the device is not ready";
    case kFileTooLarge:
      return "the file is too large";
    case kFileNotRegular:
      return "it is not a regular file";
    default:
      // EFBIG reaches this branch under a kind without a case of its own, so it is told apart by
      // errno; an error of 0 means there is no errno text to give.
      if (result.error == EFBIG) return "the file size limit (ulimit -f) was reached";
      return result.error != 0 ? std::strerror(result.error) : "it could not be done";
  }
}

std::string WriteProblem(const std::string& path, const FileResult& result) {
  if (result.kind != kFileNotFound || path.empty()) return FileProblem(result);
  // A file that is not there is what a write makes: what is missing is its directory.
  const std::size_t slash = path.find_last_of('/');
  // "a.dat" gives ".", "/a.dat" gives "/", and "/x/y/a.dat" gives "/x/y". The root needs its own
  // case because substr(0, 0) would leave an empty name.
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  if (result.error == ENOTDIR) return directory + " is not a directory";
  return "no such directory " + directory;
}

std::string NotReadReason(const FileResult& result) {
  if (result.kind == kFileNotRegular) return "is not a regular file";
  return "cannot be read: " + FileProblem(result);
}

std::string NotWrittenReason(const FileResult& result, const std::string& path) {
  if (result.kind == kFileNotRegular) return "is not a regular file; nothing written";
  return "was not written: " + WriteProblem(path, result);
}

Outcome<> MayReplace(const std::string& path, bool force) {
  // The name "-" passes before the disk is looked at, so a file really called "-" does not block
  // standard output.
  if (force || path == kStandardOutputName || !PathExists(path)) return Went();
  return Outcome<>::Refused("exists already (--force replaces it)");
}

Outcome<> MayWrite(const std::string& path, std::initializer_list<std::string> inputs, bool force) {
  // The inputs are compared before force is considered, which is why force cannot override this
  // refusal.
  for (const std::string& input : inputs) {
    if (path != kStandardOutputName && input != kStandardOutputName && SameFile(path, input)) {
      return Outcome<>::Refused(
          "is the command's own input; nothing written (not even with --force)");
    }
  }
  // A device or a fifo is never replaced, so --force would not help.
  if (path != kStandardOutputName && IsNoRegularFile(path)) {
    // No path is needed here: NotWrittenReason returns for kFileNotRegular before it uses one.
    return Outcome<>::Refused(NotWrittenReason({kFileNotRegular, 0}));
  }
  return MayReplace(path, force);
}

namespace {

bool outputNotWrittenSaid = false;

}  // namespace

void SayOutputNotWritten(std::ostream& err) {
  if (outputNotWrittenSaid) return;
  outputNotWrittenSaid = true;
  Say(err, "the output was not written to standard output");
}

int PutOutput(const std::string& path, std::string_view bytes, std::ostream& out,
              std::ostream& err) {
  if (path == kStandardOutputName) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush pushes buffered bytes out now, so that a failed write shows in the stream state
    // tested next instead of after 0 was returned.
    out.flush();
    if (out) return 0;
    SayOutputNotWritten(err);
    return 1;
  }
  const FileResult written = ReplaceFile(path, bytes);
  if (written.ok()) return 0;
  Say(err, path, NotWrittenReason(written, path));
  return 1;
}

Outcome<> Writable(const std::string& path) {
  // Only Open is called on the probe and no data is passed to it; its result alone decides the
  // answer.
  ReplacingFile probe;
  const FileResult result = probe.Open(path);
  if (result.ok()) return Went();
  return Outcome<>::Refused(result.kind == kFileNotRegular
                                ? "is not a regular file"
                                : "cannot be written: " + WriteProblem(path, result));
}

KeptFile KeepNewFile(const std::string& directory, const std::string& stem,
                     std::string_view extension, std::string_view bytes) {
  // How many files one second's name may take.
  constexpr int kNamesASecond = 10000;
  KeptFile result;
  if (directory.empty()) {
    result.why = "no state directory (neither XDG_STATE_HOME nor HOME is set)";
    return result;
  }
  if (!MakeDirectories(directory, result.why)) return result;
  const std::string first = directory + "/" + stem + std::string(extension);
  // With stem "a" and extension ".dat", n = 1 gives a.dat and n = 2 gives a-2.dat.
  const auto nameOf = [&](int n) {
    return n == 1 ? first
                  : directory + "/" + stem + "-" + std::to_string(n) + std::string(extension);
  };
  const FileResult written = WriteNewFile(nameOf, kNamesASecond, bytes, result.path);
  if (!written.ok()) {
    // A failure leaves no path behind, and the reason names the unnumbered file whichever name was
    // being tried.
    result.path.clear();
    result.why = first + ": " + FileProblem(written);
    return result;
  }
  result.kept = true;
  return result;
}

Outcome<ProgrammingData> LoadedData(const std::string& path) {
  return DataOfRead(ReadDataFileAt(path));
}

Outcome<ProgrammingData> DataOfRead(const DataFileRead& read) {
  using Data = Outcome<ProgrammingData>;
  // A file that is too large passes this test on purpose, to be reported as damaged below rather
  // than as unreadable.
  if (!read.file.ok() && read.file.kind != kFileTooLarge) {
    return Data::Refused(NotReadReason(read.file));
  }
  if (!read.file.ok() || read.parsed.status == kDataFileDamaged) {
    return Data::Refused("Data file is damaged" +
                         (read.parsed.reason.empty() ? std::string() : ": " + read.parsed.reason));
  }
  // Damage is already ruled out, so what remains is a first line that names neither radio.
  if (read.parsed.status != kDataFileLoaded) {
    return Data::Refused("is no data file of a ZQ118 or WM5270 radio");
  }
  return read.parsed.data;
}

}  // namespace veldaru
