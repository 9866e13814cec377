// The terminal's safety net: the signal handlers of a running terminal back end, the
// terminal settings saved at start-up and the bytes that give the terminal back after a
// fatal signal. Everything a handler touches is prepared before it is installed.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace veldaru::ui {

// The signals whose default action ends the process, as the back end takes them: those
// always noted as a stop (INT, TERM, HUP); the others that end it without a core dump,
// the real-time ones included, noted where nobody has put a handler of their own on
// them; and those that dump core.
std::span<const int> StopSignals();
std::vector<int> OtherEndingSignals();
std::span<const int> FatalSignals();

// Keeps the settings of the terminal on inFd, the ones a fatal signal puts back, and the
// handlers of the stop and fatal signals, the ones DisarmTerminalSignals puts back: both
// as they are before curses starts and changes them.
void SaveTerminalState(int inFd);

// Installs the handlers: the stop signals (every signal that would end the process
// without a core dump, but for one that already has a handler of somebody else's) and
// SIGTSTP note themselves and wake TerminalWakeFd(); the fatal
// ones (those that would dump core) put back the saved settings, write restoreBytes to
// outFd and take their course. False when it could not be armed.
bool ArmTerminalSignals(int outFd, const std::string& restoreBytes);

// Puts the handlers back as SaveTerminalState found them. Idempotent.
void DisarmTerminalSignals();

// Holds off every signal that would end the process without a core dump (the stop
// signals and the other ending ones) from here to the end of the process: what comes
// is kept pending, and ends nothing while the program keeps its data and says where.
// A closed terminal sends two hang-ups (the shell's and the terminal's); the second
// would otherwise end the process once the handlers are put back. Not from a handler.
void HoldEndingSignals();

// Notes a stop as a stop signal would: the terminal hung up while SIGHUP is ignored.
void NoteTerminalStop(int signal);

// Notes that the user chose to leave at the too-small notice: a stop without a signal.
void NoteTerminalLeave();

// True once after SIGTSTP came (Ctrl-Z or kill): the back end is to suspend.
bool TakeTerminalSuspend();

// Stops the process as SIGTSTP's default action would, and returns once it is continued
// (at once where no shell could continue it). Not from a signal handler.
void StopThisProcess();

// The read end of a pipe that becomes readable when a stop signal came; -1 unarmed.
int TerminalWakeFd();
void DrainTerminalWake();

// Strips terminfo padding ("$<5>", "$<2*/>") from a capability string.
std::string WithoutPadding(const char* capability);

}  // namespace veldaru::ui
