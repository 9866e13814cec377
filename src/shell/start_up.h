// The program's entry and outermost control: start-up, the display mode kept in
// DISPLAY.CFG, the opening box, the main loop and the exit question.
#pragma once

#include <functional>

#include "programming/programming_data.h"
#include "radio_link/serial_link.h"

namespace veldaru {

namespace ui {
class Backend;
}

// Asked by the main loop before every poll of the menu bar: true ends the program at
// once, without the exit question (nothing is saved automatically anyway).
using StopRequest = std::function<bool()>;

// What Main returns: the user confirmed Exit, or the stop request ended the program.
constexpr int kExitConfirmed = 0;
constexpr int kExitStopped = 1;

// Runs the program on the given screen: start-up, the opening box and the main loop,
// until the user confirms Exit or stopRequested (when given) says to stop.
// The ports are probed afresh, the devices named in ports (--com1, --com2) first.
int Main(ui::Backend& backend, const StopRequest& stopRequested = {},
         const SerialPorts& named = {});

// The serial ports as start-up found them, which the menu bar and the transfer commands
// take.
const SerialPorts& StartUpPorts();
// For the tests of the menus: the ports as if start-up had found them.
void SetStartUpPorts(const SerialPorts& ports);

// The port used at start-up for the probe's result: COM1 when COM1 was found (alone or
// with COM2), COM2 when only COM2 was, none otherwise.
Int16 SelectedPortOf(PortState portState);

// colourDisplay from "DISPLAY.CFG" (any letter case): 0 (monochrome) unless the file's
// first number is another number.
void ReadDisplayConfig();
// "DISPLAY.CFG" from colourDisplay, replaced as a whole or not at all. A failure shows
// the alert Save shows for it.
void WriteDisplayConfig();

// colourDisplay to -1 or 0, the menu bar defined afresh for it, the desktop cleared and
// the bar drawn.
void ApplyColourMode();
void ApplyMonochromeMode();

// The whole screen blank in the desktop colours of the mode: white on blue in colour,
// white on black in monochrome.
void ClearDesktop();

// Polls the menu bar and dispatches every choice until the user chose Exit and confirmed
// it (kExitConfirmed), or until stopRequested says to stop (kExitStopped).
int MainLoop(const StopRequest& stopRequested = {});

// The exit question: true when the user confirmed it (the screen is then cleared to
// white on black), false when the main loop is to go on.
bool ConfirmExit();

}  // namespace veldaru
