// Marn_Generic's form routines: moving the focus along the tab order, the shared key handlers
// of record forms, their code field and toolbar buttons, flex-grid headers, cells and row
// numbers, and sorting and searching list views.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class ColumnHeader;
class Control;
class FlexGrid;
class Form;
class ListView;
class ToolbarButton;
}  // namespace ui

namespace Marn_Generic {

inline constexpr int kFocusPrevious = 1;
inline constexpr int kFocusNext = 2;

// The control whose tab index follows (direction 2) or precedes (direction 1) the start: the
// control's own tab index when `start_tab_index` is -1, else the start itself is the first
// looked at. Disabled controls and controls that cannot take the focus are passed over, one
// further the same way. The control found gets the focus unless `no_focus`, with its text
// selected (Voq_Proc::SafeSetFocus) when `select`. Null when `control` is null or nothing
// follows; the focus then stays. Errors of single controls are ignored.
ui::Control* MoveFocus(ui::Form& form, ui::Control* control, int direction, bool select = false,
                       int start_tab_index = -1, bool no_focus = false);

// The shared key-press filter of record forms: a typed letter a to z becomes its capital
// (accented letters stay); in a text box tagged "T" (a time) typed digits go in at the caret
// with the ":" after the hour added, up to "hh:mm", and the key is swallowed.
void FormKeyPress(ui::Form& form, int& KeyAscii);

// The older key handler of record forms and the search dialogs. Enter (and Down outside a
// combo box) moves on, saves or looks a typed code up by the Tag letters of the active
// control (# number normalised, S saves while editing, U look-up, N code field); a typed code
// that does not exist may start a new record with it when the user's detailed rights hold a
// row for the form. Esc calls HandleEsc, or CloseOrUndo with bDefaultEscHandler. F2 and F3 do
// nothing here. The key is not consumed.
void MasterFormKeyDown(ui::Form& form, int KeyCode, int Shift);

// The first control in the form's control order whose Tag holds "N" and not "B" and that is
// not an image: the code field of a record form. Null when there is none.
ui::Control* FirstNewControl(ui::Form& form);

// Esc on a record form with the default handling: Undo through the toolbar while editing,
// else the form's cmdClose_Click.
void CloseOrUndo(ui::Form& form);

// The button of the form's toolbar `tlbToolBar` whose Tag equals the key, ignoring case; null
// when none matches or the form has no such toolbar.
ui::ToolbarButton* GetToolbarButton(std::string_view key, ui::Form& form);

// Makes row 0 and the column current, sets the column's width (twips), centres the header
// cell and writes the caption into it.
void SetGridHeader(ui::FlexGrid& grid, std::string caption, int width, int column);

// Writes one cell. With a row and a column both other than 0, that cell, and the current
// cell's text colour becomes black. Otherwise column 0 first appends a row, and the text goes
// into the given column of the last row; so a line is built by writing column 0 first.
void SetGridCell(ui::FlexGrid& grid, std::string text, int column, int row = 0);

// Makes the column current and writes "1", "2", ... into it from the first row below the
// fixed rows to the last.
void NumberGridRows(ui::FlexGrid& grid, int column = 0);

// Sorts the list by the clicked column: the order turns when it already is the sort column,
// else it becomes ascending on it; the list's own sorting is switched on.
void SortListView(ui::ListView& list, ui::ColumnHeader& clicked);

// True, with the item's 1-based index, when an item's text (column 0) or its sub-item of the
// column equals the text, case included.
bool FindListViewItem(int column, std::string_view text, ui::ListView& list, int& index);

}  // namespace Marn_Generic
