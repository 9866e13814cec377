/*
 * Brings the program from a bare screen to its menu loop and out again. Main stores the probed
 * ports and the display mode in shared state, from which the menu bar is then built, shows the
 * opening box and hands over to MainLoop. The loop alternates between polling the menu bar and
 * dispatching its choices, and ends through the exit question or a stop request. Both ways out
 * blank the screen first, and the value returned tells the caller which one it was.
 */
#include "shell/start_up.h"

#include <string_view>

#include "dialogs/alerts.h"
#include "files/display_config.h"
#include "files/file_alerts.h"
#include "files/file_commands.h"
#include "files/unsaved_data.h"
#include "platform/files.h"
#include "programming/alert.h"
#include "radio_link/serial_link.h"
#include "shell/menu_bar.h"
#include "ui/backend.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

SerialPorts startUpPorts;

constexpr Int16 kColour = -1;
constexpr Int16 kMonochrome = 0;

constexpr std::string_view kOpeningText =
    "VELDARU/V|"
    "Version 1.9 |"
    "|"
    "Running this software on|";
constexpr Rect kOpeningBox{8, 10, 15, 70};
constexpr std::string_view kColourLabel = "Color";
constexpr std::string_view kMonochromeLabel = "Monochrome";

constexpr std::string_view kExitQuestion = "   Do you really want to go back to DOS ?|";
constexpr Rect kExitBox{8, 18, 11, 62};

constexpr int kDesktopFg = 15;
constexpr int kColourDesktopBg = 1;
constexpr int kMonochromeDesktopBg = 0;
constexpr int kExitFg = 15;
constexpr int kExitBg = 0;

// The mode is stored first because DefineMenuBar and ClearDesktop both read it for their colours.
// The bar is drawn after the clearing, which would otherwise wipe it. DefineMenuBar checks UHF
// whatever the data's band, so a call made once VHF data is loaded needs SetBandMarks after it.
void ApplyDisplayMode(Int16 colourDisplay) {
  working.colourDisplay = colourDisplay;
  ui::SetMonochromeMode(colourDisplay == kMonochrome);
  ui::MouseHideCursor();
  DefineMenuBar();
  ClearDesktop();
  ui::MenuDraw();
  ui::MouseShowCursor();
}

// An empty StopRequest, the default argument, means never stop; calling it would throw
// std::bad_function_call.
bool Stopping(const StopRequest& stopRequested) {
  return stopRequested && stopRequested();
}

// The screen the program leaves behind.
void ClearForExit() {
  ui::MouseHideCursor();
  ui::ClearScreen(kExitFg, kExitBg);
  ui::RefreshScreen();
}

}  // namespace

Int16 SelectedPortOf(PortState portState) {
  switch (portState) {
    case kCom1Found:
    case kBothPortsFound:
      return kCom1;
    case kCom2Found:
      return kCom2;
    default:
      return kNoPort;
  }
}

void ReadDisplayConfig() {
  working.colourDisplay = LoadDisplayMode(kCurrentDirectory);
}

void WriteDisplayConfig() {
  const FileResult result = StoreDisplayMode(kCurrentDirectory, working.colourDisplay);
  if (result.ok()) return;
  // The alert is the only effect of a failure: the mode chosen stays in force for this run.
  ShowAlert(SaveErrorAlert(result.kind));
}

void ApplyColourMode() {
  ApplyDisplayMode(kColour);
}

void ApplyMonochromeMode() {
  ApplyDisplayMode(kMonochrome);
}

void ClearDesktop() {
  ui::MouseHideCursor();
  ui::ClearScreen(kDesktopFg,
                  working.colourDisplay != kMonochrome ? kColourDesktopBg : kMonochromeDesktopBg);
  ui::MouseShowCursor();
}

int MainLoop(const StopRequest& stopRequested) {
  for (;;) {
    bool quit = false;
    while (!quit) {
      if (Stopping(stopRequested)) {
        ClearForExit();
        return kExitStopped;
      }
      ui::MenuPollKey();
      // Exit does not leave this loop at once; it runs until the menu bar reports no further
      // choice, and only then is the question asked.
      while (ui::MenuQuery(2) != 0) {
        if (DispatchMenuChoice() == MenuResult::kQuit) quit = true;
      }
    }
    if (ConfirmExit()) return kExitConfirmed;
  }
}

bool ConfirmExit() {
  const int answer = ui::ShowAlertBox(ui::kAlertLeft, kExitQuestion, kExitBox.top, kExitBox.left,
                                      kExitBox.bottom, kExitBox.right, "OK", "Cancel", "");
  // Only the first button, OK, confirms; with any other answer the screen is left uncleared and
  // MainLoop starts again with quit false.
  if (answer != 1) return false;
  ClearForExit();
  return true;
}

const SerialPorts& StartUpPorts() {
  return startUpPorts;
}

void SetStartUpPorts(const SerialPorts& ports) {
  startUpPorts = ports;
}

int Main(ui::Backend& backend, const StopRequest& stopRequested, const SerialPorts& named) {
  ui::SetBackend(&backend);
  // The ports and the selection must be set before the display mode is applied, since
  // DefineMenuBar marks the Port items from both.
  startUpPorts = ProbePorts(named.com1Named, named.com2Named);
  working.SelectedPort = SelectedPortOf(startUpPorts.State());
  ResetProgrammingData(programmingData, working);
  NoteDataKept(programmingData);
  ui::MenuInitialise();
  ui::InitWindows();
  ui::MouseShowCursor();
  ReadDisplayConfig();
  // Any number but 0 counts as colour: a 5 read from the file becomes -1 in ApplyColourMode.
  if (working.colourDisplay != kMonochrome) {
    ApplyColourMode();
  } else {
    ApplyMonochromeMode();
  }

  // The mode in force is the first button, so that Enter keeps it.
  const bool colour = working.colourDisplay != kMonochrome;
  const int answer = ui::ShowAlertBox(ui::kAlertCentre, kOpeningText, kOpeningBox.top,
                                      kOpeningBox.left, kOpeningBox.bottom, kOpeningBox.right,
                                      colour ? kColourLabel : kMonochromeLabel,
                                      colour ? kMonochromeLabel : kColourLabel, "");
  // The second button is the mode not in force, so 2 means switch; any other answer leaves
  // DISPLAY.CFG unwritten.
  if (answer == 2) {
    if (colour) {
      ApplyMonochromeMode();
    } else {
      ApplyColourMode();
    }
    WriteDisplayConfig();
  }
  return MainLoop(stopRequested);
}

}  // namespace veldaru
