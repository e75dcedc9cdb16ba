// mod_Cadastro_Codejock: the machinery of the record forms with a command bar `cmbToolbar`,
// whose first bar ("Cadastro") holds the seven standard commands with their key in the control's
// Parameter. It behaves as mod_Cadastro except that the rights are the form's rights alone,
// the questions are task dialogs, New always proposes a fresh code and the closing prompt is its
// own.
#pragma once

#include <string_view>

#include "forms/masterdata/standard_buttons.h"

namespace ui {
class CommandBarControl;
class CommandBars;
class Control;
class Form;
class ImageList;
}  // namespace ui

namespace mod_Cadastro_Codejock {

// The command of the control chosen, for a MasterForm (other forms are ignored).
void ToolbarButtonClick(ui::Form& form, ui::CommandBarControl& Control);

// As mod_Cadastro::SetEditMode, with the command bar's state; a failing step is passed over.
bool SetEditMode(ui::Form* form, bool editing, ui::CommandBars* toolbar,
                 ui::Control* code_field = nullptr);
void SetToolbarState(bool editing, ui::CommandBars* toolbar);
// The flag of each control of the first bar by its key; controls of other keys are left alone.
void SetButtonsVisible(ui::CommandBars* toolbar, const forms::StandardButtons& shown);
// Every control of the first bar.
void ShowToolbarButtons(bool visible, ui::CommandBars* toolbar);
// The control of the first bar of the form's `cmbToolbar` whose key is the key, ignoring case.
ui::CommandBarControl* GetToolbarButton(ui::Form& form, std::string_view key);

void MasterFormKeyDown(ui::Form& form, int KeyCode, int Shift);

// Builds the bar "Cadastro" at the top with the seven commands (id, caption, key, icon and
// caption shown); each takes the icon of the image-list entry of its image key, when there is
// one.
void CreateToolbarButtons(ui::CommandBars& bars, ui::ImageList* images);

// The closing prompt, from the form's unload: while editing asks whether to save first. Yes
// saves through the bar, No undoes, Cancel sets `cancel` to 1. A save that leaves the form
// still editing (refused or failed) keeps it open with cancel 1, so no typed data is lost.
void CloseMasterForm(ui::Form& form, int& cancel);

}  // namespace mod_Cadastro_Codejock
