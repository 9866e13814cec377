#include "wriread/image_backups.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "files/command_files.h"
#include "platform/files.h"
#include "programming/programming_data.h"

namespace veldaru {

namespace {

constexpr std::string_view kImageExtension = ".img";
// How many images one second's name may take.
constexpr int kNamesASecond = 10000;

// Every missing folder of path, each for the user only.
bool MakeDirectories(const std::string& path, std::string& why) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      why = part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) break;
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = path + ": not a directory";
    return false;
  }
  return true;
}

}  // namespace

std::string BackupDirectory(const char* xdgStateHome, const char* home) {
  if (xdgStateHome != nullptr && xdgStateHome[0] == '/') {
    return std::string(xdgStateHome) + "/veldaru/images";
  }
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/veldaru/images";
  return "";
}

std::string BackupDirectory() {
  return BackupDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::string BackupName(std::time_t when, const char* direction, int radioModel, int freqBand) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &local);
  return std::string(stamp) + "-" + direction + "-" + ModelName(radioModel) + "-" +
         (freqBand == kVhf ? "VHF" : "UHF") + std::string(kImageExtension);
}

KeptImage KeepImage(const RadioImage& image, const std::string& directory, std::time_t when,
                    const char* direction, int radioModel, int freqBand) {
  KeptImage result;
  if (directory.empty()) {
    result.why = "no state directory (neither XDG_STATE_HOME nor HOME is set)";
    return result;
  }
  if (!MakeDirectories(directory, result.why)) return result;
  const std::string path = directory + "/" + BackupName(when, direction, radioModel, freqBand);
  const std::string stem = path.substr(0, path.size() - kImageExtension.size());
  // The first name of the second that is free: ...-received-ZQ118-UHF.img, then -2, -3.
  const auto nameOf = [&](int n) {
    return n == 1 ? path : stem + "-" + std::to_string(n) + std::string(kImageExtension);
  };
  const FileResult written = WriteNewFile(
      nameOf, kNamesASecond,
      std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), result.path);
  if (!written.ok()) {
    result.why = path + ": " + FileProblem(written);
    return result;
  }
  result.kept = true;
  return result;
}

KeptImage KeepTransferImage(const RadioImage& image, const char* direction, int radioModel,
                            int freqBand) {
  return KeepImage(image, BackupDirectory(), std::time(nullptr), direction, radioModel, freqBand);
}

std::vector<std::string> KeptImages(const std::string& directory) {
  FileList list = ListFilesByExtension(directory, kImageExtension, 1 << 20);
  // By name without the extension, so that "...-2.img" comes after the image it follows.
  const auto stem = [](const std::string& name) {
    return std::string_view(name).substr(0, name.size() - kImageExtension.size());
  };
  std::sort(list.names.begin(), list.names.end(),
            [&stem](const std::string& a, const std::string& b) { return stem(a) > stem(b); });
  for (std::string& name : list.names) name = directory + "/" + name;
  return list.names;
}

int BackupsCommand(std::ostream& out, std::ostream& err) {
  const std::string directory = BackupDirectory();
  const FileList list = ListFilesByExtension(directory, kImageExtension, 1);
  if (!list.result.ok() && list.result.kind != kFileNotFound) {
    Say(err, directory, "cannot be read: " + FileProblem(list.result));
    return 1;
  }
  const std::vector<std::string> images = KeptImages(directory);
  if (images.empty()) out << "No images kept in " << directory << "\n";
  for (const std::string& path : images) out << path << "\n";
  return 0;
}

}  // namespace veldaru
