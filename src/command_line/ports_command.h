// `veldaru ports`: the serial devices of the machine, for finding the cable of each
// radio. For each: the device, its /dev/serial/by-id/ name, the driver, which of COM1
// and COM2 start-up takes it for, and whether it opens: if not, why, in the words of the
// transfers; if it does, whether it keeps the settings of the link (even parity, two
// stop bits), which some USB adapters drop.
#pragma once

#include <ostream>
#include <vector>

#include "platform/serial_device.h"
#include "radio_link/serial_link.h"

namespace veldaru {

// Lists the devices, each opened and closed again (nothing is sent) to see that it
// opens and keeps the link's settings; first a device named for COM1 or COM2 that is
// missing or no device, with why. "No serial device found." when there is none.
// json: one JSON object a device, a line each (nothing when there is none). Always 0.
int PortsCommand(const SerialPorts& found, std::ostream& out,
                 const std::vector<SerialDeviceEntry>& devices = ListSerialDevices(),
                 bool json = false);

}  // namespace veldaru
