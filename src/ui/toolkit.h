// The text-mode toolkit every screen is drawn with: an 80 x 25 screen of cells, a stack
// of dialog windows that restore what they covered, push buttons, edit fields, the
// dialog loop, alert boxes, a list box and the menu bar. One toolkit state serves the
// whole program; it shows itself and takes its input through the Backend given to
// SetBackend (the terminal, or a script in tests).
//
// Positions: screen rows and columns are 1-based. Inside a window, (row, column) count
// from the window's border: row 1 and column 1 are the first interior row and column,
// row 0 is the top border line and column 0 the left border line.
//
// Colours are DOS colour numbers 0-15 (see ui/backend.h).
//
// Keys inside an edit field, while RunDialog has it as the focused field in a typing
// mode (1, 3 or 4):
//   - When the focus comes to a field its cursor stands at the start and the whole
//     text counts as selected, and shows so (in the selection colours, up to its last
//     character that is not a blank): the first character typed replaces the whole
//     text, and Backspace or Delete as the first key clears it. Any cursor key ends
//     that. A field given back with ReturnToField after its text was refused has
//     nothing selected and its cursor behind the text.
//   - A character types over the one under the cursor and moves the cursor on; at the
//     end of a text shorter than the field it is appended. A full field refuses more
//     (bell), as does a character the mode does not take; a burst of refused keys (a
//     paste, a held key) rings the bell once.
//   - Left and Right move the cursor inside the text. Backspace deletes the character
//     before the cursor, Delete the one under it; the rest closes up.
//   - Mode 1 takes the digits 0-9. Mode 4 takes every printable character and turns
//     the letters a-z into capitals as they are typed. Space is typed in mode 4 only;
//     in modes 1 and 3 it is the space event.
//   - Mode 3 is a fixed-point number: the point stands at character pointPos and never
//     moves, every other place holds one digit or shows "_". Digits type over their
//     place and the cursor skips the point. "." moves the digits typed before the point
//     up against it and puts the cursor on the first place after it ("45" "." "5" is
//     "_45.5___"). Backspace clears the place before the cursor, Delete the place under
//     it; nothing closes up. EditFieldText gives the digits with the gaps closed and
//     blanks on the places left over: "45_.1_25" reads as " 45.125 ". A field that has
//     never had the focus in mode 3 gives its text as it was added.
//   - Home, End, Page Up, Page Down, Up, Down, Tab, Shift-Tab, Enter and Esc are never
//     editing keys: RunDialog reports them as events in every mode.
// In mode 6 nothing is typed: Left, Right, "+", "-" and space come back as events. In
// mode 0 (push buttons only) the keys with an event code come back as events, except
// Left, Right, "+" and "-", which do nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/backend.h"
#include "ui/edit_buffer.h"

namespace veldaru::ui {

// ---- Start-up and the screen ----

// The back end that shows the screen and delivers the keys; the toolkit does not own
// it. Without one the toolkit draws into its screen and reads every key as Esc.
void SetBackend(Backend* backend);

// Called when the back end says the session is to end while the toolkit waits for
// input, wherever that is (a box, a dialog, an open menu); it ends the program and does
// not return. Without one the waits go on as the back end answers them.
void SetStopHandler(void (*handler)());

// Everything back to the start: no windows, no menu bar, a blank light grey on black
// screen, colour mode. The back end stays.
void ResetToolkit();

// Closes every window and forgets their controls; the screen stays as it is.
void InitWindows();

// Monochrome mode: the toolkit's own colours (alert boxes, list box, push buttons) are
// then black, grey and white, and the back end is told.
void SetMonochromeMode(bool monochrome);

// Rows of the screen the user can see: 25, or 24 on the usual 80 x 24 terminal. A
// window whose border would fall below them is moved up until it fits.
int VisibleRows();

// Fills the whole screen with blanks in these colours (the desktop); the desktop
// colours are also the text colours used while no window is open.
void ClearScreen(int fg, int bg);

// Shows the screen now. The toolkit does this itself whenever it waits for input and
// before a key is read without waiting.
void RefreshScreen();

const ScreenGrid& Screen();
// Row r of the screen as UTF-8 text, 80 characters.
std::string ScreenRow(int row);
// Columns first..last of a row as UTF-8 text.
std::string ScreenText(int row, int first, int last);

// The DOS mouse cursor had to be hidden around direct screen writes; a terminal draws
// its own pointer, so these do nothing.
void MouseShowCursor();
void MouseHideCursor();

void Bell();

// A waiting key, read without waiting: its code (ui/backend.h), or 0 when no key is
// waiting. Mouse clicks are dropped. The long operations check for Esc with it.
int ReadKeyNoWait();

// ---- Windows ----

// The lowest handle 1..10 that no open window uses; 0 when all ten are in use.
int NewWindowHandle();

// Opens a window on top of the others and makes it current. top, left, bottom, right
// are its interior in screen rows and columns; the border lies one cell outside. The
// interior is cleared in the text colours, the border drawn in fg on bg (borderKind 0
// none, 1 single line, 2 double line) with the title, if any, centred on the top
// border in the highlight colour. A modal window keeps the menu bar out of RunDialog;
// a window that is not modal lets the menu bar take Alt+letter, clicks on the bar and
// the short-cut keys (event 20). movable, closable and sizable are accepted and have
// no effect. Opening a handle that is open closes that window first.
void OpenDialogWindow(int handle, int top, int left, int bottom, int right, int textFg, int textBg,
                      int fg, int bg, int highlight, int movable, int closable, int sizable,
                      int modal, int borderKind, std::string_view title);

// Closes the window and restores what it covered, also when windows opened later are
// still open above it (they stay as they are). 0 closes every window.
void CloseDialogWindow(int handle);

// The handle of the current (topmost) window, 0 when none is open.
int CurrentWindow();

struct TextColours {
  int fg = 7;
  int bg = 0;
  bool operator==(const TextColours&) const = default;
};

// The text position and colours of the current window.
void PlaceText(int row, int col);
void SetTextColours(int fg, int bg);
TextColours CurrentTextColours();
// The window's own text colours, as it was opened with.
TextColours WindowTextColours();

constexpr int kPutCut = 1;     // at the position, cut at the window's right edge
constexpr int kPutWrap = 2;    // at the position, going on at the next row's start
constexpr int kPutCentre = 4;  // centred on the position's row
// Writes text in the current text colours. Every character outside printable ASCII is
// drawn as "?". Nothing is drawn outside the window's rectangle. The position moves on
// behind the text.
void PutText(int mode, std::string_view text);

// A separator line across the window at a row, joined to its border.
void DrawRule(int row);
// A single-line box inside the window, in the current text colours.
void DrawFrame(int top, int left, int bottom, int right);

// ---- Controls of the current window ----

constexpr int kButtonNormal = 1;
constexpr int kButtonDefault = 2;  // the highlighted default push button
constexpr int kPushButton = 1;

// A push button numbered handle, drawn as its label with a blank either side from
// (top, left), reaching at least to right. State 2 draws it highlighted.
void AddButton(int handle, int state, std::string_view label, int top, int left, int bottom,
               int right, int kind);
int ButtonState(int handle);  // 0 when there is no such button
void SetButtonState(int handle, int state);
// 0 removes every button. The screen is left as it is.
void RemoveButton(int handle);

// An edit field numbered handle at (row, col), visibleLength cells wide, holding at
// most maxLength characters. fg and bg 0 and 0 mean the window's text colours. A field
// is drawn when it is added with a text that is not blank, and while it has the focus
// in a typing mode (in its colours swapped); a field used only in mode 6 is never drawn
// by the toolkit, so the screen's own value text on it stays.
void AddEditField(int handle, std::string_view text, int row, int col, int fg, int bg,
                  int visibleLength, int maxLength);
std::string EditFieldText(int handle);
// Gives the focus back to an edit field whose text was refused, for the next RunDialog
// with it as the focused field in inputMode: nothing of its text is selected and the
// cursor stands behind it, so that the text is corrected rather than typed anew.
void ReturnToField(int handle, int inputMode, int pointPos);
// 0 removes every field. The screen is left as it is.
void RemoveEditField(int handle);

// ---- The dialog loop ----

// Event codes of RunDialog and DialogEvent(0).
constexpr int kEventButton = 1;  // a push button clicked: DialogEvent(1)
constexpr int kEventField = 2;   // an edit field clicked: DialogEvent(2)
constexpr int kEventEnter = 6;
constexpr int kEventTab = 7;
constexpr int kEventShiftTab = 8;
constexpr int kEventEsc = 9;
constexpr int kEventUp = 10;
constexpr int kEventDown = 11;
constexpr int kEventLeft = 12;   // mode 6 only
constexpr int kEventRight = 13;  // mode 6 only
constexpr int kEventSpace = 14;
constexpr int kEventHome = 16;
constexpr int kEventEnd = 17;
constexpr int kEventPageUp = 18;
constexpr int kEventPageDown = 19;
constexpr int kEventMenu = 20;   // a menu choice, pending in MenuQuery (windows not modal)
constexpr int kEventPlus = 21;   // mode 6 only
constexpr int kEventMinus = 22;  // mode 6 only

// Input modes: ui/edit_buffer.h (kModeButtons ... kModeKeysOnly).
// Runs the current window's input until an event and returns its code. button and
// field are the focus as the dialog keeps it (0 for none); the focused field takes the
// typing of inputMode, pointPos being the point's place in mode 3. The focus is the
// dialog's: RunDialog never changes it, it only reports clicks.
int RunDialog(int button, int field, int inputMode, int pointPos);

// kind 0: the last event's code; 1: the push button of the last button event; 2: the
// edit field of the last field event.
int DialogEvent(int kind);

// ---- Boxes ----

constexpr int kAlertLeft = 1;    // lines left-aligned, leading blanks kept
constexpr int kAlertCentre = 4;  // lines centred
// A modal box over top..bottom, left..right (its interior; the border lies outside)
// with the lines of text ("|" ends a line) from its first row and a row of push buttons
// on its last row. An empty label means no button; with all three empty the box has
// one "OK" button. Returns the number of the button chosen (1..3, by label): Enter or
// space chooses the highlighted button, button 1 at first; Tab, Shift-Tab, Left and
// Right move the highlight round the buttons; a click chooses a button; Esc chooses
// the button labelled "Cancel" in any letter case, or gives 0 when there is none.
int ShowAlertBox(int style, std::string_view text, int top, int left, int bottom, int right,
                 std::string_view label1, std::string_view label2, std::string_view label3);

// The lines of an alert text: "|" ends a line, and a text that ends with "|" has no
// empty line after it.
std::vector<std::string> AlertLines(std::string_view text);

// A list box of the first count items, width columns wide, centred on the screen; it
// scrolls when they do not fit. Up, Down, Page Up, Page Down, Home and End move the
// highlight, a letter moves it to the next item starting with it, Enter or a click on
// an item chooses, Esc or a click outside the box cancels. Returns the item's number
// 1..count, 0 when cancelled. An item too long for the box shows its start and its end
// with a "~" between them ("REPEAT~TH.DAT").
int PickFromList(const std::vector<std::string>& items, int count, int width);

// ---- The menu bar on screen row 1 ----

constexpr int kItemDisabled = 0;
constexpr int kItemEnabled = 1;
constexpr int kItemChecked = 2;

// Forgets every menu, short-cut and pending choice.
void MenuInitialise();
// Item 0 is the menu's title; the menus stand on the bar in the order of their numbers.
// accessKeyPos is the 1-based place of the access letter in text, drawn highlighted.
// The text "-" is a separator line. A checked item shows a check mark.
void MenuDefineItem(int menu, int item, int state, std::string_view text, int accessKeyPos);
void MenuSetItemState(int menu, int item, int state);
int MenuItemState(int menu, int item);  // -1 when the item is not defined
// key: a key code of ui/backend.h (kKeyF1 + 4 for F5, kKeyCtrlX).
void MenuSetShortcut(int menu, int item, int key);
void MenuSetColours(int fg, int bg, int highlight, int disabledFg, int cursorFg, int cursorBg,
                    int cursorHighlight);
void MenuPrepare();
void MenuDraw();
void MenuEnable();

// How long MenuPollKey waits for an event before it returns with nothing.
constexpr int kMenuPollWaitMs = 1000;

// Waits for the next key or click (at most kMenuPollWaitMs, without using the
// processor) and lets the menu bar act on it. Alt plus a title's access letter, a lone
// Esc (the first menu) or a click on a title open a menu; inside it Left and Right move
// between the menus, Up and Down between the items, a letter or digit chooses the item
// with that access letter, Enter or a click chooses the highlighted item, Esc or a click
// elsewhere closes the menu. Separators and disabled items cannot be chosen. While no
// menu is open, a short-cut key chooses its item. Returns when the menu is closed.
void MenuPollKey();

// kind 2: 1 when a choice is pending, else 0; asking clears it, so a loop "while
// MenuQuery(2) dispatch" handles each choice once. kind 0 and 1: the menu and the
// item of the last choice.
int MenuQuery(int kind);

}  // namespace veldaru::ui
