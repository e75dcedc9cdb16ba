// Voq_Proc's form routines: placing a form, giving the focus without failing, clearing and
// locking a record form's fields by the letters in their Tags, the task dialog and the
// closing prompt of record forms, masked texts, list look-up and flex-grid cells.
//
// Tag letters (compared upper-cased, anywhere in the Tag): R cleared by ClearFields, Z combo
// left on no entry by ClearFields, F first field in browse mode (focused by ClearFields and by
// FocusFirstControl), O first field in edit mode, L locked while browsing, E enabled and
// V shown only while editing, N the code field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/session/voq_proc_titles.h"

namespace core {
class MasterDataForm;
}

namespace ui {
class ComboBox;
class Control;
class FlexGrid;
class Form;
class ListBox;
class MaskedEdit;
class TaskDialog;
}  // namespace ui

namespace Voq_Proc {

// Where CenterForm puts a form, in twips from the top left of the area it is centred in.
struct FormPlacement {
  bool in_main_window = false;  // the main window's inner area; false: the screen
  int left = 0;
  int top = 0;
};

// The middle of the main window's inner area for a child window of it while the main window
// is not minimised, else the middle of the screen (left = width \ 2 - form width \ 2, top
// likewise). A minimised or maximised form is not moved: nullopt. The form model keeps no
// window position, so the renderer places the window; this gives the place for the renderer
// and for the tests.
std::optional<FormPlacement> CenterForm(const ui::Form& form);

// Gives the control the focus only when it exists, is visible and enabled, and selects the
// whole text of a text box. Never fails.
void SafeSetFocus(ui::Control* control);

// Lets pending events run, then focuses the first control in the form's control order whose
// Tag holds "O" (mode true: editing) or "F" (mode false). A failing focus is ignored.
void FocusFirstControl(ui::Form& form, bool mode);

// Empties the form's controls tagged "R" by their kind (texts, captions, lists, grids down to
// their header rows, check boxes, pictures, numbers, look-up fields; report grids and option
// buttons are left alone), leaves combos tagged "Z" on no entry, gives the spare-field labels
// ("lblJO...", "lblDO...", "lblDEFA_TAX...") the captions registered for the form's table in
// `voq_JokerDescription`, and focuses the last control tagged "F". Errors are ignored.
void ClearFields(ui::Form& form);

// Resets the task-dialog control (the main window's `tskDialog` when null), fills it, shows it
// modally and returns the flag of the button pressed. Buttons are flags that add up: 1 OK,
// 2 Yes, 4 No, 8 Cancel (6 Yes and No, 14 Yes, No and Cancel); icons 1 warning, 2 error,
// 3 information, 4 shield, 5 question. An empty expanded text shows no details.
// The buttons and icons the callers name.
inline constexpr int kTaskOk = 1;
inline constexpr int kTaskYes = 2;
inline constexpr int kTaskYesNo = 6;
inline constexpr int kTaskIconWarning = 1;
inline constexpr int kTaskIconError = 2;
inline constexpr int kTaskIconInformation = 3;
int ShowTaskDialog(ui::TaskDialog* dialog, const std::string& main_instruction,
                   const std::string& content, const std::string& expanded_information,
                   const std::string& window_title, const std::string& footer, int buttons,
                   int main_icon, int footer_icon);

// Replaces the whole content of a masked edit box by the text as if typed over a full
// selection: the characters fill the mask's places, its literals are skipped and a character
// that fits no place is dropped. An empty text empties the box.
void SetMaskText(ui::MaskedEdit& box, std::string_view text = {});

// The index of the first entry whose text, or with `start` (1-based) its part from there for
// `length` characters (to the end when omitted), equals the text, case included; -1 when the
// list is empty or nothing matches. It walks the list by setting its ListIndex (each firing
// Click), so the match stays selected, or the last entry when nothing matches.
int FindListItem(std::string_view text, ui::ComboBox& list, std::optional<int> start = {},
                 std::optional<int> length = {});
int FindListItem(std::string_view text, ui::ListBox& list, std::optional<int> start = {},
                 std::optional<int> length = {});

// Switches a record form between browse and edit mode by the L, E and V letters of its
// controls; the code field (the one given, else Marn_Generic::FirstNewControl) is enabled
// only while browsing. Entering edit mode reserves a typed code (false, back in browse mode,
// when another user holds it) or, with a blank code and a visible New button, proposes the
// next code; then VoqBeforeAction("BEdit"). Leaving edit mode releases the code. True when
// the mode was applied; also at once for no form. The toolbar is not touched.
bool SetEditMode(ui::Form* form, bool editing, ui::Control* code_field = nullptr);

// The next code proposed for a new record of the form's table: NextCode with the prefix that
// NewByCodeKey holds before its code part (the table's "code_size" last characters).
std::string ProposedCode(core::MasterDataForm& contract);

// The closing prompt of record forms, from their unload: while editing asks whether to save;
// Yes saves through the toolbar, No undoes, Cancel sets `cancel` to 1. A save that leaves the
// form still editing (refused or failed) keeps the form open with cancel 1, so no typed data
// is lost. Unless cancelled the form is unloaded.
void CloseMasterForm(ui::Form& form, int& cancel);

// Column 0 first appends a row and makes it current; then the column becomes current and the
// text goes into the cell; with an alignment, the column gets it.
void SetGridText(ui::FlexGrid& grid, std::string text, int column,
                 std::optional<int> alignment = {});

// Writes the caption into row 0 of the column, sets the column's width (twips) and centres the
// column.
void SetGridHeader(ui::FlexGrid& grid, std::string caption, int width, int column);

// The folder above the given one, ending with "\" as the callers join names to it ("/" kept
// when the folder is written with "/"), when the folder exists; empty when it does not.
std::string ParentFolder(std::string_view folder);

}  // namespace Voq_Proc
