#include "command_line/transfer_cli.h"

#include <cstring>
#include <optional>

#include "command_line/command_support.h"
#include "files/command_files.h"
#include "files/data_file.h"
#include "files/image_backups.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "radio_image/frames.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"
#include "radio_link/link_texts.h"
#include "radio_link/radio_transfer.h"
#include "ui/printable.h"

namespace veldaru {

namespace {

constexpr int kBarWidth = 60;

}  // namespace

std::string FramingProblem(bool hasUart, bool keptParity, bool keptStopBits) {
  const std::string advice = "; use another adapter";
  if (!hasUart || (keptParity && keptStopBits)) return "";
  if (!keptParity && !keptStopBits) {
    return "keeps neither even parity nor two stop bits: the radio will not take its bytes" +
           advice;
  }
  if (!keptParity) return "does not keep even parity: the radio will not take its bytes" + advice;
  return "does not keep two stop bits: the radio may not take its bytes" + advice;
}

std::string FramingProblem(const SerialDevice& device) {
  return FramingProblem(device.HasModemLines(), device.KeptParity(), device.KeptStopBits());
}

std::string OpenProblem(const DeviceOpenError& error) {
  switch (error.kind) {
    case kDeviceInUse:
      return "in use by another program";
    case kDeviceNoPermission:
      return "no permission to use it. " + PermissionAdvice(error);
    case kDeviceGone:
      return "no such serial device (ls -l /dev/serial/by-id/)";
    case kDeviceNotSerial:
      return "is not a serial device (ls -l /dev/serial/by-id/)";
    default:
      return std::strerror(error.error);
  }
}

namespace {

// The status line: the progress redrawn in place on a terminal; elsewhere one line when
// each pass starts.
class StatusLine {
 public:
  StatusLine(std::ostream& err, bool bar) : err_(err), bar_(bar) {}
  ~StatusLine() { End(); }
  void operator()(const TransferProgress& p) {
    if (bar_) {
      const std::string text = ProgressText(p, kBarWidth);
      if (text == shown_) return;
      shown_ = text;
      err_ << "\r" << text << std::flush;
    } else if (p.pass != pass_) {
      pass_ = p.pass;
      err_ << "veldaru: pass " << p.pass << " of " << p.passes << "\n" << std::flush;
    }
  }
  void End() {
    if (bar_ && !shown_.empty()) err_ << "\n" << std::flush;
    shown_.clear();
  }

 private:
  std::ostream& err_;
  bool bar_;
  std::string shown_;
  int pass_ = 0;
};

// Keeps a transfer's image; a failure is said once and stops nothing.
void KeepImageAndSay(const RadioImage& image, const char* direction, int model, int band,
                     std::ostream& err) {
  err << "veldaru: " << KeptImageText(KeepTransferImage(image, direction, model, band)) << "\n";
}

// The port of a command line transfer, opened; without a device after saying why not.
OpenedPort OpenTransferPort(const TransferRequest& request, std::ostream& err) {
  const std::string path = TransferDevice(request.port, request.ports);
  if (path.empty()) {
    err << "veldaru: no serial port found (name one with --port PATH; ls -l /dev/serial/by-id/)\n";
    return {};
  }
  OpenedPort port = OpenPortAt(path, TransferClock());
  const std::string problem = port.device ? FramingProblem(*port.device) : OpenProblem(port.error);
  if (!problem.empty()) Say(err, port.path, problem);
  return port;
}

// The end of a transfer that did not complete, as an exit status.
int TransferFailed(int result, const std::string& path, std::ostream& err) {
  const bool nothingCame = result == kTransferCutShort || result == kTransferNotWellFormed;
  Say(err, path, TransferEndText(result) + (nothingCame ? "; nothing written" : ""));
  return result == kTransferStopped ? kExitInterrupted : 1;
}

}  // namespace

std::string TransferEndText(int result) {
  switch (result) {
    case kTransferStopped:
      return "stopped";
    case kTransferLinkLost:
      return "the device hung up or was unplugged";
    case kTransferNoStart:
      return "no radio answered (turn it on with the Monitor button held)";
    case kTransferCutShort:
      return "the radio stopped sending before the whole image came";
    default:
      return "the image came garbled";
  }
}

std::string KeptImageText(const KeptImage& kept) {
  return kept.kept ? "image kept in " + ui::PrintableText(kept.path)
                   : "the image was not kept: " + ui::PrintableText(kept.why);
}

bool RadiosTurnedOn(bool yes, const std::string& radios, const std::string& dataFile,
                    std::istream& answers, std::ostream& err, const StopRequest& stop) {
  if (yes) return true;
  err << "Turn on " << radios << ", then press Enter (Ctrl-C cancels): " << std::flush;
  std::string answer;
  if (std::getline(answers, answer) && !(stop && stop())) return true;
  err << "\n";
  Say(err, dataFile, "not programmed (no answer; --yes goes ahead without asking)");
  return false;
}

std::string TransferDevice(const std::string& named, const SerialPorts& ports) {
  if (!named.empty()) return named;
  return !ports.com1Device.empty() ? ports.com1Device : ports.com2Device;
}

int ProgramCommand(const TransferRequest& request, std::istream& answers, std::ostream& err,
                   const StopRequest& stop) {
  const std::optional<ProgrammingData> data = LoadDataFileOrSay(request.dataFile, err);
  if (!data) return 1;
  const DataCheck check = CheckDataOrSay(*data, request.dataFile, err);
  if (check.result != kDataValid) return 1;

  OpenedPort port = OpenTransferPort(request, err);
  if (!port.device) return 1;
  const std::string radio = "the " + std::string(ModelName(data->radioModel)) + " radio";
  if (!RadiosTurnedOn(request.yes, radio, request.dataFile, answers, err, stop)) {
    return stop && stop() ? kExitInterrupted : 1;
  }
  KeepImageAndSay(EncodeImage(*data, check.referenceStep), kImageSent, data->radioModel,
                  data->freqBand, err);
  err << "veldaru: programming " << ModelName(data->radioModel) << " on "
      << ui::PrintableText(port.path) << "\n";
  int result = kTransferDone;
  {
    StatusLine status(err, request.showBar);
    SerialLink link(*port.device, TransferClock());
    result =
        ProgramPasses(link, *data, check.referenceStep, kProgramPasses, std::ref(status), stop);
  }
  port.device.reset();
  if (result != kTransferDone) return TransferFailed(result, port.path, err);
  err << "veldaru: sent; if the radio's LED is blinking, programming was successful\n";
  return 0;
}

int ReadCommand(const TransferRequest& request, std::ostream& err, const StopRequest& stop) {
  if (!MayReplaceOrSay(request.dataFile, request.force, err)) return 1;
  // Where the data goes is known before the radio is waited for.
  if (!WritableOrSay(request.dataFile, err)) return 1;
  OpenedPort port = OpenTransferPort(request, err);
  if (!port.device) return 1;
  err << "veldaru: waiting on " << ui::PrintableText(port.path)
      << ": turn the radio on with its Monitor button held (Ctrl-C stops)\n";
  FramedPass pass{};
  int result = kTransferDone;
  {
    StatusLine status(err, request.showBar);
    SerialLink link(*port.device, TransferClock());
    result = ReceivePass(link, pass, std::ref(status), stop);
  }
  port.device.reset();
  if (result != kTransferDone) return TransferFailed(result, port.path, err);
  const DecodedImage decoded = DecodePass(pass);
  KeepImageAndSay(ImageOfPass(pass), kImageReceived, decoded.data.radioModel, decoded.data.freqBand,
                  err);
  const FileResult written = ReplaceFile(request.dataFile, WriteDataFile(decoded.data));
  if (!written.ok()) {
    Say(err, request.dataFile, NotWrittenReason(written));
    return 1;
  }
  err << "veldaru: " << ModelName(decoded.data.radioModel) << " read into "
      << ui::PrintableText(request.dataFile) << "\n";
  return 0;
}

}  // namespace veldaru
