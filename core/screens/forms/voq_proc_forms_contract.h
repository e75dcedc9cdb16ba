// MasterDataForm: what a record form of the simple registers promises to the shared form
// routines (edit mode, closing prompt, Esc and Enter handling). The routines receive a
// ui::Form and reach these members through it; a form that is not a MasterDataForm gets only
// what the routines can do from its controls. The form machinery of the registers adds the
// commands (load, save, delete, the searches) on top of this.
#pragma once

#include <string>

#include "platform/ui/form.h"
#include "platform/ui/toolbar.h"

namespace core {

class MasterDataForm {
 public:
  virtual ~MasterDataForm() = default;

  bool bIsEditing = false;          // a new or existing record is being edited
  std::string sTable;               // the form's table: code reservations, spare-field labels
  std::string sCurrentKey;          // key of the record shown; empty when none
  bool bDefaultEscHandler = false;  // Esc undoes or closes; false: Esc calls HandleEsc

  // Called first by every command with its button key ("BNew", "BEdit", ...); false cancels.
  virtual bool VoqBeforeAction(const std::string& sAction) = 0;
  // Called last by every command, also a refused one.
  virtual void VoqAfterAction(const std::string& sAction) = 0;
  // The whole key the record being created or edited has, built from the code field.
  virtual std::string NewByCodeKey() = 0;
  // True when a record with the typed code exists and is now shown.
  virtual bool Search(const std::string& sCode) = 0;
  // The close button's handler: unloads the form.
  virtual void cmdClose_Click() = 0;
  // The classic toolbar's click handler; keys and prompts run the commands through it.
  virtual void tlbToolBar_ButtonClick(ui::ToolbarButton& Button) = 0;

  // Extra condition of the next-code look-up (none in the simple registers).
  virtual std::string AdditionalCodeCondition() { return {}; }
  // Esc on a form whose bDefaultEscHandler is false; a form without one does nothing.
  virtual void HandleEsc() {}
};

// The form as a MasterDataForm, or null.
MasterDataForm* master_data_form(ui::Form& form);

}  // namespace core
