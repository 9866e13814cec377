#include "command_line/ports_command.h"

#include <algorithm>

#include "command_line/transfer_cli.h"
#include "ui/printable.h"

namespace veldaru {

namespace {

// One device as listed.
struct PortReport {
  SerialDeviceEntry entry;
  int com = kNoPort;  // kCom1 or kCom2 when start-up takes it for that port
  std::string opens;  // "opens ...", or why not
};

// Opened for a moment, as a transfer opens it.
std::string OpenCheck(const std::string& path) {
  DeviceOpenError error;
  const std::unique_ptr<SerialDevice> device = SerialDevice::Open(path, error);
  if (!device) return "does not open: " + OpenProblem(error);
  // A pseudo-terminal (the simulated radio) has neither modem lines nor a parity bit.
  if (!device->HasModemLines()) return "opens; no UART (a pseudo-terminal?), nothing to check";
  const std::string problem = FramingProblem(*device);
  if (!problem.empty()) return "opens, but " + problem;
  return "opens, 9600 baud, even parity, two stop bits";
}

int ComOf(const std::string& device, const SerialPorts& found) {
  if (!device.empty() && device == found.com1Device) return kCom1;
  if (!device.empty() && device == found.com2Device) return kCom2;
  return kNoPort;
}

// The lines of one device.
std::string PortReportText(const PortReport& r) {
  std::string text = ui::PrintableText(r.entry.device);
  if (!r.entry.driver.empty()) text += " (" + ui::PrintableText(r.entry.driver) + ")";
  if (r.com != kNoPort) text += r.com == kCom1 ? ", COM1" : ", COM2";
  text += "\n";
  if (!r.entry.byId.empty()) text += "  " + ui::PrintableText(r.entry.byId) + "\n";
  return text + "  " + r.opens + "\n";
}

}  // namespace

int PortsCommand(const SerialPorts& found, std::ostream& out,
                 const std::vector<SerialDeviceEntry>& devices) {
  std::vector<SerialDeviceEntry> all = devices;
  for (const std::string& named : {found.com1Device, found.com2Device}) {
    const bool listed = std::any_of(all.begin(), all.end(), [&](const SerialDeviceEntry& e) {
      return e.device == named || e.byId == named;
    });
    if (!named.empty() && !listed) all.push_back({named, "", ""});
  }
  if (all.empty()) {
    out << "No serial device found.\n";
    return 0;
  }
  for (const SerialDeviceEntry& e : all) {
    // The console is not opened: even a moment at 8E2 could garble it.
    PortReport r{e, ComOf(e.device, found),
                 e.console ? "the system's console: not used for a radio" : OpenCheck(e.device)};
    if (r.com == kNoPort) r.com = ComOf(e.byId, found);
    out << PortReportText(r);
  }
  return 0;
}

}  // namespace veldaru
