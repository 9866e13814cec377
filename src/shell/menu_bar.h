// The menu bar on the top row and its dispatch of menu choices to the commands.
#pragma once

#include "programming/programming_data.h"
#include "radio_link/serial_link.h"

namespace veldaru {

// The Port items of the menu bar follow StartUpPorts() (the ports the start-up probe found)
// and working.SelectedPort.

// What a menu choice leaves the main loop to do: go on, or (Exit) ask before the program
// ends.
enum class MenuResult { kGoOn, kQuit };

// Defines every menu, item, check mark and short-cut afresh (UHF checked, the Port items
// by the port rules), with the menu colours of the display mode in force.
void DefineMenuBar();

// Checks the Freq.Band item of freqBand (UHF for 1, VHF for anything else) and leaves the
// other one enabled.
void SetBandMarks(int freqBand);

// Runs the command of the menu choice last reported by the menu bar.
MenuResult DispatchMenuChoice();

}  // namespace veldaru
