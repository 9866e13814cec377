#include "wriread/image_commands.h"

#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "files/data_file.h"
#include "files/data_file_command.h"
#include "platform/files.h"
#include "programming/programming_data.h"
#include "wriread/data_check.h"
#include "wriread/frames.h"
#include "wriread/image_decoder.h"
#include "wriread/radio_image.h"

namespace veldaru {

namespace {

// An alert's lines as one line of text: "INVALID frequency, Common Reference ...".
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
    start = end + 1;
  }
  return line;
}

}  // namespace

int WriteImageCommand(const std::string& dataFile, const std::string& imageFile,
                      std::ostream& err) {
  const std::optional<ProgrammingData> loaded = LoadDataFileOrSay(dataFile, err);
  if (!loaded) return 1;
  const ProgrammingData& data = *loaded;
  const DataCheck check = CheckProgrammingData(data, 0.0);
  if (check.result != kDataValid) {
    SayProblem(err, dataFile,
               AlertAsLine(check.alert.text) + " (group " + std::to_string(check.currentGroup) +
                   ", channel " + std::to_string(check.currentGroupChannel) + ", record " +
                   std::to_string(check.currentChannel) + ")");
    return 1;
  }
  const RadioImage image = EncodeImage(data, check.referenceStep);
  const FileResult written = ReplaceFile(
      imageFile, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
  if (!written.ok()) {
    SayProblem(err, imageFile, "was not written: " + FileProblem(written));
    return 1;
  }
  return 0;
}

int DecodeImageCommand(const std::string& imageFile, const std::string& dataFile, bool force,
                       std::ostream& err) {
  const FileContents contents = ReadWholeFile(imageFile, kImageBytes);
  if (!contents.result.ok() || contents.bytes.size() != static_cast<std::size_t>(kImageBytes)) {
    SayProblem(err, imageFile,
               contents.result.ok() || contents.result.kind == kFileTooLarge
                   ? "is not a memory image of " + std::to_string(kImageBytes) + " bytes"
                   : "cannot be read: " + FileProblem(contents.result));
    return 1;
  }
  struct stat existing;
  if (!force && lstat(dataFile.c_str(), &existing) == 0) {
    SayProblem(err, dataFile, "exists already (--force replaces it)");
    return 1;
  }
  RadioImage image;
  std::memcpy(image.data(), contents.bytes.data(), image.size());
  const auto pass = FramePass(image);
  const DecodedImage decoded = DecodePass(pass);
  const FileResult written = ReplaceFile(dataFile, WriteDataFile(decoded.data));
  if (!written.ok()) {
    SayProblem(err, dataFile, "was not written: " + FileProblem(written));
    return 1;
  }
  return 0;
}

}  // namespace veldaru
