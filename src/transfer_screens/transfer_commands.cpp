#include "transfer_screens/transfer_commands.h"

#include <functional>
#include <string>

#include "dialogs/alerts.h"
#include "dialogs/dialog_helpers.h"
#include "files/data_file.h"
#include "files/image_backups.h"
#include "files/unsaved_data.h"
#include "history/history_recorder.h"
#include "history/transfer_record.h"
#include "platform/files.h"
#include "programming/programming_data.h"
#include "radio_image/data_check.h"
#include "radio_image/frames.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"
#include "radio_link/link_texts.h"
#include "radio_link/radio_transfer.h"
#include "transfer_screens/transfer_messages.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

// The wait windows, and the row of each below its lines where the progress goes.
constexpr const char* kCheckLines[3] = {"....Checking Programming Data....", "Please Wait", ""};
constexpr const char* kProgramLines[3] = {"....Programming....",
                                          "Please Wait Approximately 4 Minutes", "< ESC: Abort >"};
constexpr const char* kReadLines[3] = {"....Reading....", "Please Wait Approximately 1 Minute", ""};
constexpr int kProgramProgressRow = 5;
constexpr int kReadProgressRow = 4;

// Draws the progress in the wait window on its row, only when its text changes.
class ProgressLine {
 public:
  ProgressLine(int row, const char* const lines[3])
      : row_(row), width_(WaitWindowWidth(lines[0], lines[1], lines[2])) {}
  void operator()(const TransferProgress& p) {
    last_ = p;
    if (working.waitWindow == 0) return;
    const std::string text = ProgressText(p, width_ - 2);
    if (text == shown_) return;
    shown_ = text;
    ui::PlaceText(row_, 2);
    ui::PutText(ui::kPutCentre, text);
  }

  // "pass 3, frame 12": where the transfer had got to.
  std::string Where() const { return TransferPlaceText(last_); }

 private:
  int row_;
  int width_;
  std::string shown_;
  TransferProgress last_;
};

void ShowWaitLines(const char* const lines[3]) {
  ShowWaitWindow(lines[0], lines[1], lines[2]);
}

// False, after its alert, when no port was found.
bool PortSelected() {
  if (working.SelectedPort != kNoPort) return true;
  ShowAlert(NoPortAlert());
  return false;
}

// The port selected, opened; after its alert, without a device, when it would not open.
OpenedPort OpenSelectedPort(const SerialPorts& ports) {
  OpenedPort port = OpenPort(working.SelectedPort, ports, TransferClock());
  if (!port.device) ShowAlert(PortOpenAlert(port.port, port.path, port.error));
  return port;
}

int Program(const SerialPorts& ports) {
  if (!PortSelected()) return kCommandOver;
  ShowWaitLines(kCheckLines);
  const DataCheck check = CheckProgrammingData(programmingData, working.ReferenceStep);
  CloseWaitWindow();
  working.ReferenceStep = check.referenceStep;
  if (check.result != kDataValid) {
    ShowAlert(check.alert);
    working.SetPosition(programmingData.layout, check.currentGroup, check.currentGroupChannel);
    return kOpenChannelEditor;
  }
  OpenedPort port = OpenSelectedPort(ports);
  if (!port.device) return kCommandOver;
  // Cancel closes the port again with its settings restored; nothing has been sent.
  if (ShowAlert(ProgramPrompt(programmingData.radioModel)) != 1) return kCommandOver;
  ProgramRadio(port);
  return kCommandOver;
}

int Read(const SerialPorts& ports) {
  if (!PortSelected()) return kCommandOver;
  OpenedPort port = OpenSelectedPort(ports);
  if (!port.device) return kCommandOver;
  if (ShowAlert(ReadPrompt(programmingData.radioModel)) != 1) return kCommandOver;
  ReadRadio(port);
  return kCommandOver;
}

// COM1 (port 1) or COM2 (port 2), when the probe found it.
void ChoosePort(int port, const SerialPorts& ports) {
  const int other = port == kCom1 ? kCom2 : kCom1;
  if (ports.Device(port).empty()) {
    ui::Bell();
    return;
  }
  working.SelectedPort = static_cast<Int16>(port);
  ui::MenuSetItemState(kPortMenu, port, ui::kItemChecked);
  ui::MenuSetItemState(kPortMenu, other,
                       ports.State() == kBothPortsFound ? ui::kItemEnabled : ui::kItemDisabled);
}

// Keeps the image of a transfer, its path in keptPath; the reason it could not, the
// first time only (working.imageNotKeptSaid), for the caller to show once the transfer
// is over.
std::string KeepImageOnce(const RadioImage& image, const char* direction, int model, int band,
                          std::string& keptPath) {
  const KeptImage kept = KeepTransferImage(image, direction, model, band);
  keptPath = kept.kept ? kept.path : "";
  if (kept.kept || working.imageNotKeptSaid) return "";
  working.imageNotKeptSaid = true;
  return kept.why;
}

// The record of a transfer of the screens with the radio on port: the image sent or read
// (nullptr: none came) and the data it holds. The data file is the one loaded or saved,
// its SHA-256 only when the data sent is what it holds (no unsaved changes).
TransferRecord ScreenRecord(const char* command, const OpenedPort& port, const RadioImage* image,
                            const ProgrammingData* holds, const std::string& keptPath) {
  TransferRecord r;
  r.command = command;
  r.port = RecordedPortName(port.path);
  if (std::string_view(command) == kByScreenProgram) {
    r.dataFile = working.fileName;
    const FileContents file = ReadWholeFile(working.fileName, kDataFileBytesMax);
    if (!working.fileName.empty() && file.result.ok() &&
        file.bytes == WriteDataFile(programmingData)) {
      r.dataFileSha256 = Sha256Hex(file.bytes);
    }
  }
  if (image != nullptr) {
    r.imageSha256 = Sha256Hex(*image);
  }
  if (holds != nullptr) DescribeRadio(r, *holds);
  r.keptImage = keptPath;
  return r;
}

// Writes the record, as it ended (result: a result of radio_transfer.h; where: where a
// stop came); the reason it could not, the first time only (working.historyNotKeptSaid).
std::string RecordOnce(TransferRecord record, int result, const char* done,
                       const std::string& where) {
  record.result = result == kTransferDone      ? done
                  : result == kTransferStopped ? kResultStopped
                                               : kResultFailed;
  if (result == kTransferStopped) record.detail = where;
  if (result != kTransferDone && result != kTransferStopped) {
    record.detail = TransferEndText(result);
  }
  const std::string said = HistoryRecorder().Record(std::move(record));
  if (said.empty() || working.historyNotKeptSaid) return "";
  working.historyNotKeptSaid = true;
  return said;
}

}  // namespace

void ProgramRadio(OpenedPort& port) {
  const RadioImage image = EncodeImage(programmingData, working.ReferenceStep);
  std::string keptPath;
  const std::string notKept = KeepImageOnce(image, kImageSent, programmingData.radioModel,
                                            programmingData.freqBand, keptPath);
  ShowWaitLines(kProgramLines);
  ProgressLine progress(kProgramProgressRow, kProgramLines);
  int result = kTransferDone;
  {
    SerialLink link(*port.device, TransferClock());
    result = ProgramPasses(link, programmingData, working.ReferenceStep, kProgramPasses,
                           std::ref(progress), EscPressed);
  }
  port.device.reset();
  CloseWaitWindow();
  const std::string notRecorded =
      RecordOnce(ScreenRecord(kByScreenProgram, port, &image, &programmingData, keptPath), result,
                 kResultProgrammed, progress.Where());
  // A port that stopped taking data is as good as gone: the radio took no more.
  if (result == kTransferLinkLost || result == kTransferStoppedTaking) {
    ShowAlert(LinkLostAlert(port.port, port.path));
  } else {
    ui::Bell();
    ShowAlert(LedAlert());
  }
  if (!notKept.empty()) ShowAlert(ImageNotKeptAlert(notKept));
  if (!notRecorded.empty()) ShowAlert(HistoryNotKeptAlert(notRecorded));
}

void ReadRadio(OpenedPort& port) {
  SerialLink link(*port.device, TransferClock());
  for (;;) {
    ShowWaitLines(kReadLines);
    ProgressLine progress(kReadProgressRow, kReadLines);
    FramedPass pass{};
    const int result = ReceivePass(link, pass, std::ref(progress), EscPressed);
    CloseWaitWindow();
    if (result == kTransferDone) {
      port.device.reset();
      const DecodedImage decoded = DecodePass(pass);
      TakeNewData(decoded.data);
      working.ReferenceStep = decoded.referenceStep;
      const RadioImage image = ImageOfPass(pass);
      std::string keptPath;
      const std::string notKept = KeepImageOnce(image, kImageReceived, decoded.data.radioModel,
                                                decoded.data.freqBand, keptPath);
      const std::string notRecorded =
          RecordOnce(ScreenRecord(kByScreenRead, port, &image, &decoded.data, keptPath), result,
                     kResultRead, "");
      ui::Bell();
      if (!notKept.empty()) ShowAlert(ImageNotKeptAlert(notKept));
      if (!notRecorded.empty()) ShowAlert(HistoryNotKeptAlert(notRecorded));
      return;
    }
    const std::string notRecorded =
        RecordOnce(ScreenRecord(kByScreenRead, port, nullptr, nullptr, ""), result, kResultRead,
                   progress.Where());
    if (!notRecorded.empty()) ShowAlert(HistoryNotKeptAlert(notRecorded));
    if (result == kTransferLinkLost) {
      port.device.reset();
      ShowAlert(LinkLostAlert(port.port, port.path));
      return;
    }
    // Esc: the user ended the wait, which is no failure to report.
    if (result == kTransferStopped) return;
    if (ShowAlert(CommunicationFailedAlert()) != 1) return;
  }
}

int TransferCommand(int menu, int item, const SerialPorts& ports) {
  if (menu == kTransferMenu && item == kProgramItem) return Program(ports);
  if (menu == kTransferMenu && item == kReadItem) return Read(ports);
  if (menu == kPortMenu && (item == kCom1Item || item == kCom2Item)) ChoosePort(item, ports);
  return kCommandOver;
}

}  // namespace veldaru
