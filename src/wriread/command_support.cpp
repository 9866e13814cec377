/*
 * Joins alert text into one line and uses it to report a failed data check, with its place, on the
 * error stream.
 */
#include "wriread/command_support.h"

#include "files/command_files.h"

namespace veldaru {

// Empty parts add nothing, so "A||B|" gives "A B".
std::string AlertAsLine(std::string_view text) {
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    if (!part.empty()) {
      if (!line.empty()) line += " ";
      line += part;
    }
    // Steps over the "|"; after the last part this passes the text's size and ends the loop.
    start = end + 1;
  }
  return line;
}

DataCheck CheckDataOrSay(const ProgrammingData& data, const std::string& path, std::ostream& err) {
  const DataCheck check = CheckProgrammingData(data, 0.0);
  if (check.result != kDataValid) {
    Say(err, path,
        AlertAsLine(check.alert.text) + " (group " + std::to_string(check.currentGroup) +
            ", channel " + std::to_string(check.currentGroupChannel) + ", record " +
            std::to_string(check.currentChannel) + ")");
  }
  return check;
}

}  // namespace veldaru
