#include "command_line/fleet_cli.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "command_line/command_support.h"
#include "command_line/compare_command.h"
#include "command_line/transfer_cli.h"
#include "files/command_files.h"
#include "files/image_backups.h"
#include "platform/tick_clock.h"
#include "radio_image/frames.h"
#include "radio_image/image_compare.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"
#include "radio_link/fleet_sender.h"
#include "radio_link/link_texts.h"
#include "radio_link/radio_transfer.h"
#include "ui/printable.h"

namespace veldaru {

namespace {

// A status row fits a line of 80 columns: the port's name (its end, when it is longer
// than kRowNameWidth), then the progress.
constexpr std::size_t kRowWidth = 79;
constexpr std::size_t kRowNameWidth = 40;

// One port of the fleet: its device, and how it ended.
struct FleetPort {
  std::string name;  // the path as given, in printable characters
  OpenedPort opened;
  int result = kTransferDone;
  std::string failure;  // why it did not open
  std::string kept;     // where its image was kept, or why not
};

// One row a port, redrawn in place; else a line when a port begins a pass. Called from
// the ports' threads when reading.
class StatusRows {
 public:
  StatusRows(std::ostream& err, bool inPlace, const std::vector<FleetPort>& ports)
      : err_(err), inPlace_(inPlace) {
    std::size_t width = 0;
    for (const FleetPort& p : ports) width = std::max(width, NameShown(p.name).size());
    for (const FleetPort& p : ports) {
      const std::string name = NameShown(p.name);
      names_.push_back(name + std::string(width - name.size(), ' '));
      rows_.push_back(names_.back() + "  " + (p.opened.device ? "waiting" : "not open"));
      passes_.push_back(0);
    }
    barWidth_ = static_cast<int>(kRowWidth - width - 2);
  }

  void operator()(std::size_t i, const TransferProgress& p) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!inPlace_) {
      if (p.pass == passes_[i]) return;
      passes_[i] = p.pass;
      err_ << "veldaru: " << names_[i] << "  pass " << p.pass << " of " << p.passes << "\n"
           << std::flush;
      return;
    }
    std::string row = names_[i] + "  " + ProgressText(p, barWidth_);
    if (row == rows_[i]) return;
    rows_[i] = std::move(row);
    // The first time every row; then only the row that changed, the cursor going back
    // below the last row. One write for it all.
    std::string text;
    if (!drawn_) {
      for (const std::string& r : rows_) text += "\r\x1b[2K" + r + "\n";
    } else {
      const std::string up = std::to_string(rows_.size() - i);
      text = "\x1b[" + up + "A\r\x1b[2K" + rows_[i] + "\x1b[" + up + "B\r";
    }
    err_ << text << std::flush;
    drawn_ = true;
  }

 private:
  // The name in full on the lines of a log; in a row, one longer than kRowNameWidth by
  // its end, which tells the ports of a hub apart (/dev/serial/by-id/usb-..._A1B2C3-
  // if00-port0).
  std::string NameShown(const std::string& name) const {
    if (!inPlace_ || name.size() <= kRowNameWidth) return name;
    return "..." + name.substr(name.size() - (kRowNameWidth - 3));
  }

  std::ostream& err_;
  bool inPlace_;
  std::vector<std::string> names_;
  std::vector<std::string> rows_;
  std::vector<int> passes_;
  int barWidth_ = 0;
  bool drawn_ = false;
  std::mutex mutex_;
};

// The ports of the request opened; a port that did not open says why in its failure, a
// device that does not keep the radio's framing says so on err.
std::vector<FleetPort> OpenFleet(const FleetRequest& request, std::ostream& err) {
  std::vector<std::string> paths = request.ports;
  if (paths.empty()) paths.push_back(TransferDevice("", request.found));
  std::vector<FleetPort> ports;
  for (const std::string& path : paths) {
    FleetPort p;
    p.name = ui::PrintableText(path.empty() ? "(no serial port found)" : path);
    if (path.empty()) {
      p.failure = "name one with --port PATH (veldaru ports lists them)";
    } else {
      p.opened = OpenPortAt(path, TransferClock());
      if (!p.opened.device) p.failure = OpenProblem(p.opened.error);
      const std::string framing = p.opened.device ? FramingProblem(*p.opened.device) : "";
      if (!framing.empty()) err << "veldaru: " << p.name << ": " << framing << "\n";
    }
    ports.push_back(std::move(p));
  }
  return ports;
}

std::size_t OpenedCount(const std::vector<FleetPort>& ports) {
  return static_cast<std::size_t>(std::count_if(
      ports.begin(), ports.end(), [](const FleetPort& p) { return p.opened.device != nullptr; }));
}

// Why a transfer that did not complete ended, in a few words.
std::string Failure(int result) {
  return result == kTransferStopped ? "stopped" : "failed: " + TransferEndText(result);
}

void Keep(FleetPort& port, const RadioImage& image, const char* direction, int model, int band) {
  port.kept = KeptImageText(KeepTransferImage(image, direction, model, band));
}

// 130 when a port was stopped, else 0 when every port ended well, else 1.
int FleetStatus(const std::vector<FleetPort>& ports, const std::vector<bool>& good) {
  const bool stopped = std::any_of(ports.begin(), ports.end(), [](const FleetPort& p) {
    return p.failure.empty() && p.result == kTransferStopped;
  });
  if (stopped) return kExitInterrupted;
  return std::all_of(good.begin(), good.end(), [](bool g) { return g; }) ? 0 : 1;
}

bool Asked(const FleetRequest& request, std::size_t radios, int model, std::istream& answers,
           std::ostream& err, const StopRequest& stop) {
  const std::string what = "the " + std::to_string(radios) + " " + ModelName(model) + " radio" +
                           (radios == 1 ? "" : "s");
  return RadiosTurnedOn(request.yes, what, request.dataFile, answers, err, stop);
}

}  // namespace

int FleetProgramCommand(const FleetRequest& request, std::istream& answers, std::ostream& err,
                        const StopRequest& stop) {
  const std::optional<ProgrammingData> data = LoadDataFileOrSay(request.dataFile, err);
  if (!data) return 1;
  const DataCheck check = CheckDataOrSay(*data, request.dataFile, err);
  if (check.result != kDataValid) return 1;

  std::vector<FleetPort> ports = OpenFleet(request, err);
  const std::size_t opened = OpenedCount(ports);
  if (opened > 0 && !Asked(request, opened, data->radioModel, answers, err, stop)) {
    return stop && stop() ? kExitInterrupted : 1;
  }
  std::vector<SerialLink> links;
  links.reserve(ports.size());
  std::vector<SerialLink*> fleet;
  std::vector<std::size_t> indexOf;  // the port of each link
  const RadioImage image = EncodeImage(*data, check.referenceStep);
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (!ports[i].opened.device) continue;
    Keep(ports[i], image, kImageSent, data->radioModel, data->freqBand);
    links.emplace_back(*ports[i].opened.device, TransferClock());
    fleet.push_back(&links.back());
    indexOf.push_back(i);
  }
  if (!fleet.empty()) {
    err << "veldaru: programming " << ModelName(data->radioModel) << " on " << fleet.size()
        << " port" << (fleet.size() == 1 ? "" : "s") << "\n";
    StatusRows rows(err, request.showRows, ports);
    const std::vector<int> results = ProgramFleet(
        fleet, *data, check.referenceStep, kProgramPasses,
        [&](std::size_t link, const TransferProgress& p) { rows(indexOf[link], p); }, stop);
    for (std::size_t k = 0; k < results.size(); ++k) ports[indexOf[k]].result = results[k];
  }
  links.clear();
  std::vector<bool> good;
  for (FleetPort& p : ports) {
    p.opened.device.reset();
    const bool done = p.failure.empty() && p.result == kTransferDone;
    good.push_back(done);
    const std::string what = !p.failure.empty() ? "failed: " + p.failure
                             : done             ? "programmed; " + p.kept
                                                : Failure(p.result) + "; " + p.kept;
    err << "veldaru: " << p.name << ": " << what << "\n";
  }
  return FleetStatus(ports, good);
}

int VerifyCommand(const FleetRequest& request, std::ostream& out, std::ostream& err,
                  const StopRequest& stop) {
  const std::optional<ProgrammingData> data = LoadDataFileOrSay(request.dataFile, err);
  if (!data) return 1;
  const DataCheck check = CheckDataOrSay(*data, request.dataFile, err);
  if (check.result != kDataValid) return 1;
  const RadioImage expected = EncodeImage(*data, check.referenceStep);

  std::vector<FleetPort> ports = OpenFleet(request, err);
  std::vector<FramedPass> passes(ports.size());
  if (OpenedCount(ports) > 0) {
    err << "veldaru: waiting: turn each radio on with its Monitor button held (Ctrl-C stops)\n";
    StatusRows rows(err, request.showRows, ports);
    // A thread a port: each waits for its radio in its own time.
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < ports.size(); ++i) {
      if (!ports[i].opened.device) continue;
      readers.emplace_back([&, i] {
        SerialLink link(*ports[i].opened.device, TransferClock());
        const ProgressReport progress = [&rows, i](const TransferProgress& p) { rows(i, p); };
        ports[i].result = ReceivePass(link, passes[i], progress, stop);
        ports[i].opened.device.reset();
      });
    }
    for (std::thread& t : readers) t.join();
  }
  const std::string file = ui::PrintableText(request.dataFile);
  std::vector<bool> good;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    FleetPort& p = ports[i];
    good.push_back(false);
    if (!p.failure.empty() || p.result != kTransferDone) {
      out << p.name << ": " << (p.failure.empty() ? Failure(p.result) : "failed: " + p.failure)
          << "; nothing compared\n";
      continue;
    }
    const DecodedImage held = DecodePass(passes[i]);
    const RadioImage image = ImageOfPass(passes[i]);
    Keep(p, image, kImageReceived, held.data.radioModel, held.data.freqBand);
    if (image == expected) {
      good.back() = true;
      out << p.name << ": holds " << file << " exactly; " << p.kept << "\n";
      continue;
    }
    out << p.name << ": differs from " << file << "; " << p.kept << "\n";
    WriteDifferences(out, CompareImages(expected, image), "  ");
  }
  return FleetStatus(ports, good);
}

}  // namespace veldaru
