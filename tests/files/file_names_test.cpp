/*
 * Checks the rules for the file name given when saving, and the texts and boxes of the file
 * alerts. CheckSaveFileName judges the name itself, then asks a lookup function about the file,
 * and its decision says whether to ask again, go ahead or ask about overwriting. As the lookup is
 * passed in, a fake directory can record each question and fail in a chosen way; one test uses a
 * real directory instead.
 */
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "files/file_alerts.h"
#include "platform/files.h"

namespace veldaru {
namespace {

// A directory of the given names, letter case aside, or one whose test fails with kind.
struct FakeDirectory {
  std::vector<std::string> names;
  int failure = kFileOk;
  // Names looked up, in order; it stays empty when a name is refused before the lookup.
  std::vector<std::string> asked;

  NameLookupFn LookUp() {
    // The function holds a pointer to this object, which must therefore outlive it. A failure,
    // when set, wins over the names.
    return [this](const std::string& fileName) {
      asked.push_back(fileName);
      if (failure != kFileOk) return NameLookup{failure, ""};
      for (const auto& n : names) {
        // Gives the name as the directory spells it, not as it was asked for.
        if (SameNameIgnoringCase(n, fileName)) return NameLookup{kFileOk, n};
      }
      return NameLookup{kFileNotFound, ""};
    };
  }
};

TEST(CheckSaveFileName, RefusesNamesThatCannotBeDataFiles) {
  const Rect invalidBox{9, 35, 12, 57};
  const Rect longBox{9, 28, 12, 78};
  const Rect extensionBox{9, 35, 13, 65};
  // Separators are tested before the extension, so "..\X.DAT" is an invalid name. The extension
  // runs from the first point, which makes it ".B.DAT" for "A.B.DAT", and only ".DAT" in capitals
  // passes.
  const struct {
    const char* name;
    const char* text;
    Rect box;
  } cases[] = {
      {"", "Invalid file name|", invalidBox},
      {"A/B", "Invalid file name|", invalidBox},
      {"/TMP/X.DAT", "Invalid file name|", invalidBox},
      {"..\\X.DAT", "Invalid file name|", invalidBox},
      {"SUB\\X", "Invalid file name|", invalidBox},
      {"ABCDEFGHI", "File name cannot contain more than 8 characters|", longBox},
      {"TEST.TXT", ".TXT extension is invalid.|Use  .DAT  extension.|", extensionBox},
      {"TEST.", ". extension is invalid.|Use  .DAT  extension.|", extensionBox},
      {"A.B.DAT", ".B.DAT extension is invalid.|Use  .DAT  extension.|", extensionBox},
      {"TEST.DA", ".DA extension is invalid.|Use  .DAT  extension.|", extensionBox},
      {"test.dat", ".dat extension is invalid.|Use  .DAT  extension.|", extensionBox},
  };
  for (const auto& c : cases) {
    FakeDirectory dir;
    const SaveNameDecision d = CheckSaveFileName(c.name, dir.LookUp());
    EXPECT_EQ(d.result, kAskAgain) << c.name;
    EXPECT_EQ(d.alert.text, c.text) << c.name;
    EXPECT_EQ(d.alert.box, c.box) << c.name;
    EXPECT_EQ(d.alert.style, 4) << c.name;
    EXPECT_EQ(d.alert.label1, "OK") << c.name;
    EXPECT_TRUE(dir.asked.empty()) << c.name << ": a refused name is never looked up";
  }
}

TEST(CheckSaveFileName, CompletesAndAcceptsNewNames) {
  // A name without a point gets .DAT added. Only the completed name is looked up, and only once.
  const struct {
    const char* name;
    const char* fileName;
  } cases[] = {
      {"TEST", "TEST.DAT"},
      {"ABCDEFGH", "ABCDEFGH.DAT"},
      {"TEST.DAT", "TEST.DAT"},
      {"LONGERNAME12.DAT", "LONGERNAME12.DAT"},  // no length limit with a point
      {"A", "A.DAT"},
  };
  for (const auto& c : cases) {
    FakeDirectory dir;
    dir.names = {"OTHER.DAT"};
    const SaveNameDecision d = CheckSaveFileName(c.name, dir.LookUp());
    EXPECT_EQ(d.result, kGoAhead) << c.name;
    EXPECT_EQ(d.fileName, c.fileName) << c.name;
    EXPECT_EQ(dir.asked, std::vector<std::string>{c.fileName}) << c.name;
  }
}

TEST(CheckSaveFileName, AsksBeforeReplacingAFileOfTheSameNameInAnyCase) {
  FakeDirectory dir;
  dir.names = {"test.dat"};
  const SaveNameDecision d = CheckSaveFileName("TEST", dir.LookUp());
  EXPECT_EQ(d.result, kAskOverwrite);
  // The decision carries the spelling on disk, so the existing file is the one replaced and no
  // second file differing in case appears beside it.
  EXPECT_EQ(d.fileName, "test.dat");
  EXPECT_EQ(d.alert.text, "File test.dat already exists.|Overwrite or Abandon ?|");
  EXPECT_EQ(d.alert.box, (Rect{9, 35, 13, 73}));
  EXPECT_EQ(d.alert.label1, "Abandon");
  EXPECT_EQ(d.alert.label2, "Overwrite");
  EXPECT_EQ(OverwriteAnswer(2), kGoAhead);
  EXPECT_EQ(OverwriteAnswer(1), kAskAgain);
  EXPECT_EQ(OverwriteAnswer(0), kAskAgain);  // Esc: the box has no Cancel
}

TEST(CheckSaveFileName, ReportsADiskThatCannotBeTested) {
  // A write-protected or unready disk is reported and the name asked for again. With kFileFailed
  // nobody knows whether the file exists, so it is treated as existing and the user is asked
  // before it could be overwritten.
  const struct {
    int failure;
    int result;
    const char* text;
    Rect box;
  } cases[] = {
      {kDiskWriteProtected, kAskAgain, "Disk is write-protected|", {6, 35, 9, 62}},
      {kDiskNotReady, kAskAgain, "Disk is not ready|", {6, 35, 9, 55}},
      {kFileFailed,
       kAskOverwrite,
       "File TEST.DAT already exists.|Overwrite or Abandon ?|",
       {9, 35, 13, 73}},
  };
  for (const auto& c : cases) {
    FakeDirectory dir;
    dir.failure = c.failure;
    const SaveNameDecision d = CheckSaveFileName("TEST", dir.LookUp());
    EXPECT_EQ(d.result, c.result) << c.failure;
    EXPECT_EQ(d.alert.text, c.text) << c.failure;
    EXPECT_EQ(d.alert.box, c.box) << c.failure;
  }
}

TEST(CheckSaveFileName, LooksUpTheDirectoryWithoutRegardToCase) {
  // mkdtemp writes the unique part over the X's, so the pattern has to be a writable array.
  char pattern[] = "/tmp/veldaru-names-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::ofstream(dir + "/test.dat") << "x";
  const NameLookupFn lookUp = [&](const std::string& name) { return LookUpFileName(dir, name); };
  EXPECT_EQ(CheckSaveFileName("TEST", lookUp).fileName, "test.dat");
  EXPECT_EQ(CheckSaveFileName("NEW", lookUp).result, kGoAhead);
  std::filesystem::remove_all(dir);
}

TEST(FileAlerts, EveryTextFitsItsBox) {
  std::vector<Alert> alerts = {NotWrittenAlert(),
                               NoDataFileAlert(),
                               NotThisRadioAlert(),
                               DamagedFileAlert(),
                               DeleteQuestionAlert("ABCDEFGH.DAT"),
                               DeleteErrorAlert(kFileFailed, "ABCDEFGH.DAT"),
                               DeleteErrorAlert(kFileFailed, std::string(200, 'N')),
                               SaveErrorAlert(kFileFailed),
                               SaveErrorAlert(kFileNotFound)};
  for (int kind : {kDiskFull, kDiskWriteProtected, kDiskNotReady}) {
    alerts.push_back(DiskErrorAlert(kind));
    // The three disk errors read the same for saving and deleting.
    EXPECT_EQ(SaveErrorAlert(kind).text, DiskErrorAlert(kind).text);
    EXPECT_EQ(DeleteErrorAlert(kind, "X.DAT").text, DiskErrorAlert(kind).text);
  }
  // This kind has no disk text, so the save and delete alerts must bring their own.
  EXPECT_TRUE(DiskErrorAlert(kFileFailed).text.empty());
  for (const Alert& a : alerts) {
    ASSERT_FALSE(a.text.empty());
    EXPECT_GE(a.box.left, 1) << a.text;
    EXPECT_LE(a.box.right, 80) << a.text;
    std::vector<std::string> lines;
    // A bar ends each line; min covers a last line without one, and the step past the end then
    // stops the loop.
    for (std::size_t start = 0; start < a.text.size();) {
      const auto end = std::min(a.text.find('|', start), a.text.size());
      lines.push_back(a.text.substr(start, end - start));
      start = end + 1;
    }
    // Two rows are needed beyond the text: a box from row 9 to row 13 has 13 - 9 = 4, which fits
    // two lines.
    EXPECT_EQ(a.box.bottom - a.box.top, 2 + static_cast<int>(lines.size())) << a.text;
    if (a.text.size() > 100) continue;  // a name past the screen's width is cut by the box
    for (const auto& line : lines) {
      // Both edge columns count, so columns 35 to 62 hold 28 characters.
      EXPECT_LE(static_cast<int>(line.size()), a.box.right - a.box.left + 1) << a.text;
    }
  }
}

}  // namespace
}  // namespace veldaru
