#include "command_line/fleet_cli.h"

#include <sys/stat.h>

#include <algorithm>
#include <thread>

#include "command_line/transfer_cli.h"
#include "files/command_files.h"
#include "platform/tick_clock.h"
#include "radio_link/fleet_sender.h"
#include "radio_link/link_texts.h"
#include "ui/printable.h"

namespace veldaru {

namespace {

// The bar of a port alone.
constexpr int kBarWidth = 60;
// A status row fits a line of 80 columns: the port's name (its end, when it is longer
// than kRowNameWidth), then the progress.
constexpr std::size_t kRowWidth = 79;
constexpr std::size_t kRowNameWidth = 40;

// The status line of a port alone: the progress redrawn in place on a terminal;
// elsewhere one line when each pass starts.
class StatusLine : public FleetProgress {
 public:
  StatusLine(std::ostream& err, bool bar) : err_(err), bar_(bar) {}
  ~StatusLine() override {
    if (bar_ && !shown_.empty()) err_ << "\n" << std::flush;
  }
  void operator()(std::size_t, const TransferProgress& p) override {
    // How a port alone ended is said once it has ended.
    if (p.result != kTransferUnderWay) return;
    if (bar_) {
      const std::string text = ProgressText(p, kBarWidth);
      if (text == shown_) return;
      shown_ = text;
      err_ << "\r" << text << std::flush;
    } else if (p.pass != pass_) {
      pass_ = p.pass;
      Say(err_, "pass " + std::to_string(p.pass) + " of " + std::to_string(p.passes)) << std::flush;
    }
  }

 private:
  std::ostream& err_;
  bool bar_;
  std::string shown_;
  int pass_ = 0;
};

// How a port's transfer that ended early ended, as its row and its line say it.
std::string EndedText(int result, const TransferProgress& reached, bool sending) {
  if (!sending) return Failure(result);
  return Failure(result) + "; " + TransferPlaceText(reached) +
         " reached: the radio may now hold part of an image";
}

// One row a port of a fleet, redrawn in place; else a line when a port begins a pass.
// A port that ends early says so at once, in its row or its line. Called from the
// ports' threads when reading.
class StatusRows : public FleetProgress {
 public:
  StatusRows(std::ostream& err, bool inPlace, bool sending, const std::vector<FleetPort>& ports)
      : err_(err), inPlace_(inPlace), sending_(sending) {
    std::size_t width = 0;
    for (const FleetPort& p : ports) width = std::max(width, NameShown(p.name).size());
    for (const FleetPort& p : ports) {
      const std::string name = NameShown(p.name);
      paths_.push_back(p.name);
      names_.push_back(name + std::string(width - name.size(), ' '));
      rows_.push_back(
          Fitted(names_.back() + "  " + (p.Opened() ? "waiting" : "not open: " + p.failure)));
      passes_.push_back(0);
    }
    barWidth_ = static_cast<int>(kRowWidth - width - 2);
  }

  void operator()(std::size_t i, const TransferProgress& p) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool ended = p.result != kTransferUnderWay && p.result != kTransferDone;
    if (!inPlace_) {
      if (ended) {
        Say(err_, paths_[i], EndedText(p.result, p, sending_)) << std::flush;
        return;
      }
      if (p.pass == passes_[i]) return;
      passes_[i] = p.pass;
      Say(err_, names_[i] + "  pass " + std::to_string(p.pass) + " of " + std::to_string(p.passes))
          << std::flush;
      return;
    }
    std::string row = Fitted(
        names_[i] + "  " + (ended ? EndedText(p.result, p, sending_) : ProgressText(p, barWidth_)));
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

  // A row cut to the line.
  static std::string Fitted(std::string row) {
    if (row.size() > kRowWidth) row.resize(kRowWidth);
    return row;
  }

  std::ostream& err_;
  bool inPlace_;
  bool sending_;
  std::vector<std::string> paths_;  // the names in full
  std::vector<std::string> names_;
  std::vector<std::string> rows_;
  std::vector<int> passes_;
  int barWidth_ = 0;
  bool drawn_ = false;
  std::mutex mutex_;
};

}  // namespace

Outcome<> EachPortOnce(const std::vector<std::string>& ports) {
  // A device by its device number (the same through every link to it); anything else
  // by its file.
  std::vector<std::pair<dev_t, ino_t>> seen;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    struct stat st {};
    std::pair<dev_t, ino_t> id{0, 0};
    if (stat(ports[i].c_str(), &st) == 0) {
      id = S_ISCHR(st.st_mode) ? std::pair<dev_t, ino_t>{st.st_rdev, 0}
                               : std::pair<dev_t, ino_t>{st.st_dev, st.st_ino};
    }
    for (std::size_t k = 0; k < i; ++k) {
      const bool samePath = ports[k] == ports[i];
      const bool sameFile = id != std::pair<dev_t, ino_t>{0, 0} && seen[k] == id;
      if (samePath || sameFile) {
        return Outcome<>::Refused(
            ui::PrintableText(ports[i]) + ": given twice (" +
            (samePath ? std::string("--port ") + ui::PrintableText(ports[k]) + " again"
                      : "the same device as " + ui::PrintableText(ports[k])) +
            ")");
      }
    }
    seen.push_back(id);
  }
  return Went();
}

std::vector<FleetPort> OpenFleet(const TransferRequest& request, std::ostream& err) {
  std::vector<std::string> paths = request.ports;
  if (paths.empty()) paths.push_back(TransferDevice("", request.found));
  std::vector<FleetPort> ports;
  for (const std::string& path : paths) {
    FleetPort p;
    p.name = ui::PrintableText(path.empty() ? "(no serial port found)" : path);
    // A unit of a roster by its label too.
    const std::size_t unit = ports.size();
    if (unit < request.units.size()) p.name = ui::PrintableText(UnitName(request.units[unit]));
    if (path.empty()) {
      p.failure = "name one with --port PATH (veldaru ports lists them)";
      Say(err, "no serial port found (name one with --port PATH; ls -l /dev/serial/by-id/)");
    } else {
      p.opened = OpenPortAt(path, TransferClock());
      if (!p.Opened()) p.failure = OpenProblem(p.opened.error);
      const std::string framing = p.Opened() ? FramingProblem(*p.opened.device) : "";
      if (!framing.empty()) Say(err, path, framing);
      if (!p.Opened()) Say(err, path, p.failure);
    }
    ports.push_back(std::move(p));
  }
  return ports;
}

std::size_t OpenedCount(const std::vector<FleetPort>& ports) {
  return static_cast<std::size_t>(
      std::count_if(ports.begin(), ports.end(), [](const FleetPort& p) { return p.Opened(); }));
}

std::string Failure(int result) {
  return result == kTransferStopped ? "stopped" : "failed: " + TransferEndText(result);
}

int FleetStatus(const std::vector<FleetPort>& ports, const std::vector<bool>& good) {
  const bool stopped = std::any_of(ports.begin(), ports.end(), [](const FleetPort& p) {
    return p.failure.empty() && p.result == kTransferStopped;
  });
  if (stopped) return kExitInterrupted;
  return std::all_of(good.begin(), good.end(), [](bool g) { return g; }) ? 0 : 1;
}

std::string ProgrammingEndText(const FleetPort& port) {
  return EndedText(port.result, port.reached, true);
}

std::unique_ptr<FleetProgress> ProgressShown(const TransferRequest& request, bool alone,
                                             bool sending, const std::vector<FleetPort>& ports,
                                             std::ostream& err) {
  if (alone) return std::make_unique<StatusLine>(err, request.showProgress);
  return std::make_unique<StatusRows>(err, request.showProgress, sending, ports);
}

void ProgramOpenedPorts(std::vector<FleetPort>& ports, std::span<const ProgrammingData> data,
                        double referenceStep, int passes, FleetProgress& progress,
                        const StopRequest& stop) {
  std::vector<SerialLink> links;
  links.reserve(ports.size());
  std::vector<SerialLink*> fleet;
  std::vector<const ProgrammingData*> fleetData;
  std::vector<std::size_t> indexOf;  // the port of each link
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (!ports[i].Opened()) continue;
    links.emplace_back(*ports[i].opened.device, TransferClock());
    fleet.push_back(&links.back());
    fleetData.push_back(&data[i]);
    indexOf.push_back(i);
  }
  const std::vector<int> results = ProgramFleet(
      fleet, fleetData, referenceStep, passes,
      [&](std::size_t link, const TransferProgress& p) {
        ports[indexOf[link]].reached = p;
        progress(indexOf[link], p);
      },
      stop);
  for (std::size_t k = 0; k < results.size(); ++k) ports[indexOf[k]].result = results[k];
  links.clear();
  for (FleetPort& p : ports) p.opened.device.reset();
}

void ReceiveOnOpenedPorts(std::vector<FleetPort>& ports, std::vector<FramedPass>& passes,
                          FleetProgress& progress, const StopRequest& stop) {
  passes.resize(ports.size());
  // A thread a port: each waits for its radio in its own time.
  std::vector<std::thread> readers;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (!ports[i].Opened()) continue;
    readers.emplace_back([&, i] {
      SerialLink link(*ports[i].opened.device, TransferClock());
      FleetPort& port = ports[i];
      const ProgressReport report = [&progress, &port, i](const TransferProgress& p) {
        port.reached = p;
        progress(i, p);
      };
      port.result = ReceivePass(link, passes[i], report, stop);
      port.opened.device.reset();
      if (port.result != kTransferDone) {
        TransferProgress ended = port.reached;
        ended.result = port.result;
        progress(i, ended);
      }
    });
  }
  for (std::thread& t : readers) t.join();
}

}  // namespace veldaru
