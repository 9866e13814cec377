/*
 * Loads a data file and writes its report text to standard output, returning 1 without a report
 * when loading is refused.
 */
#include "printing/report_command.h"

#include <optional>

#include "files/command_files.h"
#include "printing/report.h"

namespace veldaru {

int ReportCommand(const std::string& dataFile, std::ostream& out, std::ostream& err) {
  const Outcome<ProgrammingData> data = LoadedData(dataFile);
  if (SayIfRefused(err, dataFile, data)) return 1;
  return PutOutput(kStandardOutputName, ReportText(*data), out, err);
}

}  // namespace veldaru
