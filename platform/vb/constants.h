// The numeric constants of the program's runtime, with the values and names its code uses
// (message-box flags and answers, key codes, shift masks, unload modes, mouse pointers,
// alignments, colours), so that handlers and the code below them keep their literal numbers and
// names. They live below the form layer, so that code which only asks a question or sets the
// hourglass needs no form; the form layer sees them as its own (platform/ui/constants.h).
#pragma once

namespace vb {
inline namespace constants {

// Colours are BGR numbers as RGB() builds them; kDefaultColor leaves the renderer's own.
using Color = long;
constexpr Color kDefaultColor = -1;
constexpr Color RGB(int r, int g, int b) {
  return static_cast<Color>(r & 0xFF) | (static_cast<Color>(g & 0xFF) << 8) |
         (static_cast<Color>(b & 0xFF) << 16);
}
constexpr Color vbBlack = 0x000000;
constexpr Color vbWhite = 0xFFFFFF;
constexpr Color vbRed = 0x0000FF;
constexpr Color vbGreen = 0x00FF00;
constexpr Color vbBlue = 0xFF0000;
constexpr Color vbYellow = 0x00FFFF;

// Message-box buttons, icons and default button (added together).
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;

// Answers of message boxes and task dialogs.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;
constexpr int vbClose = 8;  // the task dialog's Close button

// Task-dialog common buttons (added together) and icons.
constexpr int tdbOK = 1;
constexpr int tdbYes = 2;
constexpr int tdbNo = 4;
constexpr int tdbCancel = 8;
constexpr int tdbRetry = 16;
constexpr int tdbClose = 32;
constexpr int tdiNone = 0;
constexpr int tdiWarning = 1;
constexpr int tdiError = 2;
constexpr int tdiInformation = 3;
constexpr int tdiShield = 4;

// Showing a form.
constexpr int vbModeless = 0;
constexpr int vbModal = 1;

// Why a form is being unloaded (QueryUnload's UnloadMode).
constexpr int vbFormControlMenu = 0;  // the window's close box
constexpr int vbFormCode = 1;         // Unload in code
constexpr int vbAppWindows = 2;
constexpr int vbAppTaskManager = 3;
constexpr int vbFormMDIForm = 4;  // the MDI main window is closing
constexpr int vbFormOwner = 5;

// Window states.
constexpr int vbNormal = 0;
constexpr int vbMinimized = 1;
constexpr int vbMaximized = 2;

// Mouse pointers.
constexpr int vbDefault = 0;
constexpr int vbArrow = 1;
constexpr int vbHourglass = 11;

// Shift masks of key and mouse events; mouse buttons.
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;

// Key codes of KeyDown and KeyUp (letters and digits are their upper-case ASCII codes).
constexpr int vbKeyBack = 8;
constexpr int vbKeyTab = 9;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyEnd = 35;
constexpr int vbKeyHome = 36;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeyInsert = 45;
constexpr int vbKeyDelete = 46;
constexpr int vbKeyF1 = 112;
constexpr int vbKeyF2 = 113;
constexpr int vbKeyF3 = 114;
constexpr int vbKeyF4 = 115;
constexpr int vbKeyF5 = 116;
constexpr int vbKeyF6 = 117;
constexpr int vbKeyF7 = 118;
constexpr int vbKeyF8 = 119;
constexpr int vbKeyF9 = 120;
constexpr int vbKeyF10 = 121;
constexpr int vbKeyF11 = 122;
constexpr int vbKeyF12 = 123;

// Text alignment of labels, text boxes and panels.
constexpr int vbLeftJustify = 0;
constexpr int vbRightJustify = 1;
constexpr int vbCenter = 2;

// Check-box values.
constexpr int vbUnchecked = 0;
constexpr int vbChecked = 1;
constexpr int vbGrayed = 2;

}  // namespace constants
}  // namespace vb
