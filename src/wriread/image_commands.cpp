/*
 * Carries out the commands that encode a data file into a memory image, check a data file, and
 * decode an image back into a data file. Encoding and checking both load and check the data first,
 * and return 1 at the first failure. Both conversions hand their result to PutOutput as the last
 * step, so input that is refused leaves an existing output file as it was.
 */
#include "wriread/image_commands.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "files/data_file.h"
#include "platform/files.h"
#include "programming/decimal_text.h"
#include "programming/programming_data.h"
#include "ui/printable.h"
#include "wriread/command_support.h"
#include "wriread/data_check.h"
#include "wriread/frames.h"
#include "wriread/image_decoder.h"
#include "wriread/radio_image.h"

namespace veldaru {

namespace {

// The bytes of a command's output into the file at path, or onto out for "-". 0, or 1
// after saying why not.
int PutOutput(const std::string& path, std::string_view bytes, std::ostream& out,
              std::ostream& err) {
  if (path == kStandardOutputName) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the stream is tested, so that a failure to write buffered bytes still turns
    // into status 1.
    out.flush();
    if (out) return 0;
    err << "veldaru: the output was not written to standard output\n";
    return 1;
  }
  const FileResult written = ReplaceFile(path, bytes);
  if (written.ok()) return 0;
  Say(err, path, NotWrittenReason(written));
  return 1;
}

}  // namespace

int WriteImageCommand(const std::string& dataFile, const std::string& imageFile, std::ostream& out,
                      std::ostream& err) {
  const std::optional<ProgrammingData> data = LoadDataFileOrSay(dataFile, err);
  if (!data) return 1;
  const DataCheck check = CheckDataOrSay(*data, dataFile, err);
  if (check.result != kDataValid) return 1;
  // The encoder counts frequencies in the step the check found, so it runs only after the check
  // has passed.
  const RadioImage image = EncodeImage(*data, check.referenceStep);
  return PutOutput(imageFile,
                   std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), out,
                   err);
}

int CheckCommand(const std::string& dataFile, std::ostream& out, std::ostream& err) {
  const std::optional<ProgrammingData> data = LoadDataFileOrSay(dataFile, err);
  if (!data) return 1;
  const DataCheck check = CheckDataOrSay(*data, dataFile, err);
  if (check.result != kDataValid) return 1;
  out << ui::PrintableText(dataFile) << ": the data can be programmed; common reference step "
      << DecimalText(check.referenceStep) << " kHz\n";
  return 0;
}

int DecodeImageCommand(const std::string& imageFile, const std::string& dataFile, bool force,
                       std::ostream& out, std::ostream& err) {
  // The size limit keeps a huge file from being read whole; a file that is too short reads without
  // error and is caught by the size comparison.
  const FileContents contents = ReadWholeFile(imageFile, kImageBytes);
  if (!contents.result.ok() || contents.bytes.size() != static_cast<std::size_t>(kImageBytes)) {
    Say(err, imageFile,
        contents.result.ok() || contents.result.kind == kFileTooLarge
            ? "is not a memory image of " + std::to_string(kImageBytes) + " bytes"
            : "cannot be read: " + FileProblem(contents.result));
    return 1;
  }
  if (!force && dataFile != kStandardOutputName && PathExists(dataFile)) {
    Say(err, dataFile, "exists already (--force replaces it)");
    return 1;
  }
  RadioImage image;
  // Copies image.size() bytes unconditionally, relying on the size test above.
  std::memcpy(image.data(), contents.bytes.data(), image.size());
  // DecodePass takes framed bytes, so the image is framed first.
  const auto pass = FramePass(image);
  const DecodedImage decoded = DecodePass(pass);
  return PutOutput(dataFile, WriteDataFile(decoded.data), out, err);
}

}  // namespace veldaru
