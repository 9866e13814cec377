// The report command of the command line: the printed report of a data file on standard
// output, for reading in a pager, mailing or printing with other tools.
#pragma once

#include <ostream>
#include <string>

namespace veldaru {

// Returns the exit status: 0 written, 1 when the file does not load (the reason on err)
// or the output failed.
int ReportCommand(const std::string& dataFile, std::ostream& out, std::ostream& err);

}  // namespace veldaru
