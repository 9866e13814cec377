#include "files/image_backups.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "files/temp_directory.h"
#include "programming/programming_data.h"

namespace veldaru {
namespace {

TEST(ImageBackups, TheStateDirectory) {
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
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(BackupName(1798000000, kImageReceived, kZq118, kUhf),
            "2026-12-23T04-26-40-received-ZQ118-UHF.img");
  EXPECT_EQ(BackupName(1798000001, kImageSent, kWm5270, kVhf),
            "2026-12-23T04-26-41-sent-WM5270-VHF.img");
  // A band value other than 1 is VHF here as everywhere.
  EXPECT_EQ(BackupName(1798000001, kImageSent, kZq118, 3),
            "2026-12-23T04-26-41-sent-ZQ118-VHF.img");
}

// Sixteen images in one second, then one a second later: newest first, -16 before -9
// (the names sort as text the other way), and the later second before them all.
TEST(ImageBackups, SixteenKeptInOneSecondAreListedNewestFirst) {
  TempDirectory dir;
  const std::string images = dir.Path("images");
  std::vector<std::string> kept;
  for (int i = 0; i < 16; ++i) {
    const KeptImage k = KeepImage(RadioImage{}, images, 1798000000, kImageSent, kZq118, kUhf);
    ASSERT_TRUE(k.kept) << k.why;
    kept.insert(kept.begin(), k.path);
  }
  const KeptImage later = KeepImage(RadioImage{}, images, 1798000001, kImageSent, kZq118, kUhf);
  kept.insert(kept.begin(), later.path);
  EXPECT_EQ(KeptImages(images), kept);
}

TEST(ImageBackups, KeptInFoldersMadeForThemNeverOverAnEarlierOne) {
  TempDirectory dir;
  const std::string images = dir.Path("state/veldaru/images");
  RadioImage first{};
  first[0] = 1;
  RadioImage second{};
  second[0] = 2;
  const KeptImage a = KeepImage(first, images, 1798000000, kImageSent, kZq118, kUhf);
  const KeptImage b = KeepImage(second, images, 1798000000, kImageSent, kZq118, kUhf);
  const KeptImage c = KeepImage(second, images, 1798000100, kImageReceived, kZq118, kUhf);
  ASSERT_TRUE(a.kept) << a.why;
  ASSERT_TRUE(b.kept) << b.why;
  ASSERT_TRUE(c.kept) << c.why;
  EXPECT_NE(a.path, b.path);
  EXPECT_EQ(b.path.substr(b.path.size() - 6), "-2.img");
  EXPECT_EQ(dir.Get("state/veldaru/images/" + a.path.substr(images.size() + 1)),
            std::string(first.begin(), first.end()));
  EXPECT_EQ(KeptImages(images), (std::vector<std::string>{c.path, b.path, a.path}));

  // A file where the folder should be: the image is not kept, and the reason says where.
  dir.Put("blocked", "x");
  const KeptImage refused =
      KeepImage(first, dir.Path("blocked/images"), 1798000000, kImageSent, kZq118, kUhf);
  EXPECT_FALSE(refused.kept);
  EXPECT_NE(refused.why.find("blocked"), std::string::npos) << refused.why;
  EXPECT_FALSE(KeepImage(first, "", 0, kImageSent, kZq118, kUhf).kept);
}

// Eight transfers keeping their images in the same second, in eight processes let go at
// once: eight files, each holding the image of the process told it was kept there.
TEST(ImageBackups, ProcessesKeepingImagesAtOnceEachTakeANameOfTheirOwn) {
  constexpr int kProcesses = 8;
  TempDirectory dir;
  const std::string images = dir.Path("images");
  int start[2];
  int paths[2];
  ASSERT_EQ(pipe(start), 0);
  ASSERT_EQ(pipe(paths), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(start[1]);
      char go;
      (void)!read(start[0], &go, 1);  // until the parent closes its end
      RadioImage image{};
      image.fill(static_cast<std::uint8_t>(i + 1));
      const KeptImage kept = KeepImage(image, images, 1798000000, kImageSent, kZq118, kUhf);
      const std::string line = std::to_string(i + 1) + " " + kept.path + "\n";
      (void)!write(paths[1], line.data(), line.size());
      _exit(kept.kept ? 0 : 1);
    }
    children.push_back(child);
  }
  close(start[0]);
  close(start[1]);
  close(paths[1]);
  for (const pid_t child : children) {
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
  }
  std::string said;
  char chunk[512];
  for (ssize_t n; (n = read(paths[0], chunk, sizeof chunk)) > 0;) said.append(chunk, n);
  close(paths[0]);

  std::map<std::string, int> keptBy;  // path: the image kept there
  std::istringstream lines(said);
  int fill = 0;
  std::string path;
  while (lines >> fill >> path) keptBy[path] = fill;
  EXPECT_EQ(keptBy.size(), static_cast<std::size_t>(kProcesses)) << said;
  EXPECT_EQ(KeptImages(images).size(), static_cast<std::size_t>(kProcesses));
  for (const auto& [where, value] : keptBy) {
    EXPECT_EQ(dir.Get(where.substr(dir.path().size() + 1)),
              std::string(kImageBytes, static_cast<char>(value)))
        << where;
  }
}

}  // namespace
}  // namespace veldaru
