// A test's own empty directory as the current directory, for the code that works in
// the current directory; the earlier one is current again afterwards.
#pragma once

#include <filesystem>

#include "files/temp_directory.h"

namespace veldaru {

class InTempDirectory {
 public:
  InTempDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  ~InTempDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  InTempDirectory(const InTempDirectory&) = delete;
  InTempDirectory& operator=(const InTempDirectory&) = delete;

  const TempDirectory& dir() const { return dir_; }

 private:
  std::filesystem::path previous_;
  TempDirectory dir_;
};

}  // namespace veldaru
