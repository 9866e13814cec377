// The serial devices listed from a tree laid out as the kernel's /sys/class/tty: which
// entries are devices, the driver of each, and the by-id link that leads to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "files/temp_directory.h"
#include "platform/serial_device.h"

namespace veldaru {
namespace {

// Builds a small device tree out of directories and symlinks, lists it, and checks the result by
// index, so the order of the entries is tested along with their contents.
TEST(ListSerialDevices, EveryDeviceWithItsDriverAndByIdName) {
  namespace fs = std::filesystem;
  TempDirectory root;
  for (const char* d :
       {"sys", "drivers/ch341-uart", "drivers/serial8250", "drivers/cdc_acm", "module/ch341",
        "module/8250", "devices/usb0", "devices/platform", "devices/acm0", "by-id"}) {
    fs::create_directories(root.Path(d));
  }
  // The driver directory is ch341-uart but its module is ch341, and the checks below expect the
  // module's name. The same goes for serial8250 and 8250.
  fs::create_directory_symlink(root.Path("module/ch341"), root.Path("drivers/ch341-uart/module"));
  fs::create_directory_symlink(root.Path("module/8250"), root.Path("drivers/serial8250/module"));
  fs::create_directory_symlink(root.Path("drivers/ch341-uart"), root.Path("devices/usb0/driver"));
  fs::create_directory_symlink(root.Path("drivers/serial8250"),
                               root.Path("devices/platform/driver"));
  fs::create_directory_symlink(root.Path("drivers/cdc_acm"), root.Path("devices/acm0/driver"));
  // A newer kernel's serial-base port and ctrl devices between the tty and the UART.
  for (const char* d : {"bus/serial-base/drivers/port", "bus/serial-base/drivers/ctrl",
                        "drivers/serial", "devices/pnp0/ctrl0/port0"}) {
    fs::create_directories(root.Path(d));
  }
  fs::create_directory_symlink(root.Path("bus/serial-base/drivers/port"),
                               root.Path("devices/pnp0/ctrl0/port0/driver"));
  fs::create_directory_symlink(root.Path("bus/serial-base/drivers/ctrl"),
                               root.Path("devices/pnp0/ctrl0/driver"));
  fs::create_directory_symlink(root.Path("drivers/serial"), root.Path("devices/pnp0/driver"));
  // A null device or type leaves that entry out of the tree altogether, which is a different case
  // from a type file holding 0.
  const auto tty = [&](const char* name, const char* device, const char* type) {
    fs::create_directory(root.Path(std::string("sys/") + name));
    if (device != nullptr) {
      fs::create_directory_symlink(root.Path(device),
                                   root.Path(std::string("sys/") + name + "/device"));
    }
    if (type != nullptr) root.Put(std::string("sys/") + name + "/type", type);
  };
  tty("ttyUSB0", "devices/usb0", nullptr);
  tty("ttyS0", "devices/platform", "4\n");
  tty("ttyS1", "devices/platform", "0\n");  // no UART behind it
  tty("ttyACM0", "devices/acm0", nullptr);  // a driver without a module of its own
  tty("tty1", nullptr, nullptr);            // a virtual console
  tty("ttyS4", "devices/pnp0/ctrl0/port0", "4\n");
  // A console is still listed, only flagged; ttyS0 has no console file and must read as false.
  root.Put("sys/ttyS4/console", "Y\n");
  // Nothing here creates the link's target, so the match has to come from the name the link holds,
  // not from opening it.
  fs::create_symlink("../../ttyUSB0", root.Path("by-id/usb-1a86_USB_Serial-if00-port0"));

  const std::vector<SerialDeviceEntry> found =
      ListSerialDevices(root.Path("sys"), "/dev", root.Path("by-id"));
  // Six entries were made; ttyS1 (type 0) and tty1 (no device) drop out. An assertion, since the
  // indexing below needs all four.
  ASSERT_EQ(found.size(), 4u);
  // Sorted by name, not in order of creation: ttyACM0, ttyS0, ttyS4, ttyUSB0.
  EXPECT_EQ(found[0].device, "/dev/ttyACM0");
  EXPECT_EQ(found[0].driver, "cdc_acm");
  EXPECT_EQ(found[0].byId, "");
  EXPECT_EQ(found[1].device, "/dev/ttyS0");
  EXPECT_EQ(found[1].driver, "8250");
  EXPECT_FALSE(found[1].console);
  EXPECT_EQ(found[2].device, "/dev/ttyS4");
  EXPECT_EQ(found[2].driver, "serial");
  EXPECT_TRUE(found[2].console);
  EXPECT_EQ(found[3].device, "/dev/ttyUSB0");
  EXPECT_EQ(found[3].driver, "ch341");
  // The path of the link itself is expected, not the device it leads to.
  EXPECT_EQ(found[3].byId, root.Path("by-id/usb-1a86_USB_Serial-if00-port0"));

  // No entries and a by-id directory that does not exist give an empty list, not an error.
  TempDirectory empty;
  EXPECT_TRUE(ListSerialDevices(empty.path(), "/dev", empty.Path("none")).empty());
}

}  // namespace
}  // namespace veldaru
