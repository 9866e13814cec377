#include "command_line/ports_command.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "command_line/transfer_cli.h"
#include "platform/files.h"
#include "ui/printable.h"

namespace veldaru {

namespace {

// Whether a device opens, and what is said of it.
struct OpenCheck {
  bool opened = false;
  std::string said;  // "opens ...", or why not
};

// One device as listed.
struct PortReport {
  SerialDeviceEntry entry;
  int com = kNoPort;  // kCom1 or kCom2 when start-up takes it for that port
  OpenCheck opens;
};

// Opened for a moment, as a transfer opens it.
OpenCheck CheckOpening(const std::string& path) {
  DeviceOpenError error;
  const std::unique_ptr<SerialDevice> device = SerialDevice::Open(path, error);
  if (!device) return {false, "does not open: " + OpenProblem(error)};
  // A pseudo-terminal (the simulated radio) has neither modem lines nor a parity bit.
  if (!device->HasModemLines()) {
    return {true, "opens; no UART (a pseudo-terminal?), nothing to check"};
  }
  const std::string problem = FramingProblem(*device);
  if (!problem.empty()) return {true, "opens, but " + problem};
  return {true, "opens, 9600 baud, even parity, two stop bits"};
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
  return text + "  " + r.opens.said + "\n";
}

// The device as an object of `ports --json`.
nlohmann::ordered_json PortReportJson(const PortReport& r) {
  nlohmann::ordered_json object;
  object["device"] = r.entry.device;
  object["by_id"] = r.entry.byId;
  object["driver"] = r.entry.driver;
  object["com"] = r.com == kCom1 ? "COM1" : r.com == kCom2 ? "COM2" : "";
  object["console"] = r.entry.console;
  object["opens"] = r.opens.opened;
  object["said"] = r.opens.said;
  return object;
}

// A device named for COM1 or COM2 that start-up could not take (missing, or no device):
// the name and why, as a transfer would say it.
std::string NamedButNotTakenText(const std::string& named, const char* port) {
  DeviceOpenError error;
  error.kind = PathExists(named) ? kDeviceNotSerial : kDeviceGone;
  return ui::PrintableText(named) + " (named for " + port +
         ")\n  does not open: " + OpenProblem(error) + "\n";
}

}  // namespace

int PortsCommand(const SerialPorts& found, std::ostream& out,
                 const std::vector<SerialDeviceEntry>& devices, bool json) {
  std::string notTaken;
  if (!found.com1Named.empty() && found.com1Device.empty()) {
    notTaken += NamedButNotTakenText(found.com1Named, "COM1");
  }
  if (!found.com2Named.empty() && found.com2Device.empty()) {
    notTaken += NamedButNotTakenText(found.com2Named, "COM2");
  }
  if (!json) out << notTaken;
  std::vector<SerialDeviceEntry> all = devices;
  for (const std::string& named : {found.com1Device, found.com2Device}) {
    const bool listed = std::any_of(all.begin(), all.end(), [&](const SerialDeviceEntry& e) {
      return e.device == named || e.byId == named;
    });
    if (!named.empty() && !listed) all.push_back({named, "", ""});
  }
  if (all.empty() && !json) {
    if (notTaken.empty()) out << "No serial device found.\n";
    return 0;
  }
  for (const SerialDeviceEntry& e : all) {
    // The console is not opened: even a moment at 8E2 could garble it.
    PortReport r{e, ComOf(e.device, found),
                 e.console ? OpenCheck{false, "the system's console: not used for a radio"}
                           : CheckOpening(e.device)};
    if (r.com == kNoPort) r.com = ComOf(e.byId, found);
    if (json) {
      out << PortReportJson(r).dump() << "\n";
    } else {
      out << PortReportText(r);
    }
  }
  return 0;
}

}  // namespace veldaru
