/*
 * Ties a record form's events to whichever toolbar family its controls show. Clicks go through the
 * family's own module, while keys go straight to the shared engine with the kind found at that
 * moment. StartMasterForm has to run before clicks can arrive, since it connects the handlers.
 * Activation then reads bIsEditing to set the buttons again.
 */
#include "forms/screens/masterdata/master_form.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/masterdata/record_searches.h"
#include "forms/screens/masterdata/master_engine.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/image_list.h"
#include "platform/ui/toolbar.h"

namespace forms {

MasterForm::MasterForm(std::string name) : ui::Form(std::move(name)) { SetKeyPreview(true); }

void MasterForm::tlbToolBar_ButtonClick(ui::ToolbarButton& Button) {
  mod_Cadastro::ToolbarButtonClick(*this, Button);
}

void MasterForm::cmbToolbar_Execute(ui::CommandBarControl& Control) {
  mod_Cadastro_Codejock::ToolbarButtonClick(*this, Control);
}

// The cast makes a control of the right name but another type count as absent. A form carrying
// both toolbars is Classic, because that test comes first.
ToolbarKind MasterForm::toolbar_kind() const {
  if (dynamic_cast<ui::Toolbar*>(control("tlbToolBar"))) return ToolbarKind::Classic;
  if (dynamic_cast<ui::CommandBars*>(control("cmbToolbar"))) return ToolbarKind::CommandBar;
  return ToolbarKind::None;
}

void MasterForm::StartMasterForm() {
  bIsEditing = false;
  const ToolbarKind kind = toolbar_kind();
  if (auto* bar = dynamic_cast<ui::Toolbar*>(control("tlbToolBar"))) {
    bar->ButtonClick = [this](ui::ToolbarButton& Button) { tlbToolBar_ButtonClick(Button); };
    // The mode is switched before the standard buttons are added, so their enabled state comes
    // from Form_Activate, which applies it once they exist.
    detail::set_edit_mode(*this, kind, false, nullptr);
    mod_Cadastro::CreateToolbarButtons(*bar);
  } else if (auto* bars = dynamic_cast<ui::CommandBars*>(control("cmbToolbar"))) {
    bars->Execute = [this](ui::CommandBarControl& Control) { cmbToolbar_Execute(Control); };
    detail::set_edit_mode(*this, kind, false, nullptr);
    mod_Cadastro_Codejock::CreateToolbarButtons(
        *bars, dynamic_cast<ui::ImageList*>(control("imgCadastro")));
  }
  Voq_Proc::ClearFields(*this);
  // Set last, so a form that wants CustomSearch must clear the flag after StartMasterForm returns;
  // an earlier false is overwritten.
  bDefaultF3Search = true;
}

void MasterForm::Form_Activate() {
  if (auto* bar = dynamic_cast<ui::Toolbar*>(control("tlbToolBar"))) {
    // Each activation shows the standard buttons again, so a form that hides some must do so after
    // this.
    mod_Cadastro::ShowToolbarButtons(true, bar);
    mod_Cadastro::SetToolbarState(bIsEditing, bar);
  } else if (auto* bars = dynamic_cast<ui::CommandBars*>(control("cmbToolbar"))) {
    mod_Cadastro_Codejock::ShowToolbarButtons(true, bars);
    mod_Cadastro_Codejock::SetToolbarState(bIsEditing, bars);
  }
}

void MasterForm::Form_KeyDown(int& KeyCode, int Shift) {
  detail::key_down(*this, toolbar_kind(), KeyCode);
  (void)Shift;
}

void MasterForm::Form_Unload(int& Cancel) {
  // A form with neither toolbar takes the else branch too.
  if (toolbar_kind() == ToolbarKind::CommandBar) {
    mod_Cadastro_Codejock::CloseMasterForm(*this, Cancel);
  } else {
    Voq_Proc::CloseMasterForm(*this, Cancel);
  }
}

MasterForm* master_form(ui::Form& form) { return dynamic_cast<MasterForm*>(&form); }

RecordSearches& record_searches() { return Session().State<RecordSearches>(); }

}  // namespace forms
