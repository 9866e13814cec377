#include "command_line/backups_command.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "files/command_files.h"
#include "files/image_backups.h"
#include "files/unsaved_data.h"
#include "platform/files.h"
#include "platform/state_files.h"

namespace veldaru {

namespace {

// The files of one kind kept in directory, newest first, or a line saying there are none
// (none + directory); as JSON, an object a file with its kind. False when the directory
// cannot be read.
bool ListKept(const std::string& directory, std::string_view extension, const char* none,
              const char* kind, bool json, std::ostream& out, std::ostream& err) {
  const FileList list = ListFilesByExtension(directory, extension, 1);
  if (!list.result.ok() && list.result.kind != kFileNotFound) {
    Say(err, directory, "cannot be read: " + FileProblem(list.result));
    return false;
  }
  const std::vector<std::string> kept = KeptFiles(directory, extension);
  if (json) {
    for (const std::string& path : kept) {
      out << nlohmann::ordered_json{{"kind", kind}, {"path", path}}.dump() << "\n";
    }
    return true;
  }
  if (kept.empty()) out << none << directory << "\n";
  for (const std::string& path : kept) out << path << "\n";
  return true;
}

}  // namespace

int BackupsCommand(std::ostream& out, std::ostream& err, bool json) {
  const bool images =
      ListKept(BackupDirectory(), kImageExtension, "No images kept in ", "image", json, out, err);
  const bool unsaved = ListKept(UnsavedDirectory(), kUnsavedDataExtension,
                                "No unsaved changes kept in ", "unsaved", json, out, err);
  return images && unsaved ? 0 : 1;
}

}  // namespace veldaru
