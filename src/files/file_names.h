// The check of a name typed in the Save dialog: the alerts that send the user back to
// the name, the ".DAT" completion, and the question before an existing file is replaced.
// Whether the file exists is the caller's to find out, through the look-up it passes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "programming/alert.h"

namespace veldaru {

// Results of CheckSaveFileName.
constexpr int kAskAgain = 1;      // show the alert (when it has a text), then ask for a name again
constexpr int kGoAhead = 2;       // write fileName
constexpr int kAskOverwrite = 3;  // show the alert; OverwriteAnswer of its button decides

struct NameLookup {
  int kind = 0;            // a file service kind: kFileOk when found, kFileNotFound, or an error
  std::string actualName;  // with kFileOk: the name of the file found ("test.dat" for TEST.DAT)
};

using NameLookupFn = std::function<NameLookup(const std::string& fileName)>;

struct SaveNameDecision {
  int result = kAskAgain;
  Alert alert;
  std::string fileName;  // the file to write, or to overwrite on "Overwrite"
};

// name is the field's text with its blanks removed. A name with "/" or "\" is refused as
// invalid: data files live in the current directory. lookUp gets the completed name.
SaveNameDecision CheckSaveFileName(std::string_view name, const NameLookupFn& lookUp);

// The overwrite question's answer: "Overwrite" (button 2) goes ahead, anything else asks again.
int OverwriteAnswer(int button);

// The look-up in a directory, letter case aside.
NameLookup LookUpFileName(const std::string& directory, const std::string& fileName);

}  // namespace veldaru
