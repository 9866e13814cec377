/*
 * Decides what happens to a name typed for saving. The text is tested first, so the look-up sees
 * only a name that has passed and carries its extension. Nothing is shown here: the caller gets a
 * decision with the alert to show, and passes the button pressed to OverwriteAnswer when the
 * question was asked.
 */
#include "files/file_names.h"

#include "files/file_alerts.h"
#include "platform/files.h"

namespace veldaru {

namespace {

constexpr std::size_t kNameLengthMax = 8;  // without an extension
constexpr std::string_view kDataExtension = "DAT";

SaveNameDecision AskAgain(Alert alert) {
  SaveNameDecision decision;
  decision.result = kAskAgain;
  decision.alert = std::move(alert);
  return decision;
}

}  // namespace

SaveNameDecision CheckSaveFileName(std::string_view name, const NameLookupFn& lookUp) {
  if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) {
    return AskAgain(MakeAlert("Invalid file name|", {9, 35, 12, 57}));
  }
  std::string fileName(name);
  // The extension starts after the first point, so "A.B.DAT" has the extension "B.DAT" and is
  // refused.
  const auto point = name.find('.');
  if (point == std::string_view::npos) {
    if (name.size() > kNameLengthMax) {
      return AskAgain(
          MakeAlert("File name cannot contain more than 8 characters|", {9, 28, 12, 78}));
    }
    fileName += ".DAT";
  } else if (const std::string_view extension = name.substr(point + 1);
             extension != kDataExtension) {
    std::string text = ".";
    text += extension;
    text += " extension is invalid.|Use  .DAT  extension.|";
    return AskAgain(MakeAlert(std::move(text), {9, 35, 13, 65}));
  }

  const NameLookup found = lookUp(fileName);
  SaveNameDecision decision;
  // Stands for a new file and for one that cannot be tested; a file that is found puts its own
  // spelling here.
  decision.fileName = fileName;
  switch (found.kind) {
    case kFileNotFound:
      decision.result = kGoAhead;
      return decision;
    case kDiskWriteProtected:
    case kDiskNotReady:
      return AskAgain(DiskErrorAlert(found.kind));
    case kFileOk:
      decision.fileName = found.actualName;
      break;
    default:  // a name that cannot be tested is taken to exist
      break;
  }
  decision.result = kAskOverwrite;
  decision.alert =
      MakeAlert("File " + decision.fileName + " already exists.|Overwrite or Abandon ?|",
                {9, 35, 13, 73}, "Abandon", "Overwrite");
  return decision;
}

int OverwriteAnswer(int button) {
  // "Abandon" is button 1, so it leads back to the name like any answer other than 2.
  return button == 2 ? kGoAhead : kAskAgain;
}

NameLookup LookUpFileName(const std::string& directory, const std::string& fileName) {
  const FoundFile found = FindFileIgnoringCase(directory, fileName);
  return {found.result.kind, found.name};
}

}  // namespace veldaru
