/*
 * Turns a checked data file into a memory image, checks a data file without writing anything, and
 * decodes an image back into a data file. Each command refuses bad input first, with the reason on
 * err and status 1, and the two that write hand their finished bytes to PutOutput as the last
 * step.
 */
#include "command_line/image_commands.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "command_line/command_support.h"
#include "files/command_files.h"
#include "files/data_file.h"
#include "platform/files.h"
#include "programming/decimal_text.h"
#include "programming/programming_data.h"
#include "radio_image/data_check.h"
#include "radio_image/frames.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"
#include "ui/printable.h"

namespace veldaru {

int WriteImageCommand(const std::string& dataFile, const std::string& imageFile, bool force,
                      std::ostream& out, std::ostream& err) {
  const Outcome<CheckedData> checked = LoadCheckedData(dataFile);
  if (SayIfRefused(err, dataFile, checked)) return 1;
  // Asked before encoding, and given the data file so that the output cannot replace its own
  // source.
  if (SayIfRefused(err, imageFile, MayWrite(imageFile, {dataFile}, force))) return 1;
  const RadioImage image = EncodeImage(checked->data, checked->referenceStep);
  return PutOutput(imageFile,
                   std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), out,
                   err);
}

int CheckCommand(const std::string& dataFile, std::ostream& out, std::ostream& err) {
  const Outcome<CheckedData> checked = LoadCheckedData(dataFile);
  if (SayIfRefused(err, dataFile, checked)) return 1;
  out << ui::PrintableText(dataFile) << ": the data can be programmed; common reference step "
      << DecimalText(checked->referenceStep) << " kHz\n";
  return 0;
}

int DecodeImageCommand(const std::string& imageFile, const std::string& dataFile, bool force,
                       std::ostream& out, std::ostream& err) {
  const FileContents contents = ReadWholeFile(imageFile, kImageBytes);
  if (!contents.result.ok() || contents.bytes.size() != static_cast<std::size_t>(kImageBytes)) {
    // A file too short is read without error and one too long gives kFileTooLarge; both get the
    // same message about the size. Other read errors keep their own reason. force does not get
    // past this test, because the memcpy below needs a full image.
    Say(err, imageFile,
        contents.result.ok() || contents.result.kind == kFileTooLarge
            ? "is not a memory image of " + std::to_string(kImageBytes) + " bytes"
            : NotReadReason(contents.result));
    return 1;
  }
  RadioImage image;
  std::memcpy(image.data(), contents.bytes.data(), image.size());
  // A damaged radio's image is decoded all the same when forced.
  if (const Outcome<> held = HeldByARadio(image); !held && !force) {
    Say(err, imageFile, held.Why() + " (--force decodes it all the same)");
    return 1;
  }
  // The same force that lets a refused image through also goes to MayWrite, for an output that
  // already exists.
  if (SayIfRefused(err, dataFile, MayWrite(dataFile, {imageFile}, force))) return 1;
  const DecodedImage decoded = DecodeMemoryImage(image);
  return PutOutput(dataFile, WriteDataFile(decoded.data), out, err);
}

}  // namespace veldaru
