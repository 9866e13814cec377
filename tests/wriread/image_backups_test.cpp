/*
 * Checks where images of the radio are kept, how their files are named and that keeping one never
 * replaces another. The directory comes from two environment-style values, the name from time,
 * direction, model and band, and KeepImage joins both when it writes the file.
 */
#include "wriread/image_backups.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "files/temp_directory.h"
#include "programming/programming_data.h"

namespace veldaru {
namespace {

TEST(ImageBackups, TheStateDirectory) {
  // An unset, empty or relative first value gives way to the home directory. With neither, the
  // path is empty, which KeepImage refuses in the last test.
  const struct {
    const char* xdg;
    const char* home;
    const char* directory;
  } cases[] = {
      {"/x/state", "/home/tech", "/x/state/veldaru/images"},
      {nullptr, "/home/tech", "/home/tech/.local/state/veldaru/images"},
      {"relative/state", "/home/tech", "/home/tech/.local/state/veldaru/images"},
      {"", "/home/tech", "/home/tech/.local/state/veldaru/images"},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    EXPECT_EQ(BackupDirectory(c.xdg, c.home), c.directory);
  }
}

TEST(ImageBackups, NamesSortByTimeAndSayWhatTheImageIs) {
  // Fixes the time zone so that the expected names do not depend on the machine; tzset makes the C
  // library take up the change.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(BackupName(1798000000, kImageReceived, kZq118, kUhf),
            "2026-12-23T04-26-40-received-ZQ118-UHF.img");
  EXPECT_EQ(BackupName(1798000001, kImageSent, kWm5270, kVhf),
            "2026-12-23T04-26-41-sent-WM5270-VHF.img");
}

TEST(ImageBackups, KeptInFoldersMadeForThemNeverOverAnEarlierOne) {
  TempDirectory dir;
  const std::string images = dir.Path("state/veldaru/images");
  RadioImage first{};
  first[0] = 1;
  RadioImage second{};
  second[0] = 2;
  const KeptImage a = KeepImage(first, images, 1798000000, kImageSent, kZq118, kUhf);
  // Same second, direction, model and band as the first, so the plain name is already taken and
  // this one gets "-2" before its extension.
  const KeptImage b = KeepImage(second, images, 1798000000, kImageSent, kZq118, kUhf);
  const KeptImage c = KeepImage(second, images, 1798000100, kImageReceived, kZq118, kUhf);
  ASSERT_TRUE(a.kept) << a.why;
  ASSERT_TRUE(b.kept) << b.why;
  ASSERT_TRUE(c.kept) << c.why;
  EXPECT_NE(a.path, b.path);
  EXPECT_EQ(b.path.substr(b.path.size() - 6), "-2.img");
  EXPECT_EQ(dir.Get("state/veldaru/images/" + a.path.substr(images.size() + 1)),
            std::string(first.begin(), first.end()));
  // Newest first, and within one second the higher number first. Plain reverse text order would
  // not do: "-" sorts before ".", which would put a ahead of b.
  EXPECT_EQ(KeptImages(images), (std::vector<std::string>{c.path, b.path, a.path}));

  // A file where the folder should be: the image is not kept, and the reason says where.
  dir.Put("blocked", "x");
  const KeptImage refused =
      KeepImage(first, dir.Path("blocked/images"), 1798000000, kImageSent, kZq118, kUhf);
  EXPECT_FALSE(refused.kept);
  EXPECT_NE(refused.why.find("blocked"), std::string::npos) << refused.why;
  EXPECT_FALSE(KeepImage(first, "", 0, kImageSent, kZq118, kUhf).kept);
}

}  // namespace
}  // namespace veldaru
