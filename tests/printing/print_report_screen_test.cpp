// Print (F5) on a file in the printer's place: the report as it is sent, Esc, and the
// printer fault.
#include "printing/print_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_screen_fixture.h"
#include "platform/printer.h"
#include "printing/report.h"

namespace veldaru {
namespace {

using namespace ui::headless;

class PrintReportTest : public FileScreenTest {
 protected:
  void SetUp() override {
    FileScreenTest::SetUp();
    programmingData.channel[1].rxFrequency = 450.0125;
    programmingData.channel[2].rxFrequency = 451.1;
    SelectPrinter("file:" + dir.Path("report.prn"));
  }
  void TearDown() override {
    SelectPrinter("");
    FileScreenTest::TearDown();
  }
};

TEST_F(PrintReportTest, TheWholeReportIsPrinted) {
  ASSERT_FALSE(RunUntilInputWait(PrintReport));
  EXPECT_EQ(dir.Get("report.prn"), ReportText(programmingData));
  EXPECT_FALSE(Shows("Printer fault"));
  EXPECT_EQ(working.waitWindow, 0);
  EXPECT_FALSE(Shows("Please Wait"));
}

// Esc is seen at the first look at the keyboard, after the heading; the keys before it
// are dropped. What was sent until then is printed.
TEST_F(PrintReportTest, EscStopsThePrintoutAfterWhatWasSent) {
  Keys("x", "Esc");
  ASSERT_FALSE(RunUntilInputWait(PrintReport));
  const std::vector<std::string> sections = ReportSections(programmingData);
  EXPECT_EQ(dir.Get("report.prn"), sections[0] + sections[1]);
  EXPECT_EQ(Headless().Pending(), 0);
  EXPECT_FALSE(Shows("Printer fault"));
  EXPECT_EQ(working.waitWindow, 0);
  EXPECT_FALSE(Shows("Please Wait"));
}

TEST_F(PrintReportTest, APrinterThatCannotBeReachedIsAPrinterFault) {
  SelectPrinter("file:" + dir.Path("no-such-directory/report.prn"));
  ASSERT_TRUE(RunUntilInputWait(PrintReport));
  EXPECT_EQ(RowOf("Printer fault"), 6);
  EXPECT_EQ(RowOf("file:" + dir.Path("no-such-directory/report.prn").substr(0, 25)), 7);
  EXPECT_EQ(RowOf(" Cancel "), 9);
  EXPECT_FALSE(Shows("....Checking...."));
}

TEST_F(PrintReportTest, CancelClosesThePrinterFault) {
  SelectPrinter("file:" + dir.Path("no-such-directory/report.prn"));
  Keys("Esc");
  ASSERT_FALSE(RunUntilInputWait(PrintReport));
  EXPECT_FALSE(Shows("Printer fault"));
  EXPECT_EQ(Headless().Pending(), 0);  // the fault's box took the Esc
  EXPECT_FALSE(dir.Entries().count("report.prn"));
  EXPECT_EQ(working.waitWindow, 0);
}

}  // namespace
}  // namespace veldaru
