// mod_Cadastro: the machinery of the record forms with a classic toolbar `tlbToolBar`: the
// seven toolbar commands with the user's rights (the form's rights and the older detailed
// rights), the edit mode with code reservations and the toolbar state, the key handler, the
// construction of the standard buttons and the rights check of the cards with buttons of their
// own. The form is reached through its MasterForm members; buttons are found by the key in
// their Tag, compared upper-cased.
#pragma once

#include <string_view>

#include "forms/masterdata/standard_buttons.h"

namespace ui {
class Control;
class Form;
class Toolbar;
class ToolbarButton;
}  // namespace ui

namespace mod_Cadastro {

// The command of the button clicked, for a MasterForm (other forms are ignored): runs only while
// a button of the toolbar is visible; VoqBeforeAction, the rights, the command, VoqAfterAction.
void ToolbarButtonClick(ui::Form& form, ui::ToolbarButton& Button);

// The rights check of the cards with their own buttons: action 0 needs the insert right, 1 the
// edit right, 3 the delete right, any other is allowed. A refusal is told in a message box.
bool CheckFormAccess(ui::Form& form, int action);

// Browse or edit mode by the L, E and V letters, the toolbar state, the code field (the one
// given, else the form's first "N" control) enabled only while browsing; entering edit mode
// reserves a typed code or proposes the next one when the New button is visible; leaving it
// releases the code. False when another user holds the code: the form is back browsing.
bool SetEditMode(ui::Form* form, bool editing, ui::Toolbar* toolbar,
                 ui::Control* code_field = nullptr);

// Save and Undo enabled only while editing; New, Edit, Delete and Print only while browsing;
// Find always. Buttons of other keys are left alone.
void SetToolbarState(bool editing, ui::Toolbar* toolbar);

// Shows the buttons at positions 1 to 7 by the flags, skipping positions that do not exist.
void SetButtonsVisible(ui::Toolbar* toolbar, const forms::StandardButtons& shown);

// Shows or hides the buttons at positions 1 to 7.
void ShowToolbarButtons(bool visible, ui::Toolbar* toolbar);

// The button of the form's `tlbToolBar` whose Tag is the key, ignoring case; null when none.
ui::ToolbarButton* GetToolbarButton(ui::Form& form, std::string_view key);

// The key handler of the record forms: Enter and Down move on, save or look a typed code up by
// the active control's Tag letters; Esc undoes or closes; F2 edits and F3 finds.
void MasterFormKeyDown(ui::Form& form, int KeyCode, int Shift);

// Appends the seven standard buttons: image key, tooltip and Tag per command.
void CreateToolbarButtons(ui::Toolbar& toolbar);

}  // namespace mod_Cadastro
