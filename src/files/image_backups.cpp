/*
 * Composes the name and place of a transfer's image and leaves the writing and listing to the
 * shared kept-file helpers. KeepTransferImage supplies the user's directory and the present time
 * to KeepImage, which can also be called with both given.
 */
#include "files/image_backups.h"

#include <string_view>

#include "files/command_files.h"
#include "files/unsaved_data.h"
#include "platform/files.h"
#include "platform/state_files.h"
#include "programming/programming_data.h"
#include "programming/radio_models.h"

namespace veldaru {

std::string BackupDirectory(const char* xdgStateHome, const char* home) {
  return StateDirectory(xdgStateHome, home, "images");
}

std::string BackupDirectory() {
  return StateDirectory("images");
}

std::string BackupName(std::time_t when, const char* direction, int radioModel, int freqBand) {
  return TimeStamp(when) + "-" + direction + "-" + ModelName(radioModel) + "-" +
         BandName(freqBand) + std::string(kImageExtension);
}

KeptImage KeepImage(const RadioImage& image, const std::string& directory, std::time_t when,
                    const char* direction, int radioModel, int freqBand) {
  // ...-received-ZQ118-UHF.img, then -2, -3 in the same second.
  const std::string name = BackupName(when, direction, radioModel, freqBand);
  // KeepNewFile takes stem and extension apart, so the ending that BackupName put on is cut off
  // again; this holds only while BackupName ends in kImageExtension. The view has an explicit
  // length, so zero bytes do not end the image early.
  return KeepNewFile(directory, name.substr(0, name.size() - kImageExtension.size()),
                     kImageExtension,
                     std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

KeptImage KeepTransferImage(const RadioImage& image, const char* direction, int radioModel,
                            int freqBand) {
  return KeepImage(image, BackupDirectory(), std::time(nullptr), direction, radioModel, freqBand);
}

std::vector<std::string> KeptImages(const std::string& directory) {
  return KeptFiles(directory, kImageExtension);
}

}  // namespace veldaru
