// The Transfer and Port menus: Program (F6) and Read (F7) over the port selected, and
// the choice between COM1 and COM2; with the screens of the two transfers.
#pragma once

#include "radio_link/serial_link.h"

namespace veldaru {

// The menus and items of the menu bar that TransferCommand takes.
constexpr int kTransferMenu = 6;
constexpr int kPortMenu = 7;
constexpr int kProgramItem = 1;
constexpr int kReadItem = 2;
constexpr int kCom1Item = 1;
constexpr int kCom2Item = 2;

// Results of TransferCommand.
constexpr int kCommandOver = 0;
// The data check failed: the current group, channel and record are the offending
// channel, where the channel data editor is to open.
constexpr int kOpenChannelEditor = 1;

// Menu 6 item 1 Program, item 2 Read; menu 7 item 1 COM1, item 2 COM2; any other
// choice is ignored. ports are the ports start-up found. A Read that succeeds replaces
// the programming data (the Freq.Band marks are then to follow its band).
int TransferCommand(int menu, int item, const SerialPorts& ports);

// The programming wait window, seven passes (Esc ends them after the frame in progress),
// the port closed, then the bell and the LED alert; an alert of its own when the device
// is lost. The data is unchanged.
void ProgramRadio(OpenedPort& port);

// The reading wait window and one pass received; a whole, well-formed pass replaces
// the programming data and ends with the bell. Anything else, Esc included, shows
// "Communication failed": Retry waits again, Cancel leaves the data as it was. The port
// is closed when it returns.
void ReadRadio(OpenedPort& port);

}  // namespace veldaru
