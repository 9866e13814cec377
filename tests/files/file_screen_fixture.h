// The file screens run headless in a directory of their own: each test starts in a
// fresh temporary directory with the start-up data and goes back where it was after.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "files/temp_directory.h"
#include "programming/programming_data.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {

class FileScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    previous_ = here;
    ASSERT_FALSE(dir.path().empty());
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    ui::headless::StartHeadless();
    ui::ClearScreen(15, 1);
    ResetProgrammingData(programmingData, working);
    working.fileName.clear();
    working.waitWindow = 0;
  }
  void TearDown() override { ASSERT_EQ(chdir(previous_.c_str()), 0); }

  // The row of the screen on which text stands, 0 when it is nowhere.
  static int RowOf(std::string_view text) {
    for (int row = 1; row <= 25; ++row) {
      if (ui::ScreenRow(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }
  static bool Shows(std::string_view text) { return RowOf(text) != 0; }

  TempDirectory dir;

 private:
  std::string previous_;
};

}  // namespace veldaru
