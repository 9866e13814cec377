// The terminal's safety net: the signal handlers of a running terminal back end, the
// terminal settings saved at start-up and the bytes that give the terminal back after a
// fatal signal. Everything a handler touches is prepared before it is installed.
#pragma once

#include <string>

namespace veldaru::ui {

// Keeps the settings of the terminal on inFd as they are before curses changes them:
// the ones a fatal signal puts back.
void SaveTerminalSettings(int inFd);

// Installs the handlers: the stop signals note themselves and wake TerminalWakeFd(); the
// fatal ones put back the saved settings, write restoreBytes to outFd and take their
// course. False when it could not be armed.
bool ArmTerminalSignals(int outFd, const std::string& restoreBytes);

// Puts the handlers back as they were before ArmTerminalSignals. Idempotent.
void DisarmTerminalSignals();

// Notes a stop as a stop signal would: the terminal hung up while SIGHUP is ignored.
void NoteTerminalStop(int signal);

// The read end of a pipe that becomes readable when a stop signal came; -1 unarmed.
int TerminalWakeFd();
void DrainTerminalWake();

// Strips terminfo padding ("$<5>", "$<2*/>") from a capability string.
std::string WithoutPadding(const char* capability);

}  // namespace veldaru::ui
