/*
 * Names, stores and lists the memory images kept from transfers. KeepTransferImage supplies the
 * directory and the current time to KeepImage, which builds the name and writes the raw bytes.
 * BackupsCommand lists that directory and the one of unsaved data through the same helper.
 */
#include "wriread/image_backups.h"

#include <string_view>

#include "files/command_files.h"
#include "files/unsaved_data.h"
#include "platform/files.h"
#include "platform/state_files.h"
#include "programming/programming_data.h"
#include "programming/radio_models.h"

namespace veldaru {

namespace {

constexpr std::string_view kImageExtension = ".img";

}  // namespace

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
  // The extension is cut off and passed separately, so that a number can go before it; this relies
  // on BackupName ending in kImageExtension. The explicit size keeps zero bytes in the image from
  // ending the data early.
  return KeepNewFile(directory, name.substr(0, name.size() - kImageExtension.size()),
                     kImageExtension,
                     std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

KeptImage KeepTransferImage(const RadioImage& image, const char* direction, int radioModel,
                            int freqBand) {
  // The time is read here, so the name tells when the image was kept.
  return KeepImage(image, BackupDirectory(), std::time(nullptr), direction, radioModel, freqBand);
}

std::vector<std::string> KeptImages(const std::string& directory) {
  return KeptFiles(directory, kImageExtension);
}

namespace {

// The files of one kind kept in directory, newest first, or a line saying there are none
// (none + directory). False when the directory cannot be read.
bool ListKept(const std::string& directory, std::string_view extension, const char* none,
              std::ostream& out, std::ostream& err) {
  // This listing serves only to tell a read failure from an empty directory; the paths printed
  // come from KeptFiles.
  const FileList list = ListFilesByExtension(directory, extension, 1);
  // A directory that does not exist counts as empty, since it is made only when something is first
  // kept.
  if (!list.result.ok() && list.result.kind != kFileNotFound) {
    Say(err, directory, "cannot be read: " + FileProblem(list.result));
    return false;
  }
  const std::vector<std::string> kept = KeptFiles(directory, extension);
  if (kept.empty()) out << none << directory << "\n";
  for (const std::string& path : kept) out << path << "\n";
  return true;
}

}  // namespace

int BackupsCommand(std::ostream& out, std::ostream& err) {
  const bool images = ListKept(BackupDirectory(), kImageExtension, "No images kept in ", out, err);
  // Both listings run before the results are combined, so a failure in the first does not suppress
  // the second.
  const bool unsaved =
      ListKept(UnsavedDirectory(), kUnsavedDataExtension, "No unsaved changes kept in ", out, err);
  return images && unsaved ? 0 : 1;
}

}  // namespace veldaru
