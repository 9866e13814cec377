/*
 * Loads a data file and writes its whole report to the given stream.
 */
#include "printing/report_command.h"

#include <optional>

#include "files/command_files.h"
#include "printing/report.h"

namespace veldaru {

int ReportCommand(const std::string& dataFile, std::ostream& out, std::ostream& err) {
  const std::optional<ProgrammingData> data = LoadDataFileOrSay(dataFile, err);
  if (!data) return 1;
  // Flushed before the test below, so that an error in buffered output still sets the exit status.
  out << ReportText(*data) << std::flush;
  if (!out) {
    err << "veldaru: the report was not written to standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace veldaru
