// What the commands of the command line share: the one-line reasons they give on
// standard error ("veldaru: FILE: reason"), written here and nowhere else, and a data
// file loaded as Load loads it. What may be refused gives an Outcome
// (programming/outcome.h), said by the command that asked.
#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "files/data_file_io.h"
#include "platform/files.h"
#include "programming/outcome.h"
#include "programming/programming_data.h"

namespace veldaru {

// "veldaru: PATH: WHAT" on one line, both in printable characters only (ui::PrintableLine).
std::ostream& Say(std::ostream& err, const std::string& path, const std::string& what);
// "veldaru: WHAT", of the command as a whole.
std::ostream& Say(std::ostream& err, const std::string& what);

// True after saying why, when the outcome was refused.
template <typename T>
bool SayIfRefused(std::ostream& err, const std::string& path, const Outcome<T>& outcome) {
  if (outcome) return false;
  Say(err, path, outcome.Why());
  return true;
}

// What a bad command line says ("veldaru: REASON", then where to look), and its exit
// status, 2.
int BadCommandLine(std::ostream& err, const std::string& reason);

// Why a file service failed, in words.
std::string FileProblem(const FileResult& result);

// Why nothing could be written at path, in words: FileProblem, but for a file that is not
// there, its directory named ("no such directory /missing", "/x/y is not a directory").
std::string WriteProblem(const std::string& path, const FileResult& result);

// Why a file was not read, after its name: "is not a regular file" (a device, a fifo),
// "cannot be read: no such file".
std::string NotReadReason(const FileResult& result);

// Why a file was not written, after its name: "is not a regular file; nothing written",
// "was not written: the disk is full" (with path, its directory named as WriteProblem
// names it).
std::string NotWrittenReason(const FileResult& result, const std::string& path = "");

// Whether a file could be written at path now (its directory takes a new file, an
// existing one may be replaced).
Outcome<> Writable(const std::string& path);

// The name of an output file that stands for standard output.
constexpr const char* kStandardOutputName = "-";

// Refused as "exists already (--force replaces it)" when something stands at path and
// force was not given; standard output ("-") is never refused.
Outcome<> MayReplace(const std::string& path, bool force);

// MayReplace for a command's output that is made from inputs: refused also as "is the
// command's own input" when path names the same file as one of them (by device and
// inode, whatever the names), which not even force replaces, or as "is not a regular
// file; nothing written" for a device or fifo there, force or not. Standard output as
// path, or standard input as an input ("-"), is no file of its own.
Outcome<> MayWrite(const std::string& path, std::initializer_list<std::string> inputs, bool force);

// "veldaru: the output was not written to standard output", once a process however
// often it is asked.
void SayOutputNotWritten(std::ostream& err);

// A command's output into the file at path, or onto out for "-". 0, or 1 after saying
// why not.
int PutOutput(const std::string& path, std::string_view bytes, std::ostream& out,
              std::ostream& err);

// A file kept in the state directory (an image of a transfer, data left unsaved).
struct KeptFile {
  bool kept = false;
  std::string path;  // where it was kept
  std::string why;   // why not, in words
};

// Writes bytes into directory (made when missing, for the user only) as stem plus
// extension, or, when another file took that name first (in the same second), stem-2,
// stem-3 and so on: a name is taken without replacing, so that processes keeping files
// at once never share one.
KeptFile KeepNewFile(const std::string& directory, const std::string& stem,
                     std::string_view extension, std::string_view bytes);

// The data of a data file, read whole as Load reads it, or why not.
Outcome<ProgrammingData> LoadedData(const std::string& path);
// The same for a data file already read.
Outcome<ProgrammingData> DataOfRead(const DataFileRead& read);

}  // namespace veldaru
