// What the commands of the command line share: a data file read whole and checked, and
// a failure told on one line of standard error, "veldaru: FILE: reason".
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/files.h"
#include "programming/programming_data.h"

namespace veldaru {

// The reason a file service failed, in a few words: "no such file".
std::string FileProblem(const FileResult& result);

// Writes "veldaru: PATH: WHAT" and a line end, both as printable characters only.
std::ostream& SayProblem(std::ostream& err, const std::string& path, const std::string& what);

// The data of a data file that reads whole and well; nothing, after saying why, for one
// that cannot be read, is damaged or belongs to another radio.
std::optional<ProgrammingData> LoadDataFileOrSay(const std::string& path, std::ostream& err);

}  // namespace veldaru
