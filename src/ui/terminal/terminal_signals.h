// The terminal's safety net: the signal handlers of a running terminal back end, the
// terminal settings saved at start-up and the bytes that give the terminal back after a
// fatal signal. Everything a handler touches is prepared before it is installed.
#pragma once

#include <string>

namespace veldaru::ui {

// Keeps the settings of the terminal on inFd, the ones a fatal signal puts back, and the
// handlers of the stop and fatal signals, the ones DisarmTerminalSignals puts back: both
// as they are before curses starts and changes them.
void SaveTerminalState(int inFd);

// Installs the handlers: the stop signals note themselves and wake TerminalWakeFd(); the
// fatal ones put back the saved settings, write restoreBytes to outFd and take their
// course. False when it could not be armed.
bool ArmTerminalSignals(int outFd, const std::string& restoreBytes);

// Puts the handlers back as SaveTerminalState found them. Idempotent.
void DisarmTerminalSignals();

// Notes a stop as a stop signal would: the terminal hung up while SIGHUP is ignored.
void NoteTerminalStop(int signal);

// The read end of a pipe that becomes readable when a stop signal came; -1 unarmed.
int TerminalWakeFd();
void DrainTerminalWake();

// Strips terminfo padding ("$<5>", "$<2*/>") from a capability string.
std::string WithoutPadding(const char* capability);

}  // namespace veldaru::ui
