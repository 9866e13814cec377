#include "printing/print_report.h"

#include <memory>
#include <string>
#include <vector>

#include "dialogs/alerts.h"
#include "dialogs/dialog_helpers.h"
#include "platform/printer.h"
#include "printing/report.h"
#include "programming/programming_data.h"

namespace veldaru {

namespace {

constexpr const char* kPleaseWait = "Please Wait";
constexpr const char* kJobTitle = "VELDARU/V programming data";

void ShowPrinterFault() {
  CloseWaitWindow();
  ShowAlert(PrinterFaultAlert());
}

}  // namespace

Alert PrinterFaultAlert() {
  // The widest name the box holds between its borders, with room to spare.
  constexpr std::size_t kNameWidth = 33;
  std::string name = PrinterName(SelectedPrinter());
  if (name.size() > kNameWidth) name = name.substr(0, kNameWidth - 3) + "...";
  return MakeAlert("Printer fault|" + name, {6, 22, 9, 58}, "Cancel");
}

void PrintReport() {
  ShowWaitWindow("....Checking....", kPleaseWait, "");
  const std::vector<std::string> sections = ReportSections(programmingData);
  // Esc while the check waits for the spooler gives up printing without the fault.
  bool escPressed = false;
  const std::unique_ptr<PrintJob> job =
      StartPrintJob(SelectedPrinter(), kJobTitle, sections[0],
                    [&escPressed] { return escPressed = escPressed || EscPressed(); });
  if (!job && escPressed) {
    CloseWaitWindow();
    return;
  }
  if (!job) {
    ShowPrinterFault();
    return;
  }
  CloseWaitWindow();
  ShowWaitWindow("....Printing....", kPleaseWait, "< ESC : Abort >");
  // The heading follows the test line without a look at the keyboard.
  for (std::size_t i = 1; i < sections.size(); ++i) {
    if (i > 1 && EscPressed()) break;
    if (!job->Send(sections[i])) {
      ShowPrinterFault();
      return;
    }
  }
  if (!job->Finish()) {
    ShowPrinterFault();
    return;
  }
  CloseWaitWindow();
}

}  // namespace veldaru
