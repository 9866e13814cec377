// The menu bar on the top row, its dispatch of menu choices to the commands, and the
// numbered message boxes.
#pragma once

#include "programming/programming_data.h"

namespace veldaru {

// Which serial ports the start-up probe found: 0 none, 1 COM1 only, 2 COM2 only, 3 both.
// The Port items of the menu bar follow it and working.SelectedPort.
extern Int16 PortState;

// Set by the Exit command; the main loop then asks before the program ends.
extern bool quitRequested;

// Defines every menu, item, check mark and short-cut afresh (UHF checked, the Port items
// by the port rules), with the menu colours of the display mode in force.
void DefineMenuBar();

// Checks the Freq.Band item of freqBand (UHF for 1, VHF for anything else) and leaves the
// other one enabled.
void SetBandMarks(int freqBand);

// Runs the command of the menu choice last reported by the menu bar.
void DispatchMenuChoice();

// Message box n (3 to 7) and the number of the button chosen; 0 for any other n. n is
// working.helpTopic from then on.
int ShowMessage(int n);

}  // namespace veldaru
