// What the commands of the command line share: the one-line reasons they give on
// standard error ("veldaru: FILE: reason"), and a data file loaded and checked as Load
// and Program would.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "programming/programming_data.h"
#include "wriread/data_check.h"

namespace veldaru {

// "veldaru: PATH: WHAT" on one line, both in printable characters only.
std::ostream& Say(std::ostream& err, const std::string& path, const std::string& what);

// Why a file service failed, in words.
std::string FileProblem(const FileResult& result);

// An alert's lines as one line of text: "INVALID frequency Common Reference ...".
std::string AlertAsLine(std::string_view text);

// The data of a data file, read whole as Load reads it; nothing after saying why not.
std::optional<ProgrammingData> LoadDataFileOrSay(const std::string& path, std::ostream& err);

// The data check of Program; on a failure the alert is said on one line with the group,
// channel and record where it failed, and the result is not kDataValid.
DataCheck CheckDataOrSay(const ProgrammingData& data, const std::string& path, std::ostream& err);

}  // namespace veldaru
