#include "printing/report_command.h"

#include <optional>

#include "files/command_files.h"
#include "printing/report.h"

namespace veldaru {

int ReportCommand(const std::string& dataFile, std::ostream& out, std::ostream& err) {
  const Outcome<ProgrammingData> data = LoadedData(dataFile);
  if (SayIfRefused(err, dataFile, data)) return 1;
  out << ReportText(*data) << std::flush;
  if (!out) {
    Say(err, "the report was not written to standard output");
    return 1;
  }
  return 0;
}

}  // namespace veldaru
